#include "TitleFitWidth.h"

#include <QApplication>
#include <QFontMetrics>

namespace vantrel {

namespace {
// An icon and three buttons with their gaps and the frame's edges, with room to spare: title
// bar themes differ, and a little width too many costs nothing.
constexpr int kTitleBarRoom = 140;
}  // namespace

int TitleFitWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarRoom;
}

}  // namespace vantrel
