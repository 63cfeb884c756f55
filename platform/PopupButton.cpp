#include "PopupButton.h"

#include <QCursor>
#include <QList>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "PopupPanel.h"

namespace vantrel {

namespace {

QList<PopupButton*>& allButtons() {
    static QList<PopupButton*> buttons;
    return buttons;
}

}  // namespace

PopupButton::PopupButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);  // flat, with a bevel under the pointer
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    allButtons().append(this);
}

PopupButton::~PopupButton() {
    allButtons().removeOne(this);
}

void PopupButton::setPopupPanel(PopupPanel* panel) {
    if (m_panel) {
        disconnect(m_panel, nullptr, this, nullptr);
    }
    m_panel = panel;
    if (m_panel) {
        connect(m_panel, &PopupPanel::stateChanged, this, &PopupButton::panelStateChanged);
    }
    panelStateChanged();
}

void PopupButton::dropDown() {
    if (m_panel && isEnabled()) {
        m_panel->dropDown(this);
    }
}

PopupButton* PopupButton::buttonAt(QPoint globalPos) {
    for (PopupButton* button : allButtons()) {
        if (button->isVisible() && button->rect().contains(button->mapFromGlobal(globalPos))) {
            return button;
        }
    }
    return nullptr;
}

void PopupButton::panelStateChanged() {
    setDown(m_panel && m_panel->state() == PopupPanel::State::Dropped);
    update();
}

void PopupButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        dropDown();
        return;
    }
    QToolButton::mousePressEvent(event);
}

void PopupButton::mouseReleaseEvent(QMouseEvent* event) {
    // The press already did the work; a release must not count as a click that un-presses us.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

void PopupButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The drop-down mark beside the picture, as a button with a menu shows it.
    option.features |= QStyleOptionToolButton::HasMenu;
    if (isDown()) {
        option.state |= QStyle::State_Sunken | QStyle::State_On;
        option.state &= ~QStyle::State_Raised;
    } else if (!rect().contains(mapFromGlobal(QCursor::pos()))) {
        // While the panel was open it held the pointer, so the button never heard it leave;
        // after a press outside it would keep its frame until the pointer came back.
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_Raised);
    }
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

}  // namespace vantrel
