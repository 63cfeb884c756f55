// The HTML output: the character count, the clipboard and dragging the text out.

#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>
#include <memory>
#include <new>

#include "ExactTextEdit.h"
#include "MessageBox.h"
#include "PaneWords.h"
#include "TfmMain.h"
#include "UStatusBar.h"

void TfmMain::memHTMLChange() {
    // Characters as a reader counts them: code points, so an emoji is one.
    const qsizetype count = memHTML->codePointCount();
    pnlHTMLChars->setText(QString::number(count) + (count == 1 ? QStringLiteral(" Character")
                                                               : QStringLiteral(" Characters")));
}

void TfmMain::CopyHTMLToClipboard() {
    if (memHTML->isExactlyEmpty()) {
        vantrel::MessageBox::show(vantrel::WordsFor(m_model.PaneFormat()).nothingToCopy);
        return;
    }
    QGuiApplication::clipboard()->setText(memHTML->exactText());
    QTextCursor cursor = memHTML->textCursor();
    cursor.movePosition(QTextCursor::Start);
    memHTML->setTextCursor(cursor);
    memHTML->ensureCursorVisible();
    stbMain->setPanelText(vantrel::WordsFor(m_model.PaneFormat()).copied);
}

QString TfmMain::DropResultMessage(DragOutcome outcome) {
    switch (outcome) {
        case DragOutcome::OutOfMemory:
            return QStringLiteral("Drop failed! Out of memory");
        case DragOutcome::Cancelled:
            return QStringLiteral("Drop was cancelled");
        case DragOutcome::Dropped:
            break;
    }
    return {};
}

void TfmMain::spdDragCopyMouseDown(Qt::MouseButtons buttons) {
    if (!(buttons & (Qt::LeftButton | Qt::RightButton)) || memHTML->isExactlyEmpty()) {
        vantrel::MessageBox::show(vantrel::WordsFor(m_model.PaneFormat()).nothingToDrag);
        return;
    }
    // The drag carries a snapshot, as plain text only; a long pass's HTML may not fit twice.
    std::unique_ptr<QMimeData> mimeData;
    try {
        mimeData = std::make_unique<QMimeData>();
        mimeData->setText(memHTML->exactText());
    } catch (const std::bad_alloc&) {
        mimeData.reset();
        vantrel::MessageBox::show(DropResultMessage(DragOutcome::OutOfMemory));
        return;
    }
    // The drag is Qt's to delete: a target that fetches the text once it has dropped asks for
    // it after exec has returned, and under X11 Qt keeps the drag (and its text) until then.
    auto* drag = new QDrag(spdDragCopy);
    drag->setMimeData(mimeData.release());
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    // Whatever the target did with the text, the pane keeps it.
    const QString message = DropResultMessage(action == Qt::IgnoreAction ? DragOutcome::Cancelled
                                                                         : DragOutcome::Dropped);
    if (!message.isEmpty()) {
        vantrel::MessageBox::show(message);
    }
}

bool TfmMain::RefusesOwnDrag(QObject* watched, QEvent* event) const {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    if (!memHTML || (watched != memHTML && watched != memHTML->viewport())) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    if (drop->source() == nullptr || drop->source() != spdDragCopy) {
        return false;
    }
    drop->setDropAction(Qt::IgnoreAction);
    drop->ignore();
    return true;
}
