/*
 * A popup that offers a grid of colours and one extra swatch, and lasts for a single choice. The
 * constructor looks the current colour up in the grid to set the first highlight; the mouse and
 * the arrow keys then move it. A mouse release on a cell or a confirming key goes through choose,
 * which closes the popup and then signals the colour. Painting and hit testing both take their
 * rectangles from cellRect, so what is drawn is what is hit. Cells are numbered down each column,
 * with the extra swatch right after the last cell.
 */
#include "ColorPalette.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace vantrel {

namespace {
constexpr int kMargin = 4;
constexpr int kGap = 2;
constexpr int kPitch = ColorPalette::CellSize + kGap;
// The last column has no gap after it: 4 * 20 - 2 = 78 wide, and likewise 5 * 20 - 2 = 98 high.
constexpr int kGridWidth = ColorPalette::Columns * kPitch - kGap;
constexpr int kGridHeight = ColorPalette::Rows * kPitch - kGap;
constexpr int kBottomRowHeight = 24;
}  // namespace

const std::array<QColor, ColorPalette::CellCount>& ColorPalette::gridColors() {
    static const std::array<QColor, CellCount> colors{
        QColor(255, 255, 255), QColor(255, 0, 0),     QColor(0, 255, 0),     QColor(0, 0, 255),
        QColor(191, 215, 191), QColor(0, 0, 0),       QColor(127, 0, 0),     QColor(0, 127, 0),
        QColor(0, 0, 127),     QColor(159, 191, 239), QColor(191, 191, 191), QColor(255, 255, 0),
        QColor(0, 255, 255),   QColor(255, 0, 255),   QColor(255, 247, 239), QColor(127, 127, 127),
        QColor(127, 127, 0),   QColor(0, 127, 127),   QColor(127, 0, 127),   QColor(159, 159, 159),
    };
    return colors;
}

ColorPalette::ColorPalette(const QColor& current, QWidget* parent) : QWidget(parent, Qt::Popup) {
    // Closing ends the widget's life, so each drop-down needs a new palette.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held and the highlight would not
    // follow the pointer.
    setMouseTracking(true);
    const auto& grid = gridColors();
    // The comparison includes the colour model, so a current colour that is not in RGB form is not
    // found in the grid.
    const auto found = std::find(grid.begin(), grid.end(), current);
    // The other swatch shows the current colour only when the grid does not already hold it.
    m_otherColor = found == grid.end() ? current : palette().color(QPalette::Button);
    // Black, for example, is found at index 5, the top of the second column.
    m_highlight = found == grid.end() ? OtherIndex : int(found - grid.begin());

    m_otherButton = new QPushButton(tr("&Other"), this);
    m_otherButton->setObjectName(QStringLiteral("otherButton"));
    // Focus stays on the palette itself, so a click on the button does not take the arrow keys
    // away from keyPressEvent.
    m_otherButton->setFocusPolicy(Qt::NoFocus);
    const int bottom = kMargin + kGridHeight + kMargin;
    m_otherButton->setGeometry(kMargin + CellSize + kMargin, bottom,
                               kGridWidth - CellSize - kMargin, kBottomRowHeight - 2);
    connect(m_otherButton, &QPushButton::clicked, this, [this] {
        // The local copy stays valid for listeners even if the palette is destroyed while they
        // run. Closing comes first so the popup is gone before a listener opens a dialog; deletion
        // on close is deferred, so the signal can still be sent.
        const QColor other = m_otherColor;
        close();
        Q_EMIT otherRequested(other);
    });
    setFixedSize(kMargin * 2 + kGridWidth, bottom + kBottomRowHeight + kMargin);

    // Activating another window, of this program or another, closes the palette unchanged.
    // The window it drops from may become active after it opened (the click that opened it
    // can activate that window): that is no other window.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        // A null window means that no window of this program has the focus; the application state
        // handler below deals with leaving the program.
        if (focused && isVisible() && focused != windowHandle() &&
            (!owner || focused != owner->windowHandle())) {
            close();
        }
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive && isVisible()) {
            close();
        }
    });
}

QRect ColorPalette::cellRect(int index) const {
    if (index == OtherIndex) {
        // Centres the 18-pixel swatch on the 22-pixel button beside it: 106 + 2 = 108.
        const int top = kMargin + kGridHeight + kMargin + (kBottomRowHeight - 2 - CellSize) / 2;
        return {kMargin, top, CellSize, CellSize};
    }
    // Index 7 is column 1, row 2, so its cell starts at (24, 44). keyPressEvent uses the same
    // numbering and must change with it.
    const int column = index / Rows;
    const int row = index % Rows;
    return {kMargin + column * kPitch, kMargin + row * kPitch, CellSize, CellSize};
}

int ColorPalette::indexAt(const QPoint& pos) const {
    // The upper bound includes the extra swatch. Margins and the gaps between cells belong to no
    // index and give -1.
    for (int i = 0; i <= OtherIndex; ++i) {
        if (cellRect(i).contains(pos)) {
            return i;
        }
    }
    return -1;
}

QColor ColorPalette::colorAt(int index) const {
    return index == OtherIndex ? m_otherColor : gridColors()[std::size_t(index)];
}

void ColorPalette::choose(int index) {
    const QColor color = colorAt(index);
    close();
    Q_EMIT colorChosen(color);
}

QPoint ColorPalette::placement(const QRect& anchor, const QSize& size, const QRect& screen) {
    QPoint pos(anchor.left(), anchor.bottom() + 1);
    // QRect's bottom and right are the last pixels inside, hence the + 1. With a screen 800 high
    // from 0, an anchor at 700 of height 22 and a popup of 134, 722 + 134 passes 800, so the popup
    // goes to 566. If it fits neither way, it stays below.
    if (pos.y() + size.height() > screen.bottom() + 1 &&
        anchor.top() - size.height() >= screen.top()) {
        pos.setY(anchor.top() - size.height());
    }
    // The inner max keeps the upper limit from falling under the lower one, which std::clamp does
    // not allow; a popup wider than the screen lines up with its left edge.
    pos.setX(std::clamp(pos.x(), screen.left(),
                        std::max(screen.left(), screen.right() + 1 - size.width())));
    return pos;
}

void ColorPalette::popupFor(const QWidget* anchor) {
    const QRect anchorGlobal(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    const QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    move(placement(anchorGlobal, size(), screen->availableGeometry()));
    show();
    // The key handling needs the focus on the palette.
    setFocus(Qt::PopupFocusReason);
}

void ColorPalette::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    for (int i = 0; i <= OtherIndex; ++i) {
        const QRect cell = cellRect(i);
        painter.fillRect(cell, colorAt(i));
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        if (i == m_highlight) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            // The frame runs outside the cell, so it does not cover the colour.
            painter.drawRect(cell.adjusted(-2, -2, 1, 1));
        }
    }
}

void ColorPalette::mouseMoveEvent(QMouseEvent* event) {
    const int index = indexAt(event->position().toPoint());
    // Over a gap or margin the last highlight stays, so the confirming keys still have a cell to
    // choose.
    if (index >= 0 && index != m_highlight) {
        m_highlight = index;
        update();
    }
}

void ColorPalette::mousePressEvent(QMouseEvent* event) {
    // A press outside the popup closes it (Qt delivers that press here first).
    if (!rect().contains(event->position().toPoint())) {
        close();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ColorPalette::mouseReleaseEvent(QMouseEvent* event) {
    // The choice falls on release, so the pointer can be pressed on one cell and slid to another.
    // A release between cells leaves the palette open.
    const int index = indexAt(event->position().toPoint());
    if (index >= 0) {
        choose(index);
    }
}

void ColorPalette::keyPressEvent(QKeyEvent* event) {
    // The extra swatch counts as row 5 of column 0, so Up from it leads to index 4, the bottom of
    // the first column.
    int column = m_highlight == OtherIndex ? 0 : m_highlight / Rows;
    int row = m_highlight == OtherIndex ? Rows : m_highlight % Rows;
    switch (event->key()) {
        case Qt::Key_Escape:
            close();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            choose(m_highlight);
            return;
        case Qt::Key_Left:
            column = std::max(0, column - 1);
            break;
        case Qt::Key_Right:
            column = std::min(Columns - 1, column + 1);
            break;
        case Qt::Key_Up:
            row = std::max(0, row - 1);
            break;
        case Qt::Key_Down:
            row = std::min(Rows, row + 1);  // the row below the grid is the other swatch
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // Row 5 means the extra swatch whatever the column, so Left and Right do nothing there.
    // Elsewhere Right from index 7 (column 1, row 2) gives 2 * 5 + 2 = 12.
    m_highlight = row == Rows ? OtherIndex : column * Rows + row;
    update();
}

}  // namespace vantrel
