#include "PopupPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cstdlib>

#include "PopupButton.h"
#include "PopupPlacement.h"
#include "TitleFitWidth.h"

namespace vantrel {

namespace {

constexpr Qt::WindowFlags dropDownFlags = Qt::Popup | Qt::FramelessWindowHint;
// A tool window with a title and only a close box, above every other window.
constexpr Qt::WindowFlags floatingFlags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

}  // namespace

PopupPanel::PopupPanel(const QString& caption, QSize contentSize, QWidget* owner)
    : QFrame(owner, dropDownFlags),
      m_caption(caption),
      m_contentSize(contentSize),
      m_contents(new QWidget(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setMouseTracking(true);  // the pointer moving onto another pop-up button must be seen
    setWindowTitle(caption);
    m_contents->setObjectName(QStringLiteral("contents"));
    m_contents->resize(contentSize);
    becomeDropDown();
    // A panel left open (or floating) must not outlive the program's end.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &PopupPanel::closePanel);
}

void PopupPanel::setState(State state) {
    if (m_state == state) {
        return;
    }
    m_state = state;
    Q_EMIT stateChanged(state);
}

void PopupPanel::becomeDropDown() {
    m_switching = true;
    setWindowFlags(dropDownFlags);
    m_switching = false;
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedSize(m_contentSize.width(), m_contentSize.height() + GripHeight);
    m_contents->move(0, GripHeight);
}

void PopupPanel::becomeFloating() {
    m_switching = true;
    setWindowFlags(floatingFlags);
    m_switching = false;
    setFrameStyle(QFrame::NoFrame);
    // A window of its own now: wide enough for its title bar to show the caption whole, the
    // controls in the middle.
    const int width = std::max(m_contentSize.width(), TitleFitWidth(m_caption));
    setFixedSize(width, m_contentSize.height());
    m_contents->move((width - m_contentSize.width()) / 2, 0);
}

void PopupPanel::dropDown(QWidget* button) {
    m_button = button;
    if (m_state == State::Floating) {
        m_switching = true;
        hide();
        m_switching = false;
    }
    // Also after the floating window was closed with its close box, which left it hidden but
    // still a tool window.
    if (windowType() != Qt::Popup) {
        becomeDropDown();
    }
    if (m_state == State::Dropped) {
        return;
    }
    QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    QScreen* screen = button->screen();
    QRect screenRect = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    move(PopupPlacement::place(buttonRect, size(), screenRect));
    setState(State::Dropped);
    show();
    focusFirstControl();
}

void PopupPanel::focusFirstControl() {
    // The popup takes the keyboard; without a focused control the arrow keys would go nowhere.
    if (m_contents->focusWidget()) {
        m_contents->focusWidget()->setFocus(Qt::PopupFocusReason);
        return;
    }
    for (QWidget* w = m_contents->nextInFocusChain(); w && w != m_contents;
         w = w->nextInFocusChain()) {
        if (m_contents->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(m_contents)) {
            w->setFocus(Qt::PopupFocusReason);
            return;
        }
        if (!isAncestorOf(w)) {
            return;
        }
    }
}

void PopupPanel::closePanel() {
    if (m_state != State::Hidden) {
        hide();
    }
}

void PopupPanel::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    if (!m_switching && !event->spontaneous()) {
        m_contents->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        m_gripPressed = false;
        m_movingFloat = false;
        setState(State::Hidden);
    }
}

bool PopupPanel::inGrip(QPoint pos) const {
    return m_state == State::Dropped && pos.y() >= 0 && pos.y() < GripHeight && pos.x() >= 0 &&
           pos.x() < width();
}

void PopupPanel::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_state == State::Dropped && !rect().contains(pos)) {
        // A press on our own button only closes the panel; it must not reach the button again
        // and drop the panel straight back down.
        if (m_button &&
            m_button->rect().contains(m_button->mapFromGlobal(event->globalPosition().toPoint()))) {
            setAttribute(Qt::WA_NoMouseReplay);
        }
        QFrame::mousePressEvent(event);  // a popup closes itself on a press outside it
        return;
    }
    if (event->button() == Qt::LeftButton && inGrip(pos)) {
        // Until the button is released the pointer belongs to the grip: a popup hands each move
        // to the control under the pointer, and the font list would take a drag over it as a
        // choice.
        m_contents->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        m_gripPressed = true;
        m_pressGlobal = event->globalPosition().toPoint();
        m_pressPanelPos = this->pos();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void PopupPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    if (m_movingFloat) {
        move(m_pressPanelPos + (global - m_pressGlobal));
        return;
    }
    if (m_gripPressed) {
        const QPoint moved = global - m_pressGlobal;
        if (std::max(std::abs(moved.x()), std::abs(moved.y())) > TearOffDistance) {
            tearOff(global);
        }
        return;
    }
    if (m_state == State::Dropped) {
        const QPoint pos = event->position().toPoint();
        setCursor(inGrip(pos) ? Qt::SizeAllCursor : Qt::ArrowCursor);
        if (!rect().contains(pos)) {
            // Sliding onto another pop-up button swaps panels, as a menu bar does.
            PopupButton* other = PopupButton::buttonAt(global);
            if (other && other != m_button && other->popupPanel() != this) {
                closePanel();
                other->dropDown();
                return;
            }
        }
    }
    QFrame::mouseMoveEvent(event);
}

void PopupPanel::mouseReleaseEvent(QMouseEvent* event) {
    m_contents->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (m_movingFloat) {
        m_movingFloat = false;
        releaseMouse();
        return;
    }
    m_gripPressed = false;
    QFrame::mouseReleaseEvent(event);
}

void PopupPanel::tearOff(QPoint globalPos) {
    m_gripPressed = false;
    m_switching = true;
    hide();
    m_switching = false;
    becomeFloating();
    m_pressPanelPos += QPoint(0, GripHeight);  // the contents stay where they were on screen
    move(m_pressPanelPos + (globalPos - m_pressGlobal));
    setState(State::Floating);
    show();
    focusFirstControl();
    // Keep following the pointer until the button that started the drag is released.
    if (QApplication::mouseButtons() & Qt::LeftButton) {
        m_movingFloat = true;
        grabMouse();
    }
}

void PopupPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (m_state != State::Dropped) {
        return;
    }
    // The grip: two etched lines across the top, the usual "drag me" sign of a tear-off bar.
    QPainter painter(this);
    const QPalette& pal = palette();
    const int left = 3;
    const int right = width() - 4;
    for (int y : {3, 6}) {
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(left, y, right, y);
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawLine(left, y + 1, right, y + 1);
    }
}

}  // namespace vantrel
