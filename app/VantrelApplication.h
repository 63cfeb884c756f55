#pragma once
// The application object. Handlers report their failures as values and show them themselves;
// should an exception still escape one, it ends that handler here, is shown in an error box
// titled "Vantrel", and the program carries on: it must never unwind through Qt's event loop.
// Running out of memory is told in words a user can act on.

#include <QApplication>
#include <functional>

namespace vantrel {

class VantrelApplication : public QApplication {
    Q_OBJECT
  public:
    VantrelApplication(int& argc, char** argv);

    // The last resort: a failure that escaped a handler.
    bool notify(QObject* receiver, QEvent* event) override;

    // What a handler that ran out of memory tells the user.
    static const QString HandlerOutOfMemory;

    // Runs one step of start-up or shutdown, reporting a failure the same way as in a handler;
    // `outOfMemory` says what running out of memory in this step means for the user.
    static bool guarded(const std::function<void()>& step,
                        const QString& outOfMemory = HandlerOutOfMemory);
    // Shows a failure in the error box (which tests can intercept: MessageBox).
    static void reportFailure(const QString& message);
};

}  // namespace vantrel
