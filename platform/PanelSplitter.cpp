/*
 * Turns a drag on the bar into a new height for the target. The press records the pointer, the
 * height and the upper limit; moves work out a height from those and shift just the line; the
 * release resizes the target. Release and Esc both go through endDrag, which hides the line and
 * gives the keyboard back.
 */
#include "PanelSplitter.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vantrel {

PanelSplitter::PanelSplitter(QWidget* target, QWidget* parent) : QWidget(parent), m_target(target) {
    setCursor(Qt::SizeVerCursor);
    setFixedHeight(3);
    setFocusPolicy(Qt::NoFocus);
}

int PanelSplitter::clampedHeight(int wanted) const {
    const int maximum = m_dragging ? m_maxAtStart : (m_maximum ? m_maximum() : wanted);
    // The minimum is applied last, so it wins over a smaller maximum: with 30 and 20 the result is
    // 30.
    return std::max(m_minSize, std::min(wanted, maximum));
}

// Measured from the press, not from the last move: with a start height of 200 and a press at 500,
// a pointer at 460 asks for 240.
int PanelSplitter::heightForPointer(int globalY) const {
    // The target lies below the bar: moving up makes it taller.
    return clampedHeight(m_startHeight - (globalY - m_startGlobalY));
}

void PanelSplitter::placeLine(int height) {
    if (!m_line || !m_target) {
        return;
    }
    const QWidget* host = m_line->parentWidget();
    const QPoint targetTop = m_target->mapTo(host, QPoint(0, 0));
    // The target's bottom edge is the fixed one: top 300, height 200 and a new height of 240 give
    // 260.
    const int lineBottom = targetTop.y() + m_target->height() - height;
    const QPoint left = mapTo(host, QPoint(0, 0));
    m_line->setGeometry(left.x(), lineBottom - this->height(), width(), this->height());
}

void PanelSplitter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_target) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_startGlobalY = event->globalPosition().toPoint().y();
    m_startHeight = m_target->height();
    m_maxAtStart = m_maximum ? m_maximum() : m_startHeight;
    m_pendingHeight = clampedHeight(m_startHeight);
    if (!m_line) {
        // A child of the window, because the bar would clip it; later drags reuse it.
        m_line = new QWidget(window());
        m_line->setObjectName(QStringLiteral("splitterDragLine"));
        m_line->setAutoFillBackground(true);
        QPalette pal = m_line->palette();
        pal.setColor(QPalette::Window, palette().color(QPalette::Dark));
        m_line->setPalette(pal);
    }
    placeLine(m_pendingHeight);
    m_line->show();
    m_line->raise();
    // Esc must reach us wherever the focus is while the drag lasts.
    grabKeyboard();
}

void PanelSplitter::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        return;
    }
    m_pendingHeight = heightForPointer(event->globalPosition().toPoint().y());
    placeLine(m_pendingHeight);
}

void PanelSplitter::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton) {
        return;
    }
    // Worked out before endDrag, since clampedHeight uses the limit from the press only while
    // m_dragging is set.
    const int height = heightForPointer(event->globalPosition().toPoint().y());
    endDrag();
    if (m_target && height != m_target->height()) {
        m_target->setFixedHeight(height);
        Q_EMIT moved(height);
    }
}

void PanelSplitter::keyPressEvent(QKeyEvent* event) {
    if (m_dragging && event->key() == Qt::Key_Escape) {
        endDrag();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PanelSplitter::endDrag() {
    m_dragging = false;
    releaseKeyboard();
    if (m_line) {
        m_line->hide();
    }
}

}  // namespace vantrel
