/*
 * Inserts the text of a paste or drop through insertExact, and brackets a long one with a pair of
 * signals and a wait cursor.
 */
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
    const bool longInsert = text.size() >= LongInsert;
    if (longInsert) {
        Q_EMIT longInsertStarting(text.size());
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    const bool inserted = insertExact(text);
    // Undone before the result is looked at, so a failed insert also restores the cursor and sends
    // its finished signal.
    if (longInsert) {
        QApplication::restoreOverrideCursor();
        Q_EMIT longInsertFinished();
    }
    if (!inserted) {
        Q_EMIT insertFailed();
        return;
    }
    ensureCursorVisible();
}

}  // namespace vantrel
