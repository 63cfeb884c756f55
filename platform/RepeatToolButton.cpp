/*
 * Drives a held button from one repeating timer. A press fires at once and starts the timer with
 * the longer delay; the first tick that gets through switches it to the shorter interval. Moves
 * record whether the pointer is over the button, and ticks read that flag before firing. A
 * release, or a modal dialog noticed by a tick, ends the hold through stopRepeating.
 */
#include "RepeatToolButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>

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
    m_repeated = false;
    m_pointerOver = true;
    setDown(true);
    m_sincePress.start();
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

void RepeatToolButton::pauseRepeating() {
    m_paused = true;
    m_timer.stop();
}

void RepeatToolButton::resumeRepeating() {
    m_paused = false;
    // A running timer is left alone, since starting it again would put off its next tick.
    if (!m_held || m_timer.isActive()) {
        return;
    }
    // Resumed 150 ms after the press, 250 ms remain; after 600 ms the clamp turns -200 into 0.
    const qint64 delayLeft = RepeatDelay - m_sincePress.elapsed();
    m_timer.start(m_repeated ? RepeatInterval : int(std::clamp<qint64>(delayLeft, 0, RepeatDelay)));
}

void RepeatToolButton::repeatTick() {
    // A dialog that opened meanwhile takes the release: the hold ends here, or it would go on
    // firing behind the dialog.
    if (!m_held || QApplication::activeModalWidget() != nullptr) {
        stopRepeating();
        return;
    }
    // A press during a pause still starts the timer, so its ticks are dropped here.
    if (m_paused) {
        return;
    }
    m_repeated = true;
    // The timer keeps its rhythm while the pointer is off; those ticks simply fire nothing.
    if (m_timer.interval() != RepeatInterval) {
        m_timer.setInterval(RepeatInterval);
    }
    if (m_pointerOver) {
        Q_EMIT repeatClicked();
    }
}

}  // namespace vantrel
