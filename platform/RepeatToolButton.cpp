#include "RepeatToolButton.h"

#include <QMouseEvent>

namespace vantrel {

RepeatToolButton::RepeatToolButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &RepeatToolButton::repeatTick);
}

void RepeatToolButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QToolButton::mousePressEvent(event);
        return;
    }
    m_held = true;
    m_pointerOver = true;
    setDown(true);
    m_timer.start(RepeatDelay);
    Q_EMIT repeatClicked();
}

void RepeatToolButton::mouseMoveEvent(QMouseEvent* event) {
    if (!m_held) {
        QToolButton::mouseMoveEvent(event);
        return;
    }
    m_pointerOver = hitButton(event->position().toPoint());
    setDown(m_pointerOver);
}

void RepeatToolButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_held || event->button() != Qt::LeftButton) {
        QToolButton::mouseReleaseEvent(event);
        return;
    }
    stopRepeating();
}

void RepeatToolButton::stopRepeating() {
    m_held = false;
    m_timer.stop();
    setDown(false);
}

void RepeatToolButton::repeatTick() {
    if (!m_held) {
        m_timer.stop();
        return;
    }
    // The timer keeps its rhythm while the pointer is off; those ticks simply fire nothing.
    if (m_timer.interval() != RepeatInterval) {
        m_timer.setInterval(RepeatInterval);
    }
    if (m_pointerOver) {
        Q_EMIT repeatClicked();
    }
}

}  // namespace vantrel
