#include "VantrelApplication.h"

#include <QMessageBox>
#include <exception>

namespace {
VantrelApplication::Reporter& reporter() {
    static VantrelApplication::Reporter instance;
    return instance;
}

QString messageOf(const std::exception& failure) {
    return QString::fromLocal8Bit(failure.what());
}
}  // namespace

VantrelApplication::VantrelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Vantrel"));
    setApplicationDisplayName(QStringLiteral("Vantrel"));
    setOrganizationName(QStringLiteral("Kestrova"));
    setDesktopFileName(QStringLiteral("org.kestrova.Vantrel"));
    setApplicationVersion(QStringLiteral(VANTREL_VERSION));
}

bool VantrelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        reportFailure(messageOf(failure));
    } catch (...) {
        reportFailure(QStringLiteral("Unknown error."));
    }
    return false;
}

bool VantrelApplication::guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& failure) {
        reportFailure(messageOf(failure));
    } catch (...) {
        reportFailure(QStringLiteral("Unknown error."));
    }
    return false;
}

void VantrelApplication::reportFailure(const QString& message) {
    if (reporter()) {
        reporter()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vantrel"), message, QMessageBox::Ok);
    box.exec();
}

void VantrelApplication::setReporter(Reporter replacement) {
    reporter() = std::move(replacement);
}
