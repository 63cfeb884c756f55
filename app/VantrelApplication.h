#pragma once
// The application object. Any exception raised inside a handler ends that handler here, is
// shown in an error box titled "Vantrel", and the program carries on: an exception must never
// unwind through Qt's event loop. Running out of memory is told in words a user can act on.

#include <QApplication>
#include <functional>

class VantrelApplication : public QApplication {
    Q_OBJECT
  public:
    VantrelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // What a handler that ran out of memory tells the user.
    static const QString HandlerOutOfMemory;

    // Runs one step of start-up or shutdown, reporting a failure the same way as in a handler;
    // `outOfMemory` says what running out of memory in this step means for the user.
    static bool guarded(const std::function<void()>& step,
                        const QString& outOfMemory = HandlerOutOfMemory);
    static void reportFailure(const QString& message);

    // Tests record the reports instead of showing a modal box.
    using Reporter = std::function<void(const QString&)>;
    static void setReporter(Reporter reporter);
};
