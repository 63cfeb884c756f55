/*
 * Turns a step's std::exception into a message in the caller's list, so the caller can go on;
 * bad_alloc derives from it and is therefore caught first.
 */
#include "StepFailures.h"

#include <exception>
#include <new>

namespace vantrel {

void RunStep(QStringList& failures, const std::function<void()>& step, const QString& outOfMemory) {
    try {
        step();
    } catch (const std::bad_alloc&) {
        if (outOfMemory.isEmpty()) {
            throw;
        }
        failures.append(outOfMemory);
    } catch (const std::exception& failure) {
        failures.append(QString::fromUtf8(failure.what()));
    }
}

}  // namespace vantrel
