#include "InputTextEdit.h"

#include <QApplication>
#include <QMimeData>

namespace vantrel {

void InputTextEdit::insertFromMimeData(const QMimeData* source) {
    // Fetched once: from another program's clipboard every fetch is a transfer of its own.
    const QString text = source && source->hasText() ? source->text() : QString();
    if (text.size() < LongInsert) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    Q_EMIT longInsertStarting(text.size());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        InputTextEdit* edit;
        ~Restore() {
            QApplication::restoreOverrideCursor();
            Q_EMIT edit->longInsertFinished();
        }
    } restore{this};
    insertPlainText(text);
    ensureCursorVisible();
}

}  // namespace vantrel
