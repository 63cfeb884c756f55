#include "CaptionedToolBar.h"

#include <QEvent>
#include <QTimer>

namespace vantrel {

namespace {
// A small tool window with a title and no box to close it: the toolbar is docked again by its
// handle, as it was taken off.
constexpr Qt::WindowFlags kFloatingFlags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}  // namespace

CaptionedToolBar::CaptionedToolBar(const QString& caption, QWidget* parent)
    : QToolBar(caption, parent) {
    setWindowTitle(caption);
}

bool CaptionedToolBar::event(QEvent* event) {
    const bool handled = QToolBar::event(event);
    // Qt makes the toolbar floating while its handle is dragged and settles its window when
    // the button is released; the caption comes after that, never during a drag.
    if (event->type() == QEvent::MouseButtonRelease && isFloating()) {
        QTimer::singleShot(0, this, &CaptionedToolBar::giveCaption);
    }
    return handled;
}

void CaptionedToolBar::giveCaption() {
    if (!isFloating() ||
        (windowFlags() & ~Qt::WindowType_Mask) == (kFloatingFlags & ~Qt::WindowType_Mask)) {
        return;
    }
    const QPoint at = pos();
    setWindowFlags(kFloatingFlags);
    move(at);
    show();
}

}  // namespace vantrel
