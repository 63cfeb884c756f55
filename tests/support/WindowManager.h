#pragma once
// A real window manager for tests that depend on one (stacking, activation, decorations): starts
// openbox on the test's X server unless one already runs there, and stops it again. Also reads
// what the window manager publishes on the root window.

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

namespace testwm {

// A property of the root window as xprop prints it ("" when it is not set).
inline QString RootProperty(const QString& name) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), name});
    xprop.waitForFinished(10'000);
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
    return out.contains(QStringLiteral("not found")) ? QString() : out;
}

// The managed windows, bottom to top.
inline QList<quint64> StackingOrder() {
    QList<quint64> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    auto it = hex.globalMatch(RootProperty(QStringLiteral("_NET_CLIENT_LIST_STACKING")));
    while (it.hasNext()) {
        ids.append(it.next().captured().toULongLong(nullptr, 16));
    }
    return ids;
}

// Whether a window manager runs: the window it names on the root window still exists (the
// property outlives a window manager that was stopped).
inline bool WindowManagerRuns() {
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    const QRegularExpressionMatch check =
        hex.match(RootProperty(QStringLiteral("_NET_SUPPORTING_WM_CHECK")));
    if (!check.hasMatch()) {
        return false;
    }
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), check.captured(),
                                          QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    xprop.waitForFinished(10'000);
    return xprop.exitCode() == 0 &&
           QString::fromUtf8(xprop.readAllStandardOutput()).contains(check.captured());
}

class WindowManager {
  public:
    WindowManager() {
        if (WindowManagerRuns()) {
            m_running = true;  // one runs already
            return;
        }
        m_process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        m_started = m_process.waitForStarted(10'000);
        // Up once it announces itself on the root window.
        m_running =
            m_started &&
            QTest::qWaitFor(
                [] { return !RootProperty(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).isEmpty(); },
                10'000);
    }
    ~WindowManager() {
        if (m_started) {
            m_process.terminate();
            if (!m_process.waitForFinished(5'000)) {
                m_process.kill();
                m_process.waitForFinished(5'000);
            }
        }
    }
    bool running() const { return m_running; }

  private:
    QProcess m_process;
    bool m_started = false;
    bool m_running = false;
};

}  // namespace testwm
