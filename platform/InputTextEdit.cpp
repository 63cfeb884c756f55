#include "InputTextEdit.h"

#include <QApplication>
#include <QMimeData>

namespace vantrel {

void InputTextEdit::insertFromMimeData(const QMimeData* source) {
    const qsizetype characters = source && source->hasText() ? source->text().size() : 0;
    if (characters < LongInsert) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    Q_EMIT longInsertStarting(characters);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        InputTextEdit* edit;
        ~Restore() {
            QApplication::restoreOverrideCursor();
            Q_EMIT edit->longInsertFinished();
        }
    } restore{this};
    QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace vantrel
