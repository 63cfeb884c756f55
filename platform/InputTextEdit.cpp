#include "InputTextEdit.h"

#include <QApplication>
#include <QMimeData>

namespace vantrel {

InputTextEdit::InputTextEdit(QWidget* parent) : ExactTextEdit(parent) {
    setUniformLineBreaks(true);
}

void InputTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly()) {
        return;
    }
    // Fetched once: from another program's clipboard every fetch is a transfer of its own.
    const QString text = source->text();
    if (text.size() < LongInsert) {
        insertExact(text);
        ensureCursorVisible();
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
    insertExact(text);
    ensureCursorVisible();
}

}  // namespace vantrel
