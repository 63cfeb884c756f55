// Files in and out through the window: Open (and a dropped file) into the input, Save of the
// pane's bytes all-or-nothing, and Save as Web Page.
//
// With VANTREL_WEB_PAGE_DIR set, the web-page test also leaves there the page it saved for BBCode
// output (page.html) and the colour of every position (page.colors), for
// tests/browser/check-colours.sh to render in Chromium.

#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <cerrno>
#include <cstdlib>

#include "BusyStatus.h"
#include "ColorTextView.h"
#include "FadePipeline.h"
#include "GradientsFilesFixture.h"
#include "InputTextEdit.h"
#include "UStatusBar.h"
#include "fileio/FileOperations.h"

namespace {

using vantrel::OutputFormat;
using vantrel::test::GradientsFilesFixture;
using vantrel::test::TemporaryHome;

// Drives the window's file commands by their actions, keys and drop events and checks what comes
// out: the input, the pane, the messages and the bytes on disk. A test first queues the answers
// the dialogs are to give (dialogs->files, dialogs->uses), then triggers a command, then reads the
// questions logged in dialogs->asked and the texts in messages. Those logs go on growing within a
// test, so the loops that look at one command at a time clear them first. Writes are observed or
// made to fail by handing the window another FileOperations before the command runs.
class WindowFiles : public GradientsFilesFixture {
  protected:
    QString input() const { return window->model().Input().Text(); }
    // Only the format is changed on a copy of the model's output options, so the other options
    // stay as the test set them. The pass is run by the window's own action, as a user would run
    // it. A failed ASSERT here leaves just this helper; the calling test goes on.
    void colorize(const QString& text, OutputFormat format) {
        vantrel::FormatOptions output = window->model().Output();
        output.format = format;
        window->model().SetOutput(output);
        window->model().SetInput(text);
        trigger("mitColorize");
        ASSERT_FALSE(paneText().isEmpty());
    }
};

// Writes fail as a full disk makes them.
class FullDisk final : public vantrel::FileOperations {
  public:
    // Reports failure as the system call does, with -1 and errno, and writes no byte. The other
    // operations are inherited, so a save gets as far as its first write before it fails.
    ssize_t Write(int, const void*, size_t) override {
        errno = ENOSPC;
        return -1;
    }
};

// Coloured text pasted or opened asks what to take; plain text is pasted and opened as ever.
TEST_F(WindowFiles, ColoredTextPastedOrOpenedTakesWhatIsChosen) {
    // The coloured text is made by the window itself: a Span pass over three colours, whose output
    // is then pasted or opened. The expected text and colours are therefore known exactly, and the
    // & and < in it show that escapes are undone on the way back.
    const std::vector<vantrel::ColorValue> written{0xFF0000, 0x00FF00, 0x0000FF};
    window->model().ReplaceColors(written);
    colorize(QStringLiteral("Coloured & <fine>"), OutputFormat::Span);
    const QString coloredText = paneText();
    // Two colours against the three written ones, with no value in common, so kept and taken
    // colours cannot be confused.
    const std::vector<vantrel::ColorValue> mine{0x111111, 0x222222};
    // Also queued for the plain-text rows, where no question is expected: an answer is ready
    // there, yet it must not be used.
    const auto take = vantrel::ColoredTextUse::Both;
    const struct Case {
        const char* label;
        bool fromFile;
        QString text;
        std::optional<vantrel::ColoredTextUse> use;  // the answer, when asked
        bool asked;
        QString input;  // what the input holds after
        bool colorsTaken;
        QString status;  // how the status bar starts
    } cases[] = {
        {"plain text pasted", false, QStringLiteral("plain <b> text"), take, false,
         QStringLiteral("mineplain <b> text"), false, QString()},
        {"plain text opened", true, QStringLiteral("plain <b> text\n"), take, false,
         QStringLiteral("plain <b> text\r\n"), false, QString()},
        {"both pasted", false, coloredText, take, true, QStringLiteral("Coloured & <fine>"), true,
         QStringLiteral("Text and colors taken from HTML: 3 colors, within")},
        {"colours opened", true, coloredText, vantrel::ColoredTextUse::Colors, true,
         QStringLiteral("mine"), true, QStringLiteral("Colors taken from HTML")},
        {"text pasted", false, coloredText, vantrel::ColoredTextUse::Text, true,
         QStringLiteral("Coloured & <fine>"), false, QStringLiteral("Text taken from HTML.")},
        {"opened as written", true, coloredText, vantrel::ColoredTextUse::AsWritten, true,
         coloredText, false, QStringLiteral("Text taken as written")},
        {"cancelled", false, coloredText, std::nullopt, true, QStringLiteral("mine"), false,
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        window->model().ReplaceColors(mine);
        window->model().SetInput(QStringLiteral("mine"));
        // Plain text goes in at the cursor, so the cursor has to stand at the end for "mine" and
        // "plain <b> text" to give "mineplain <b> text". Text taken from colours replaces the
        // whole input instead: no "mine" is left in those rows.
        child<vantrel::InputTextEdit>("memInput")->moveCursor(QTextCursor::End);
        // Emptied so that the status of the row before cannot pass for this one's.
        child<TUStatusBar>("stbMain")->setPanelText(QString());
        dialogs->asked.clear();
        dialogs->uses = {c.use};
        if (c.fromFile) {
            const auto colored = file("coloured.txt");
            TemporaryHome::WriteFile(colored, c.text.toStdString());
            dialogs->files = {path(colored)};
            trigger("mitOpen");
        } else {
            QApplication::clipboard()->setText(c.text);
            trigger("mitPasteColored");
        }
        const QString caption = c.fromFile ? QStringLiteral("colored Open Text File")
                                           : QStringLiteral("colored Paste Coloured Text");
        // Opening a file also logs the file dialog's own question. The filter keeps just the
        // entries about coloured text, so pasted and opened rows compare alike.
        EXPECT_EQ(dialogs->asked.filter(QStringLiteral("colored ")),
                  c.asked ? QStringList{caption} : QStringList{});
        EXPECT_EQ(input(), c.input);
        EXPECT_EQ(colors(), c.colorsTaken ? written : mine);
        EXPECT_EQ(shownColors(), colors());
        // An empty expected status matches whatever the bar shows, since every string starts with
        // the empty one; the rows that give a text are the ones that pin it.
        EXPECT_TRUE(child<TUStatusBar>("stbMain")->panelText().startsWith(c.status))
            << child<TUStatusBar>("stbMain")->panelText().toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    }
    // Both taken by the item's key in the input pane, Colorize gives the colours read back: the
    // same spans again.
    window->model().ReplaceColors(mine);
    dialogs->uses = {take};
    QApplication::clipboard()->setText(coloredText);
    // Qt matches a window's shortcuts only while that window is active, so the key press has to
    // wait for activation and focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* edit = child<vantrel::InputTextEdit>("memInput");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(colors(), written);
    // The format is still Span from the first pass, and text and colours have just been read back,
    // so the output must equal the clipboard's text to the character.
    trigger("mitColorize");
    EXPECT_EQ(paneText(), coloredText);
}

TEST_F(WindowFiles, OpenReadsUtf8TextAndRefusesWhatIsNot) {
    const struct Case {
        const char* label;
        // A std::string, since one row holds NUL bytes: its length of 6 is given, or the text
        // would end after four. In the accepted rows a lone LF becomes CR LF, an existing CR LF is
        // not doubled, and the byte-order mark does not reach the input.
        std::string bytes;
        std::optional<QString> input;  // nothing: refused, the input kept
        const char* told;
    } cases[] = {
        {"LF lines", "one\ntwo\n", QStringLiteral("one\r\ntwo\r\n"), ""},
        {"byte-order mark, CR LF, accents and an emoji",
         "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n\xF0\x9F\x98\x80",
         QStringLiteral("\u00E9t\u00E9\r\n") + QString::fromUtf8("\xF0\x9F\x98\x80"), ""},
        {"a NUL byte", std::string("PK\x03\x04\0\0", 6), std::nullopt, "not a text file"},
        {"Latin-1", "caf\xE9", std::nullopt, "not UTF-8"},
        {"longer than memory allows", std::string(5000, 'x'), std::nullopt, "too l"},
    };
    // What the window takes is what the memory it finds free allows.
    window->model().SetMemoryGauge([] { return std::optional<std::uint64_t>(100 * 1024); });
    // The gauge set above reports 102400 bytes free for every row. The short texts fit in that,
    // while the 5000-byte one must be refused, so the limit has to count more than the file's
    // bytes alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        window->model().SetInput(QStringLiteral("as it was\r\n"));
        trigger("mitColorize");
        // Taken after a pass over the starting text, so a refused file can be shown to leave the
        // pane alone and an accepted one to change it.
        const QString before = paneText();
        messages.clear();
        const auto text = file("text.txt");
        TemporaryHome::WriteFile(text, c.bytes);
        dialogs->files = {path(text)};
        trigger("mitOpen");
        if (c.input) {
            EXPECT_EQ(input(), *c.input);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
            // With AutoColorize on (as at first) the opened text is colorized at once.
            const QString opened = paneText();
            EXPECT_NE(opened, before);
            trigger("mitColorize");
            // A second pass by hand gives the same output, so the automatic one used the new text
            // and the same options.
            EXPECT_EQ(opened, paneText());
        } else {
            EXPECT_EQ(paneText(), before);
            EXPECT_EQ(input(), QStringLiteral("as it was\r\n"));
            // An ASSERT, because messages[0] is read next and must exist.
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains(QString::fromLatin1(c.told)))
                << messages[0].toStdString();
            EXPECT_TRUE(messages[0].contains(path(text)));
        }
    }
}

TEST_F(WindowFiles, KeysReachTheFileCommandsFromTheInput) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* edit = child<vantrel::InputTextEdit>("memInput");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    // value(0) gives an empty string when nothing was asked, so a key that does not arrive fails
    // the comparison instead of indexing past the end.
    EXPECT_EQ(dialogs->asked.value(0), QStringLiteral("open Open Text File"));
    // Nothing to save before a pass: said, and no file asked for.
    EXPECT_EQ(dialogs->asked.size(), 1);
    EXPECT_EQ(messages.size(), 1);
    // No two commands share a key.
    QList<QKeySequence> keys;
    for (const QAction* action : window->findChildren<QAction*>()) {
        // Actions without a key would all compare equal and are passed over. Two actions with the
        // same key matter because Qt treats the press as ambiguous and triggers neither.
        if (!action->shortcut().isEmpty()) {
            EXPECT_FALSE(keys.contains(action->shortcut())) << action->objectName().toStdString();
            keys << action->shortcut();
        }
    }
}

TEST_F(WindowFiles, AFileDroppedOnTheInputIsOpened) {
    const auto text = file("dropped.txt");
    TemporaryHome::WriteFile(text, "dropped\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path(text))});
    // The edit is a scroll area, whose drag and drop events arrive at its viewport, so they are
    // sent there and not to the edit itself. The enter comes first and must be accepted, as in a
    // real drag, where a drop follows only an accepted enter.
    QWidget* viewport = child<vantrel::InputTextEdit>("memInput")->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(input(), QStringLiteral("dropped\r\n"));
    // Colorized at once, AutoColorize being on.
    EXPECT_TRUE(paneText().contains(QStringLiteral(">d</FONT>"))) << paneText().toStdString();

    // A file that is no text keeps the input.
    TemporaryHome::WriteFile(text, std::string("\0\1\2", 3));
    // A drop ends a drag, so the second one begins with an enter of its own. The data still names
    // the same path, whose content is now three control bytes.
    QDragEnterEvent enterAgain(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enterAgain);
    QDropEvent again(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &again);
    EXPECT_EQ(input(), QStringLiteral("dropped\r\n"));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(WindowFiles, SaveWritesThePanesBytesUnderTheFormatsExtension) {
    const struct Case {
        OutputFormat format;
        const char* extension;
    } cases[] = {{OutputFormat::Font, ".html"},
                 {OutputFormat::Span, ".html"},
                 {OutputFormat::Bbcode, ".txt"},
                 {OutputFormat::Ansi, ".ans"},
                 {OutputFormat::Ansi256, ".ans"},
                 {OutputFormat::Ansi16, ".ans"},
                 {OutputFormat::MinecraftJson, ".json"},
                 {OutputFormat::Minecraft, ".txt"},
                 {OutputFormat::Irc, ".txt"},
                 {OutputFormat::Discord, ".txt"},
                 {OutputFormat::Template, ".txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.format));
        // Accents, an emoji outside the basic plane, markup characters and a line break: whatever
        // a format does with them, the file must hold the pane's text as UTF-8.
        colorize(QStringLiteral("Caf\u00E9 <&> \U0001F600\r\nline two"), c.format);
        // The answer has no extension, and the file is read back under just that name: the
        // format's extension belongs to the name proposed, and none is added to the name chosen.
        const auto saved = file("result");
        dialogs->asked.clear();
        dialogs->files = {path(saved)};
        trigger("mitSave");
        EXPECT_TRUE(dialogs->asked.value(0).endsWith(QString::fromLatin1(c.extension)))
            << dialogs->asked.value(0).toStdString();
        EXPECT_EQ(TemporaryHome::ReadFile(saved), paneText().toUtf8().toStdString());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(WindowFiles, AFailingWriteLeavesTheOldFile) {
    colorize(QStringLiteral("Hello"), OutputFormat::Font);
    const auto saved = file("keep.html");
    TemporaryHome::WriteFile(saved, "the old page");
    FullDisk full;
    // From here on each write of the window fails; the old page above was written by the test
    // itself and is not affected.
    window->SetFileOperations(full);
    for (const char* command : {"mitSave", "mitSaveWebPage"}) {
        SCOPED_TRACE(command);
        messages.clear();
        dialogs->files = {path(saved)};
        trigger(command);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("left as it was")));
        EXPECT_EQ(TemporaryHome::ReadFile(saved), "the old page");
    }
    // No temporary file is left beside it.
    std::vector<std::string> names;
    // Lists the regular files at the top of the folder, passing over directories. One name is
    // expected, so a temporary file left by either command would show as a second.
    for (const auto& entry : std::filesystem::directory_iterator(home.Root())) {
        if (entry.is_regular_file()) {
            names.push_back(entry.path().filename().string());
        }
    }
    EXPECT_EQ(names, std::vector<std::string>{"keep.html"});
}

TEST_F(WindowFiles, TheWebPageIsAWholeDocumentOnThePreviewsBackground) {
    // Holds what a page can easily lose: markup characters, an accent, a line break, leading and
    // doubled spaces and a tab.
    const QString text = QStringLiteral("A<b>&\u00E9\r\n  t\to  Z");
    // CSS writes red first while the colour value keeps it in the low byte, so the bytes come out
    // reversed: 0x203040 has red 40, green 30 and blue 20 and gives #403020. The first three
    // backgrounds differ, so a page that kept the one before would fail.
    const struct Case {
        OutputFormat format;
        const char* element;             // what colours the page's glyphs
        vantrel::ColorValue background;  // red in the low byte
        const char* css;
    } cases[] = {
        {OutputFormat::Font, "<FONT COLOR=", 0x203040, "background-color:#403020"},
        {OutputFormat::Span, "<span style=\"color:#", 0x00FF80, "background-color:#80FF00"},
        {OutputFormat::Bbcode, "<span style=\"color:#", 0xFFFFFF, "background-color:#FFFFFF"},
        {OutputFormat::Ansi, "<span style=\"color:#", 0x000000, "background-color:#000000"}};
    child<vantrel::ColorTextView>("rePreview")->setPointSize(23);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        window->model().SetBackground(c.background);
        colorize(text, c.format);
        // The page's title comes from the file's name without its extension, so the name carries
        // characters that HTML must escape: & becomes &amp; and <Co> becomes &lt;Co&gt;.
        const auto page = file("Caf\u00E9 & <Co>.html");
        dialogs->files = {path(page)};
        trigger("mitSaveWebPage");
        const QString saved = QString::fromUtf8(TemporaryHome::ReadFile(page));
        EXPECT_TRUE(saved.startsWith(QStringLiteral("<!DOCTYPE html>\n")));
        EXPECT_TRUE(saved.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(saved.contains(QStringLiteral("<title>Caf\u00E9 &amp; &lt;Co&gt;</title>")));
        EXPECT_TRUE(saved.contains(QString::fromLatin1(c.css)));
        EXPECT_TRUE(saved.contains(QString::fromLatin1(c.element)));
        // The BBCode and ANSI panes hold [color tags or escape characters; the page must show the
        // colours as spans and let none of those codes through.
        EXPECT_FALSE(saved.contains(QStringLiteral("[color")));
        EXPECT_FALSE(saved.contains(QChar(0x1B)));
        if (c.format == OutputFormat::Font || c.format == OutputFormat::Span) {
            // The pass's HTML, its line breaks shown by the <BR> elements alone.
            QString html = paneText();
            // The page keeps white space (pre-wrap), so a line end left beside a <BR> would show
            // as a second break.
            html.remove(u'\r').remove(u'\n');
            EXPECT_TRUE(saved.contains(QStringLiteral("<div class=\"vantrel-text\">") + html +
                                       QStringLiteral("</div>")));
        }
        // As the preview shows it: its face and point size (over the HTML's own), centred,
        // white space kept.
        EXPECT_TRUE(saved.contains(
            QStringLiteral(".vantrel-text{font-family:'Arial';font-size:23pt;text-align:center;"
                           "white-space:pre-wrap}")))
            << saved.toStdString();
        EXPECT_TRUE(saved.contains(QStringLiteral(
            ".vantrel-text *{font-family:inherit !important;font-size:inherit !important}")));
        if (const char* dir = std::getenv("VANTREL_WEB_PAGE_DIR");
            dir && c.format == OutputFormat::Font) {
            // The classic output, whose FONT SIZE the page's look must overrule.
            const QString kept = QString::fromLocal8Bit(dir) + QStringLiteral("/page-font.html");
            // QFile::copy does not overwrite, so the page of an earlier run is removed first.
            QFile::remove(kept);
            ASSERT_TRUE(QFile::copy(path(page), kept));
        }
        if (const char* dir = std::getenv("VANTREL_WEB_PAGE_DIR");
            dir && c.format == OutputFormat::Bbcode) {
            const QString folder = QString::fromLocal8Bit(dir);
            QFile::remove(folder + QStringLiteral("/page.html"));
            ASSERT_TRUE(QFile::copy(path(page), folder + QStringLiteral("/page.html")));
            vantrel::FadeOptions options;
            options.fontName = "Arial";
            options.sizeText = "1";
            vantrel::FormatOptions list;
            list.format = OutputFormat::ColorList;
            QFile colors(folder + QStringLiteral("/page.colors"));
            ASSERT_TRUE(colors.open(QIODevice::WriteOnly));
            // The list is made from the same text and the model's current colours as the page, so
            // its entries line up with the text written to page.text.
            const std::string listed = vantrel::FormatFadeToString(
                text.toStdString(), window->model().Colors(), options, list);
            colors.write(listed.data(), qint64(listed.size()));
            QFile shown(folder + QStringLiteral("/page.text"));
            ASSERT_TRUE(shown.open(QIODevice::WriteOnly));
            shown.write(text.toUtf8());
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(WindowFiles, ASizeTextThatIsMarkupDoesNotRunInTheSavedPage) {
    // The quote and > would close the attribute and its tag, and the rest would then be an element
    // of its own.
    const QString hostile = QStringLiteral("1\"><img src=x onerror=alert(1)>");
    for (const bool quote : {true, false}) {
        SCOPED_TRACE(quote);
        vantrel::OutputOptions options = window->model().Options();
        options.quote = quote;
        window->model().SetOptions(options);
        window->model().SetSizeText(hostile);
        colorize(QStringLiteral("Hi"), OutputFormat::Font);
        // The pane keeps the size text as typed, as FONT output always has.
        const QString typed =
            (quote ? QStringLiteral("SIZE=\"") : QStringLiteral("SIZE=")) + hostile;
        EXPECT_TRUE(paneText().contains(typed));
        const auto page = file("page.html");
        dialogs->files = {path(page)};
        trigger("mitSaveWebPage");
        const QString saved = QString::fromUtf8(TemporaryHome::ReadFile(page));
        // With quoting on or off, the page writes the size as a quoted and escaped value: 1"><img
        // becomes 1&quot;&gt;&lt;img, which stays inside the attribute as text.
        EXPECT_FALSE(saved.contains(u"<img")) << saved.toStdString();
        EXPECT_TRUE(saved.contains(
            QStringLiteral("SIZE=\"1&quot;&gt;&lt;img src=x onerror=alert(1)&gt;\">")))
            << saved.toStdString();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// What the window shows while a file is written: the pointer's shape and the status bar's text.
class WatchedWrites final : public vantrel::FileOperations {
  public:
    // Keeps a reference, so the bar must outlive this object.
    explicit WatchedWrites(const TUStatusBar& bar) : m_bar(bar) {}
    ssize_t Write(int fd, const void* buffer, size_t size) override {
        // One save may take several writes; the first is the one recorded. A recorded text is
        // never empty, as it starts with "busy: " or "idle: ", so empty means none yet, and the
        // test clears it before each command. The write itself then goes through the base class
        // and really happens.
        if (shown.isEmpty()) {
            shown = BusyShown(m_bar);
        }
        return FileOperations::Write(fd, buffer, size);
    }
    static QString BusyShown(const TUStatusBar& bar) {
        // Null when no override cursor is set, which counts as idle.
        const QCursor* cursor = QApplication::overrideCursor();
        return (cursor && cursor->shape() == Qt::WaitCursor ? QStringLiteral("busy: ")
                                                            : QStringLiteral("idle: ")) +
               bar.wholeBarText();
    }
    QString shown;

  private:
    const TUStatusBar& m_bar;
};

TEST_F(WindowFiles, ALongResultIsCopiedAndSavedUnderTheBusyCursorAndAStatusText) {
    auto* bar = child<TUStatusBar>("stbMain");
    WatchedWrites files(*bar);
    window->SetFileOperations(files);
    QString copied;
    // Copying writes no file, so the state is read when the clipboard announces its new content
    // instead.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, window.get(),
                     [&] { copied = WatchedWrites::BusyShown(*bar); });
    const struct Case {
        const char* label;
        qsizetype characters;
        bool busy;
    } cases[] = {{"a long result", 40'000, true}, {"a short one", 400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        colorize(QString(c.characters, u'x'), OutputFormat::Font);
        // The limit applies to the pane's text, which is longer than the input because of its
        // tags. Checking both rows against the constant makes a changed limit fail here, not as a
        // puzzling cursor mismatch below.
        ASSERT_EQ(paneText().size() >= vantrel::BusyStatus::LongResult, c.busy);
        const struct Command {
            const char* action;
            // Points to the recorder that sees this command, files.shown or copied, and is read
            // only after the command has filled it.
            const QString* shown;
            const char* text;
        } commands[] = {
            {"mitSave", &files.shown, "Saving the result. Please wait!"},
            {"mitSaveWebPage", &files.shown, "Saving the web page. Please wait!"},
            {"mitCopyFormatted", &copied, "Copying the colored text to Clipboard. Please wait!"},
        };
        for (const Command& command : commands) {
            SCOPED_TRACE(command.action);
            files.shown.clear();
            copied.clear();
            // Read after the pass and before the command: a short result must leave this text
            // standing during the work, and a long one must bring it back afterwards.
            const QString before = bar->wholeBarText();  // the pass's own
            dialogs->files = {path(file("result.html"))};
            trigger(command.action);
            EXPECT_EQ(*command.shown,
                      c.busy ? QStringLiteral("busy: ") + QString::fromLatin1(command.text)
                             : QStringLiteral("idle: ") + before);
            // Both put back once it is done.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(bar->wholeBarText(), before);
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(WindowFiles, TheStatusBarSaysWhichFileWasWritten) {
    colorize(QStringLiteral("Hi"), OutputFormat::Font);
    const struct Case {
        const char* action;
        // Two of the names hold double quotes, which must appear unchanged inside the quotes of
        // the message.
        const char* name;
        const char* said;
    } cases[] = {
        {"mitSave", "t\"x.html", "Result saved to \"%1\"."},
        {"mitSaveWebPage", "page \"one\".html", "Web page saved to \"%1\"."},
        {"mitExportPalette", "colours.gpl", "Palette exported to \"%1\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const QString written = path(file(c.name));
        dialogs->files = {written};
        trigger(c.action);
        EXPECT_TRUE(QFile::exists(written));
        EXPECT_EQ(child<TUStatusBar>("stbMain")->panelText(),
                  QString::fromUtf8(c.said).arg(written));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(WindowFiles, NothingIsSavedBeforeAPass) {
    for (const char* command : {"mitSave", "mitSaveWebPage"}) {
        trigger(command);
    }
    // The refusal comes before the file dialog, so no name is asked for; each command adds its own
    // message.
    EXPECT_TRUE(dialogs->asked.isEmpty());
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Nothing to save! Colorize first."),
                                     QStringLiteral("Nothing to save! Colorize first.")}));
}

}  // namespace
