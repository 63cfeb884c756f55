#include "UStatusBar.h"

TUStatusBar::TUStatusBar(QWidget* parent) : QStatusBar(parent) {
    setFixedHeight(DesignHeight);
    setSizeGripEnabled(true);
    // Panel 0 is a child placed by hand, not a QStatusBar item: the window computes its width
    // on every resize and puts the buttons right after it.
    m_panel0 = new QLabel(this);
    m_panel0->setObjectName(QStringLiteral("stbMainPanel0"));
    m_panel0->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panel0->setIndent(2);
    m_panel0->setTextFormat(Qt::PlainText);
    m_panel0->setGeometry(0, 0, 300, DesignHeight);
}

void TUStatusBar::setPanelText(const QString& text) {
    m_panel0->setText(text);
}

void TUStatusBar::setPanel0Width(int width) {
    m_panel0->setGeometry(0, 0, std::max(0, width), height());
}

void TUStatusBar::setWholeBarText(const QString& text) {
    m_wholeBarText = text;
    // The excerpt may hold line breaks; the one-line panel shows each as a space.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    shown.replace(u'\r', u' ');
    shown.replace(u'\n', u' ');
    setPanelText(shown);
}

void TUStatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    Q_EMIT resized();
}
