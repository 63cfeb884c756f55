// Copy as Formatted Text: the last pass as coloured text for rich editors, beside the classic
// Copy of the pane's text.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <memory>
#include <new>

#include "BusyStatus.h"
#include "ExactTextEdit.h"
#include "FormattedCopy.h"
#include "MessageBox.h"
#include "PaneWords.h"
#include "TfmMain.h"
#include "UStatusBar.h"

// Adds a menu command that puts the last pass's coloured text on the clipboard as HTML and plain
// text together. The two strings come from the model, not from the pane, whose content decides
// only whether there is anything to copy. The menu and its stay-on-top item must exist before the
// command is created.
void TfmMain::createRichCopyItem() {
    mitCopyFormatted = new QAction(QStringLiteral("Copy as &Formatted Text"), this);
    mitCopyFormatted->setObjectName(QStringLiteral("mitCopyFormatted"));
    mitCopyFormatted->setStatusTip(QStringLiteral("Copies the colored text to Clipboard."));
    mitCopyFormatted->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    mitCopyFormatted->setShortcutContext(Qt::WindowShortcut);
    mitCopyFormatted->setShortcutVisibleInContextMenu(true);
    connect(mitCopyFormatted, &QAction::triggered, this, &TfmMain::CopyFormattedToClipboard);
    pomOptions->insertAction(mitStayOnTop, mitCopyFormatted);
    // The key works wherever the focus is in the window, not only while the menu is open.
    addAction(mitCopyFormatted);
}

void TfmMain::CopyFormattedToClipboard() {
    if (memHTML->isExactlyEmpty()) {
        vantrel::MessageBox::show(vantrel::WordsFor(m_model.PaneFormat()).nothingToCopy);
        return;
    }
    // Declared after the empty check and named, so it lives until the function returns, on failure
    // paths too.
    const vantrel::BusyStatus busy(
        *stbMain, memHTML->exactLength(),
        QStringLiteral("Copying the colored text to Clipboard. Please wait!"));
    vantrel::FormattedCopy copy;
    // A failed outcome leaves before the clipboard is touched, so its former content survives.
    if (const vantrel::Outcome outcome = m_model.CopyOfLastPass(copy); !outcome.ok()) {
        vantrel::MessageBox::show(outcome.message());
        return;
    }
    std::unique_ptr<QMimeData> mimeData;
    try {
        mimeData = std::make_unique<QMimeData>();
        mimeData->setHtml(copy.html);
        mimeData->setText(copy.text);
    } catch (const std::bad_alloc&) {
        vantrel::MessageBox::show(vantrel::NoMemoryForFormattedCopy());
        return;
    }
    // The clipboard takes ownership of the object, hence release(); until here the unique_ptr
    // frees it on an exception.
    QGuiApplication::clipboard()->setMimeData(mimeData.release());
    stbMain->setPanelText(QStringLiteral("Formatted text copied to Clipboard!"));
}
