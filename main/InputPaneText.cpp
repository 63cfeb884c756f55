/*
 * Forwards to the pane, except that reading turns each U+2028 into CR LF, two units where one
 * stood.
 */
#include "InputPaneText.h"

#include "InputTextEdit.h"

namespace vantrel {

QString InputPaneText::Text() const {
    QString text = m_pane.exactText();
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void InputPaneText::SetText(const QString& text) {
    m_pane.setExactText(text);
}

bool InputPaneText::IsEmpty() const {
    return m_pane.isExactlyEmpty();
}

}  // namespace vantrel
