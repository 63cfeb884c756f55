#include "VantrelApplication.h"

#include <exception>
#include <new>

#include "MessageBox.h"

namespace vantrel {

namespace {
// Runs a step; a failure becomes its message for the user.
bool runReporting(const std::function<void()>& step, const QString& outOfMemory) {
    try {
        step();
        return true;
    } catch (const std::bad_alloc&) {
        VantrelApplication::reportFailure(outOfMemory);
    } catch (const std::exception& failure) {
        VantrelApplication::reportFailure(QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        VantrelApplication::reportFailure(QStringLiteral("Unknown error."));
    }
    return false;
}
}  // namespace

const QString VantrelApplication::HandlerOutOfMemory = QStringLiteral(
    "There is not enough free memory to finish this action, so it was stopped. Your text, "
    "the colours and the settings are kept.");

VantrelApplication::VantrelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // No display name: Qt would add it to every window title (" — Vantrel"), and the titles
    // are exactly "Vantrel", "About...", "Commands", ...; the name serves where one is shown.
    setApplicationName(QStringLiteral("Vantrel"));
    setOrganizationName(QStringLiteral("Kestrova"));
    setDesktopFileName(QStringLiteral("org.kestrova.Vantrel"));
    setApplicationVersion(QStringLiteral(VANTREL_VERSION));
}

bool VantrelApplication::notify(QObject* receiver, QEvent* event) {
    bool result = false;
    runReporting([&] { result = QApplication::notify(receiver, event); }, HandlerOutOfMemory);
    return result;
}

bool VantrelApplication::guarded(const std::function<void()>& step, const QString& outOfMemory) {
    return runReporting(step, outOfMemory);
}

void VantrelApplication::reportFailure(const QString& message) {
    MessageBox::showError(message);
}

}  // namespace vantrel
