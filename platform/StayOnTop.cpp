#include "StayOnTop.h"

#include <QWidget>
#include <QWindow>

namespace vantrel {

namespace StayOnTop {

void apply(QWidget* window, bool on) {
    if (!window) {
        return;
    }
    window = window->window();
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // Tell the widget without re-creating its native window; a window not created yet simply
    // gets the flag when it is.
    window->overrideWindowFlags(flags);
    if (QWindow* handle = window->windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, on);
    }
}

bool isOn(const QWidget* window) {
    return window && window->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

QIcon pinPicture(bool on) {
    return QIcon(on ? QStringLiteral(":/platform/images/pin-pushed.svg")
                    : QStringLiteral(":/platform/images/pin-side.svg"));
}

}  // namespace StayOnTop

}  // namespace vantrel
