#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vantrel {

// Where a dropped-down panel opens: under its button, above it when it would pass the bottom of
// the screen, pushed left when it would pass the right edge.
namespace PopupPlacement {
QPoint place(const QRect& buttonGlobal, const QSize& panel, const QRect& screen);
}

}  // namespace vantrel
