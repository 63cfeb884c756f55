/*
 * Opens a web or mail address when the label is clicked. Entering and leaving set m_hovered, from
 * which applyLook picks the colour. A click needs a left press on the label followed by a release
 * inside its rectangle; leaving in between clears m_pressed and cancels it.
 */
#include "UrlLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>

#include "Hint.h"

namespace vantrel {

UrlLabel::UrlLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    applyLook();
}

void UrlLabel::setUrl(const QUrl& url) {
    m_url = url;
}

void UrlLabel::setHint(const QString& hint) {
    // Qualified because the member of the same name hides the free function.
    vantrel::setHint(this, hint);
}

void UrlLabel::applyLook() {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, m_hovered ? QColor(Qt::red) : QColor(Qt::blue));
    setPalette(pal);
}

void UrlLabel::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    applyLook();
    QLabel::enterEvent(event);
}

void UrlLabel::leaveEvent(QEvent* event) {
    m_hovered = false;
    m_pressed = false;
    applyLook();
    QLabel::leaveEvent(event);
}

void UrlLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void UrlLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint())) {
            // Whether a handler exists for the address is the desktop's business; no message.
            if (m_url.isValid()) {
                QDesktopServices::openUrl(m_url);
            }
            // Emitted after the address is handed over, and also when the address is not valid, so
            // a label without one still works as a button.
            Q_EMIT clicked();
        }
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace vantrel
