/*
 * Checks the pass that turns the input text and the colour list into HTML and a coloured preview.
 * Tests set text, colours or font, start the pass by key, handler or AutoColorize, then compare
 * the HTML pane, the preview, the captions and the recorded messages. Others cover copying and
 * dragging the HTML, and what happens to input that arrives while a pass runs. Messages add up in
 * one list, so a test that provokes two clears it in between.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include "ColorButton.h"
#include "ColorTextView.h"
#include "ColorizePass.h"
#include "ExactTextEdit.h"
#include "InputTextEdit.h"
#include "MainWindowFixture.h"
#include "RepeatToolButton.h"
#include "UStatusBar.h"

namespace {
// Example F: the first-run state gives exactly this HTML, 729 characters.
QString exampleF() {
    // One colour per character, in three segments of 7, 8 and 8 characters: red to green, green to
    // blue, blue to black. Each segment includes both its end colours, so green and blue stand
    // twice in a row.
    const char* colors[] = {"FF0000", "D42A00", "AA5500", "808000", "55AA00", "2AD400",
                            "00FF00", "00FF00", "00DB24", "00B649", "00926D", "006D92",
                            "0049B6", "0024DB", "0000FF", "0000FF", "0000DB", "0000B6",
                            "000092", "00006D", "000049", "000024", "000000"};
    const QString text = QStringLiteral("<Type your text here>\r\n");
    QString html = QStringLiteral("<FONT FACE=\"Arial\" SIZE=\"1\">");
    for (int i = 0; i < 23; ++i) {
        // Only the \r brings a BR tag, placed before its own element; the \n gets an element and
        // no break, so a CRLF gives one line break. The length adds up as 28 for the opening tag,
        // 23 * 30 for the elements, 4 for the break and 7 for the closing tag: 729.
        if (text.at(i) == u'\r') {
            html += QStringLiteral("<BR>");
        }
        html += QStringLiteral("<FONT COLOR=\"#") + QString::fromLatin1(colors[i]) +
                QStringLiteral("\">") + text.at(i) + QStringLiteral("</FONT>");
    }
    return html + QStringLiteral("</FONT>");
}

class Colorize : public MainWindowFixture {
  protected:
    vantrel::ExactTextEdit* html() { return child<vantrel::ExactTextEdit>("memHTML"); }
    vantrel::ColorTextView* preview() { return child<vantrel::ColorTextView>("rePreview"); }
    QString countCaption() { return child<QLabel>("pnlHTMLChars")->text(); }
    // Row -1 leaves the list with no current item; the tests that call this expect Arial as the
    // face.
    void selectNoFont() { child<QListWidget>("ltbFonts")->setCurrentRow(-1); }
};

TEST_F(Colorize, FirstRunGivesExampleFEndToEnd) {
    selectNoFont();
    QTest::keyClick(child<QWidget>("memInput"), Qt::Key_F2);
    EXPECT_TRUE(messages.isEmpty());
    const QString expected = exampleF();
    ASSERT_EQ(expected.size(), 729);
    EXPECT_EQ(htmlText(), expected);
    EXPECT_EQ(countCaption(), QStringLiteral("729 Characters"));
    EXPECT_TRUE(preview()->isVisible());
    EXPECT_EQ(preview()->colorAt(1), qRgb(0xD4, 0x2A, 0x00));
    EXPECT_EQ(preview()->colorAt(22), qRgb(0, 0, 0));
    EXPECT_EQ(preview()->face(), QStringLiteral("Arial"));

    // The clipboard is shared by the whole application, so it is emptied first: a match afterwards
    // can only come from the copy.
    QApplication::clipboard()->clear();
    window->CopyHTMLToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    EXPECT_EQ(child<TUStatusBar>("stbMain")->panelText(),
              QStringLiteral("HTML copied to Clipboard!"));
    EXPECT_FALSE(html()->textCursor().hasSelection());
    EXPECT_EQ(html()->textCursor().position(), 0);
    // The copy message sits in a panel and leaves the pass's whole-bar text in place. The input is
    // quoted in full because its 23 characters are within the excerpt's limit of 30.
    EXPECT_EQ(child<TUStatusBar>("stbMain")->wholeBarText(),
              QStringLiteral("Finish! \"<Type your text here>\r\n\" Generated"));
}

// With four colours and no text, the refusal is about the text. With one colour and still no text,
// only the colour message comes, so the colour count is checked first and one refusal ends the
// attempt.
TEST_F(Colorize, RefusalsComeInTheirOrder) {
    auto* input = child<QPlainTextEdit>("memInput");
    input->clear();
    window->mitColorizeClick();
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("You have to enter some text in the Input-Field!")});
    EXPECT_EQ(QApplication::focusWidget(), input);
    EXPECT_TRUE(htmlText().isEmpty());
    while (colorButtons().size() > 1) {
        window->RemoveColor();
    }
    messages.clear();
    window->mitColorizeClick();
    EXPECT_EQ(messages, QStringList{QStringLiteral("At least two colors are needed for fade")});
}

TEST_F(Colorize, AutoColorizeRunsThePassWithoutTheChecks) {
    selectNoFont();
    auto* input = child<QPlainTextEdit>("memInput");
    // One colour left: only the tags.
    window->RemoveColor();
    window->RemoveColor();
    // The handler takes away the third of four colours and runs the pass with one left, a state
    // that mitColorizeClick refuses with a message.
    window->tbbRemoveColorClick();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(htmlText(), QStringLiteral("<FONT FACE=\"Arial\" SIZE=\"1\"></FONT>"));
    // An empty text: every segment empty.
    window->AddColorValue(0xFFFFFF);
    input->clear();
    window->gListColorChange();
    EXPECT_EQ(htmlText(), QStringLiteral("<FONT FACE=\"Arial\" SIZE=\"1\"></FONT>"));
    // AddColorValue never runs the pass; a new black button runs it once, from the handler.
    input->setPlainText(QStringLiteral("ab"));
    window->AddColorValue(0x0000FF);
    EXPECT_EQ(htmlText(), QStringLiteral("<FONT FACE=\"Arial\" SIZE=\"1\"></FONT>"));
    window->tbbAddColorClick();
    EXPECT_TRUE(htmlText().contains(QStringLiteral(">a</FONT>")));
}

// The limit is inclusive: 30 characters come back unchanged, while 31 become the first 30 and
// three dots, 33 in all.
TEST_F(Colorize, ExcerptKeeps30CharactersAndMarksLongerTexts) {
    const QString thirty(30, u'x');
    EXPECT_EQ(vantrel::ColorizePass::ExcerptOf(thirty), thirty);
    EXPECT_EQ(vantrel::ColorizePass::ExcerptOf(thirty + u'y'), thirty + QStringLiteral("..."));
    EXPECT_EQ(vantrel::ColorizePass::ExcerptOf(QString()), QString());
}

TEST_F(Colorize, BackgroundChangeLeavesThePaneAlone) {
    window->mitColorizeClick();
    const QString before = htmlText();
    child<vantrel::ColorButton>("btnBack")->setColor(QColor(10, 20, 30));
    EXPECT_EQ(preview()->background(), QColor(10, 20, 30));
    EXPECT_EQ(htmlText(), before);
}

// Nine is a floor for the step down, not a minimum size: 10 goes to 9, 9 stays, and 7 stays 7
// instead of being raised. The step up does not stop at 72.
TEST_F(Colorize, PreviewSizeButtonsStopAt9AndLeaveSmallerSizes) {
    struct Case {
        int start;
        bool larger;
        int expected;
    } cases[] = {{12, false, 11}, {10, false, 9}, {9, false, 9},
                 {7, false, 7},   {9, true, 10},  {72, true, 73}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        preview()->setPointSize(c.start);
        c.larger ? window->tbbPreviewSizeUpClick() : window->tbbPreviewSizeDownClick();
        EXPECT_EQ(preview()->pointSize(), c.expected);
    }
}

// Only a count of 1 takes the singular, and \r\n counts as 2. The family is 4 emoji and 3 joiners,
// so 7; the flag is 2 regional indicators between tags of 3 and 4 characters, so 9.
TEST_F(Colorize, CountCaptions) {
    struct Case {
        QString text;
        const char* caption;
    } cases[] = {
        {QString(), "0 Characters"},
        {QStringLiteral("a"), "1 Character"},
        {QStringLiteral("ab"), "2 Characters"},
        {QStringLiteral("\r\n"), "2 Characters"},
        {QStringLiteral("\r"), "1 Character"},
        {QStringLiteral("a\nb\r"), "4 Characters"},
        // Code points: a surrogate pair is one character, as forums' length limits count.
        {QStringLiteral("\U0001F600"), "1 Character"},
        {QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"),
         "7 Characters"},
        {QStringLiteral("<F>\U0001F1E9\U0001F1EA</F>"), "9 Characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        html()->setExactText(c.text);
        EXPECT_EQ(countCaption(), QString::fromLatin1(c.caption));
        // The pane must give back \r and \n just as they were set, where a plain QPlainTextEdit
        // would turn them into its own line breaks.
        EXPECT_EQ(htmlText(), c.text);
    }
}

TEST_F(Colorize, TheWholeCountShowsAtTheRightEndOfTheCaptionStrip) {
    auto* caption = child<QLabel>("pnlHTMLChars");
    auto* strip = child<QWidget>("pnlHTMLLabel");
    const qsizetype lengths[] = {0, 1058, 14'909, 2'963'485};
    for (const qsizetype length : lengths) {
        SCOPED_TRACE(length);
        html()->setExactText(QString(length, u'x'));
        QCoreApplication::processEvents();
        // A new caption text changes the width the label asks for. The layout must be applied
        // before the geometry is read, or the checks would measure the old one.
        strip->layout()->activate();
        EXPECT_EQ(caption->text(), QString::number(length) + QStringLiteral(" Characters"));
        EXPECT_GE(caption->contentsRect().width(),
                  caption->fontMetrics().horizontalAdvance(caption->text()));
        EXPECT_EQ(caption->geometry().right(), strip->contentsRect().right());
    }
    // Up to counts in the hundreds of millions, as the caption would read them.
    caption->setText(QStringLiteral("987654321 Characters"));
    strip->layout()->activate();
    EXPECT_GE(caption->contentsRect().width(),
              caption->fontMetrics().horizontalAdvance(caption->text()));
    EXPECT_EQ(caption->geometry().right(), strip->contentsRect().right());
}

TEST_F(Colorize, CopyOnAnEmptyPaneLeavesTheClipboard) {
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    html()->setExactText(QString());
    window->CopyHTMLToClipboard();
    EXPECT_EQ(messages, QStringList{QStringLiteral("No HTML to copy!")});
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

// Either condition alone brings the message: the middle button with text in the pane, then the
// left button with the pane empty.
TEST_F(Colorize, MiddleButtonOrEmptyPaneGetsTheNoHtmlMessage) {
    const QString noHtml = QStringLiteral("You can't make a drag, since there's no HTML to use.");
    html()->setExactText(QStringLiteral("<FONT>x</FONT>"));
    QTest::mousePress(child<QToolButton>("spdDragCopy"), Qt::MiddleButton);
    QTest::mouseRelease(child<QToolButton>("spdDragCopy"), Qt::MiddleButton);
    EXPECT_EQ(messages, QStringList{noHtml});
    html()->setExactText(QString());
    messages.clear();
    window->spdDragCopyMouseDown(Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{noHtml});
}

TEST(DropResult, EveryOutcomeADragCanHave) {
    struct Case {
        TfmMain::DragOutcome result;
        const char* message;
    } cases[] = {
        {TfmMain::DragOutcome::OutOfMemory, "Drop failed! Out of memory"},
        {TfmMain::DragOutcome::Dropped, ""},
        {TfmMain::DragOutcome::Cancelled, "Drop was cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(TfmMain::DropResultMessage(c.result), QString::fromLatin1(c.message));
    }
}

// A pass lets the window repaint, but no input reaches the model until it ends: the repeat of a
// held button stops, and a close asked for meanwhile waits for the pass, then closes.
TEST_F(Colorize, NothingReachesAPassAndACloseWaitsForItsEnd) {
    auto* add = child<vantrel::RepeatToolButton>("tbbAddColor");
    auto* input = child<vantrel::InputTextEdit>("memInput");
    child<QCheckBox>("ckbAutoColorize")->setChecked(true);
    // Long enough for the pass to report its progress, when the window is repainted.
    input->setExactText(QString(2'000'000, u'w'));

    // Filled by the timer while the pass runs and read after it. The default of repeating is also
    // the wanted result, so the tick count has to be asserted first.
    struct Seen {
        int ticks = 0;
        bool repeating = false;
        bool openAfterClose = false;
        std::size_t colors = 0;
    } during;
    QTimer meanwhile;
    meanwhile.setInterval(10);
    // The pass runs inside mousePress, so a tick that finds it running is nested in that call.
    // Only the first such tick acts; later ones are just counted. The lambda refers to locals, so
    // the timer is declared after them and destroyed before them.
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        if (!window->model().PassRunning()) {
            return;
        }
        if (++during.ticks == 1) {
            during.repeating = add->repeatTimer().isActive();
            // What the repeat's timer and a window manager's close would do now.
            add->repeatTick();
            window->close();
            during.openAfterClose = window->isVisible();
            window->tbbAddColorClick();
            during.colors = window->model().Colors().size();
        }
    });
    meanwhile.start();
    QTest::mousePress(add, Qt::LeftButton, {}, QPoint(5, 5));  // adds a colour, runs the pass
    meanwhile.stop();

    ASSERT_GT(during.ticks, 0) << "the pass let no timer run: nothing was tried during it";
    EXPECT_FALSE(during.repeating);
    EXPECT_TRUE(during.openAfterClose);
    // Four first colours and the one from the press make 5: neither the repeat's tick nor the
    // click handler may add another during the pass.
    EXPECT_EQ(during.colors, 5u);
    EXPECT_EQ(window->model().Colors().size(), 5u);
    EXPECT_FALSE(window->model().PassRunning());
    EXPECT_FALSE(window->isVisible()) << "the close was carried out when the pass ended";
    EXPECT_TRUE(htmlText().endsWith(QStringLiteral("w</FONT></FONT>")));
    QTest::mouseRelease(add, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(window->model().Colors().size(), 5u);
}

// Holding + with AutoColorize on (as at first): each repetition adds a colour and runs its pass
// to the end, and the hold goes on after each pass until the button is let go.
TEST_F(Colorize, HoldingAddRepeatsWithAutoColorizeOn) {
    auto* add = child<vantrel::RepeatToolButton>("tbbAddColor");
    child<vantrel::InputTextEdit>("memInput")->setExactText(QStringLiteral("held"));
    ASSERT_TRUE(window->model().Options().autoColorize);
    // The signal comes twice for each pass, at its start and its end, so 7 colours, 3 more than
    // the first 4, mean 6 signals. The spy must exist before the press to catch the first pass.
    QSignalSpy passes(&window->model(), &vantrel::WindowModel::passRunningChanged);
    QTest::mousePress(add, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(window->model().Colors().size(), 5u);
    EXPECT_TRUE(add->repeatTimer().isActive()) << "the click's own pass ended the hold";
    QTest::qWait(1000);  // 400 ms, then every 100 ms
    QTest::mouseRelease(add, Qt::LeftButton, {}, QPoint(5, 5));
    const std::size_t colors = window->model().Colors().size();
    // Five colours after the press and at least two repeats make 7; the wait has time for more,
    // which leaves room for slow passes.
    EXPECT_GE(colors, 7u) << "the hold repeats after each pass";
    EXPECT_EQ(std::size_t(passes.count()), 2 * (colors - 4)) << "one whole pass per colour";
    QTest::qWait(300);
    EXPECT_EQ(window->model().Colors().size(), colors) << "nothing after the release";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// What the preview paints: each character in the colour its element has in the HTML, on the
// background colour, line by line. Full blocks in a monospaced face fill their cells, so the
// middle of a cell shows its character's colour alone.
TEST_F(Colorize, ThePreviewPaintsTheHtmlsColours) {
    auto* fonts = child<QListWidget>("ltbFonts");
    const auto mono = fonts->findItems(QStringLiteral("DejaVu Sans Mono"), Qt::MatchExactly);
    ASSERT_EQ(mono.size(), 1) << "fonts-dejavu-core is one of the build's packages";
    fonts->setCurrentItem(mono.first());
    child<vantrel::ColorButton>("btnBack")->setColor(QColor(0x20, 0x40, 0x60));
    const QStringList lines = {QString(9, QChar(0x2588)), QString(4, QChar(0x2588))};
    child<vantrel::InputTextEdit>("memInput")->setExactText(lines.join(QStringLiteral("\r\n")));
    window->mitColorizeClick();

    // The colour of each character's element, in order (line breaks have theirs too).
    static const QRegularExpression element(
        QStringLiteral("<FONT COLOR=\"#([0-9A-F]{6})\">(.)</FONT>"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<QColor> elementColours;
    for (auto it = element.globalMatch(htmlText()); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The 9 and 4 blocks and the \r\n give 15 elements. Line ends have no block to sample in
        // the preview, so dropping them leaves 13 colours in the order of the painted cells.
        if (match.captured(2) != u"\r" && match.captured(2) != u"\n") {
            elementColours.append(QColor(u'#' + match.captured(1)));
        }
    }
    ASSERT_EQ(elementColours.size(), 13);

    vantrel::ColorTextView* view = preview();
    QCoreApplication::processEvents();
    const QImage painted = view->viewport()->grab().toImage();
    const QFontMetricsF metrics(view->font());
    const qreal cell = metrics.horizontalAdvance(QChar(0x2588));
    const qreal widest = cell * 9;
    // Lines are centred in the viewport, or in the widest line when that is wider. The 4-block
    // line thus starts (9 - 4) / 2 = 2.5 cells to the right of the 9-block line.
    const qreal area = std::max<qreal>(view->viewport()->width(), widest);
    ASSERT_GE(painted.height(), 2 * metrics.lineSpacing()) << "both lines show";
    qsizetype next = 0;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const qreal left = (area - cell * qreal(lines[line].size())) / 2;
        const int y = int(metrics.lineSpacing() * qreal(line) + metrics.ascent() / 2);
        for (qsizetype i = 0; i < lines[line].size(); ++i, ++next) {
            SCOPED_TRACE(next);
            const QPoint middle(int(left + cell * (qreal(i) + 0.5)), y);
            EXPECT_EQ(painted.pixelColor(middle), elementColours[next]);
        }
        // Left of the line, the background.
        EXPECT_EQ(painted.pixelColor(int(left) - 3, y), QColor(0x20, 0x40, 0x60));
    }
}

}  // namespace
