// Files in and out: a text file opened (or dropped) into the input, the result saved as the
// output pane holds it, and the result saved as a web page that shows it as the preview does.
// Coloured text, opened or pasted, is taken as the user chooses: its text, its colours or both.

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QToolButton>

#include "BusyStatus.h"
#include "ColorTextView.h"
#include "ColoredPaste.h"
#include "ExactTextEdit.h"
#include "FileDropFilter.h"
#include "FormattedCopy.h"
#include "InputTextEdit.h"
#include "MessageBox.h"
#include "TfmMain.h"
#include "UStatusBar.h"
#include "WindowDialogs.h"
#include "WindowFiles.h"
#include "fileio/FileOperations.h"

namespace {

QAction* fileItem(const QString& name, const QString& text, const QKeySequence& key,
                  const QString& hint, QWidget* window) {
    auto* item = new QAction(text, window);
    item->setObjectName(name);
    item->setStatusTip(hint);
    item->setShortcut(key);
    item->setShortcutContext(Qt::WindowShortcut);
    item->setShortcutVisibleInContextMenu(true);
    // The key works wherever the focus is in the window, not only while the menu is open.
    window->addAction(item);
    return item;
}

const QString kNothingToSave = QStringLiteral("Nothing to save! Colorize first.");

}  // namespace

void TfmMain::createFileItems() {
    m_dialogs = std::make_unique<vantrel::WindowDialogs>();
    m_files = &vantrel::FileOperations::System();
    mitOpen = fileItem(QStringLiteral("mitOpen"), QStringLiteral("&Open Text File..."),
                       QKeySequence(Qt::CTRL | Qt::Key_O),
                       QStringLiteral("Opens a text file as the input text."), this);
    connect(mitOpen, &QAction::triggered, this, &TfmMain::mitOpenClick);
    mitPasteColored = fileItem(
        QStringLiteral("mitPasteColored"), QStringLiteral("&Paste Coloured Text..."),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
        QStringLiteral("Takes the text, the colors or both of colored text on the Clipboard."),
        this);
    connect(mitPasteColored, &QAction::triggered, this, &TfmMain::mitPasteColoredClick);
    mitSave = fileItem(QStringLiteral("mitSave"), QStringLiteral("&Save Result..."),
                       QKeySequence(Qt::CTRL | Qt::Key_S),
                       QStringLiteral("Saves the generated code to a file."), this);
    connect(mitSave, &QAction::triggered, this, &TfmMain::mitSaveClick);
    mitSaveWebPage =
        fileItem(QStringLiteral("mitSaveWebPage"), QStringLiteral("Save as &Web Page..."),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                 QStringLiteral("Saves the colored text as a page for a web browser."), this);
    connect(mitSaveWebPage, &QAction::triggered, this, &TfmMain::mitSaveWebPageClick);
    // After Colorize, before the copy commands.
    pomOptions->insertActions(mitCopyHTML, {mitOpen, mitPasteColored, mitSave, mitSaveWebPage});
    pomOptions->insertSeparator(mitCopyHTML)->setObjectName(QStringLiteral("N4"));
    // The same commands where they can be seen, under the toolbar's Files button.
    pomFiles = new QMenu(this);
    pomFiles->setObjectName(QStringLiteral("pomFiles"));
    pomFiles->addActions({mitOpen, mitPasteColored, mitSave, mitSaveWebPage});
    pomFiles->addSeparator();
    pomFiles->addAction(mitCopyFormatted);
    ebtFiles->setMenu(pomFiles);

    new vantrel::FileDropFilter(memInput->viewport(),
                                [this](const QString& path) { OpenTextFile(path); });
}

void TfmMain::SetDialogs(std::unique_ptr<vantrel::WindowDialogs> dialogs) {
    m_dialogs = dialogs ? std::move(dialogs) : std::make_unique<vantrel::WindowDialogs>();
}

void TfmMain::SetFileOperations(vantrel::FileOperations& files) {
    m_files = &files;
}

QString TfmMain::proposedFile(const QString& name) const {
    // In the folder of the last file opened or saved, at first in the user's home.
    return (m_lastFolder.isEmpty() ? QDir::homePath() : m_lastFolder) + u'/' + name;
}

void TfmMain::mitOpenClick() {
    const QString path =
        m_dialogs->OpenFileName(QStringLiteral("Open Text File"), proposedFile({}),
                                QStringLiteral("Text files (*.txt);;All files (*)"));
    if (!path.isEmpty()) {
        OpenTextFile(path);
    }
}

void TfmMain::OpenTextFile(const QString& path) {
    if (m_model.PassRunning()) {
        return;
    }
    m_lastFolder = QFileInfo(path).absolutePath();
    const vantrel::TextFileResult file =
        vantrel::ReadTextFile(*m_files, path, m_model.MostInputUnits());
    if (!file.Ok()) {
        vantrel::MessageBox::show(file.error);
        return;
    }
    vantrel::ColoredPaste paste;
    {
        const vantrel::BusyStatus busy(*stbMain, file.text.size(),
                                       QStringLiteral("Reading the text file. Please wait!"));
        paste = vantrel::ReadColoredPaste(file.text, vantrel::WindowModel::MostLiftedColors,
                                          m_model.Output().space);
    }
    if (!paste.problem.isEmpty()) {
        vantrel::MessageBox::show(paste.problem);
        return;
    }
    if (paste.IsColored()) {
        takeColoredText(QStringLiteral("Open Text File"), paste);
        return;
    }
    m_model.SetInput(file.text);
    stbMain->setPanelText(QStringLiteral("Text file opened."));
    // A new input is as much a change of the result as a new colour.
    ColorizeIfAuto();
}

void TfmMain::mitPasteColoredClick() {
    if (m_model.PassRunning()) {
        return;
    }
    const QString text = QGuiApplication::clipboard()->text();
    vantrel::ColoredPaste paste;
    {
        const vantrel::BusyStatus busy(*stbMain, text.size(),
                                       QStringLiteral("Reading the colored text. Please wait!"));
        paste = vantrel::ReadColoredPaste(text, vantrel::WindowModel::MostLiftedColors,
                                          m_model.Output().space);
    }
    if (!paste.problem.isEmpty()) {
        vantrel::MessageBox::show(paste.problem);
        return;
    }
    if (!paste.IsColored()) {
        memInput->setFocus();
        memInput->paste();
        return;
    }
    takeColoredText(QStringLiteral("Paste Coloured Text"), paste);
}

void TfmMain::takeColoredText(const QString& caption, const vantrel::ColoredPaste& paste) {
    const std::optional<vantrel::ColoredTextUse> use = m_dialogs->AskColoredTextUse(
        caption, vantrel::ColoredPasteQuestion(paste), paste.HasColors());
    if (!use) {
        return;
    }
    if (const vantrel::Outcome outcome = m_model.TakeColored(paste, *use); !outcome.ok()) {
        vantrel::MessageBox::show(outcome.message());
        return;
    }
    ColorizeIfAuto();
    // After the pass's own words: how close the colours came is what the user needs to know.
    stbMain->setPanelText(vantrel::ColoredPasteStatus(paste, *use));
}

void TfmMain::mitSaveClick() {
    if (memHTML->isExactlyEmpty()) {
        vantrel::MessageBox::show(kNothingToSave);
        return;
    }
    const vantrel::OutputFormat format = m_model.PaneFormat();
    const QString proposed =
        proposedFile(QStringLiteral("Vantrel.") + vantrel::ResultExtension(format));
    const QString path = m_dialogs->SaveFileName(QStringLiteral("Save Result"), proposed,
                                                 vantrel::ResultFilter(format));
    if (path.isEmpty()) {
        return;
    }
    m_lastFolder = QFileInfo(path).absolutePath();
    vantrel::Outcome outcome;
    {
        const vantrel::BusyStatus busy(*stbMain, memHTML->exactLength(),
                                       QStringLiteral("Saving the result. Please wait!"));
        outcome = vantrel::WriteWholeFile(*m_files, path, memHTML->exactText().toUtf8());
    }
    if (!outcome.ok()) {
        vantrel::MessageBox::show(outcome.message());
        return;
    }
    // Which file it is, so a name the dialog took otherwise than typed shows.
    stbMain->setPanelText(QStringLiteral("Result saved to \"%1\".").arg(path));
}

void TfmMain::mitSaveWebPageClick() {
    if (memHTML->isExactlyEmpty()) {
        vantrel::MessageBox::show(kNothingToSave);
        return;
    }
    // FONT tags and spans are HTML as they stand (the FONT tag's typed values escaped); BBCode
    // and ANSI go in as the spans they stand for, so the page shows the colours the preview
    // shows.
    QString body;
    vantrel::Outcome outcome;
    {
        const vantrel::BusyStatus busy(*stbMain, memHTML->exactLength(),
                                       QStringLiteral("Making the web page. Please wait!"));
        outcome = m_model.WebPageBody(memHTML->exactText(), body);
    }
    if (!outcome.ok()) {
        vantrel::MessageBox::show(outcome.message());
        return;
    }
    const QString proposed = proposedFile(QStringLiteral("Vantrel.html"));
    const QString path =
        m_dialogs->SaveFileName(QStringLiteral("Save as Web Page"), proposed,
                                vantrel::ResultFilter(vantrel::OutputFormat::Span));
    if (path.isEmpty()) {
        return;
    }
    const QFileInfo file(path);
    m_lastFolder = file.absolutePath();
    {
        const vantrel::BusyStatus busy(*stbMain, memHTML->exactLength(),
                                       QStringLiteral("Saving the web page. Please wait!"));
        const QString page = vantrel::WebPageDocument(
            file.completeBaseName(), body,
            {m_model.FontName(), rePreview->pointSize(), m_model.Background()});
        outcome = vantrel::WriteWholeFile(*m_files, path, page.toUtf8());
    }
    if (!outcome.ok()) {
        vantrel::MessageBox::show(outcome.message());
        return;
    }
    stbMain->setPanelText(QStringLiteral("Web page saved to \"%1\".").arg(path));
}
