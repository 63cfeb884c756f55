#pragma once
// How an action ended: done, or failed with messages for the user. Failures travel as values up
// to the handler that shows them; no exception crosses Qt's event delivery.

#include <QString>
#include <QStringList>
#include <functional>

namespace vantrel {

class [[nodiscard]] Outcome {
  public:
    // Done.
    Outcome() = default;
    static Outcome Failed(const QString& message);
    // Runs a step of code that reports failures as exceptions (the settings layer does) and
    // turns its failure into an outcome. Running out of memory is told as `outOfMemory`: what
    // it means for the user in this step, never the name of an exception.
    static Outcome Of(const std::function<void()>& step, const QString& outOfMemory);

    bool ok() const { return m_messages.isEmpty(); }
    const QStringList& messages() const { return m_messages; }
    // The messages for one box, in order, each once, a blank line between two.
    QString message() const;

    // This outcome's failures, then the other's.
    Outcome& operator+=(const Outcome& other);

  private:
    QStringList m_messages;
};

}  // namespace vantrel
