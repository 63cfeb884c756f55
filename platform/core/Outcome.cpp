#include "Outcome.h"

#include <exception>
#include <new>

namespace vantrel {

Outcome Outcome::Failed(const QString& message) {
    Outcome failed;
    failed.m_messages.append(message);
    return failed;
}

Outcome Outcome::Of(const std::function<void()>& step, const QString& outOfMemory) {
    try {
        step();
    } catch (const std::bad_alloc&) {
        return Failed(outOfMemory);
    } catch (const std::exception& failure) {
        return Failed(QString::fromUtf8(failure.what()));
    }
    return {};
}

QString Outcome::message() const {
    QStringList once = m_messages;
    // Two steps that write the one settings file fail alike: the user reads it once.
    once.removeDuplicates();
    return once.join(QStringLiteral("\n\n"));
}

Outcome& Outcome::operator+=(const Outcome& other) {
    m_messages += other.m_messages;
    return *this;
}

}  // namespace vantrel
