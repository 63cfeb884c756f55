/*
 * Computes a panel's top-left corner in screen coordinates from rectangles alone.
 */
#include "PopupPlacement.h"

namespace vantrel {

namespace PopupPlacement {

QPoint place(const QRect& buttonGlobal, const QSize& panel, const QRect& screen) {
    int x = buttonGlobal.left();
    // bottom() is the last row inside: top 10 and height 20 give 29, so y is 30.
    int y = buttonGlobal.bottom() + 1;
    if (y + panel.height() > screen.bottom() + 1) {
        y = buttonGlobal.top() - panel.height();
    }
    if (x + panel.width() > screen.right() + 1) {
        x = screen.right() + 1 - panel.width();
    }
    return {x, y};
}

}  // namespace PopupPlacement

}  // namespace vantrel
