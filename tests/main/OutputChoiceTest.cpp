// The Output pop-up in the running main window: its controls, where its choices go, and the
// caption of the output pane.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <functional>

#include "ColorTextView.h"
#include "Hint.h"
#include "MainWindowFixture.h"
#include "OutputChoice.h"
#include "PopupButton.h"
#include "PopupPanel.h"
#include "UStatusBar.h"

using vantrel::ColorSpace;
using vantrel::FormatOptions;
using vantrel::OutputFormat;
using vantrel::PopupPanel;

namespace {

// Drives the running main window through its controls, found by object name, and compares what the
// model, the output pane, the caption, the status bar and the collected messages then hold. The
// window, the message list and the pane's text come from the base fixture, and googletest builds a
// fresh fixture for each test, so a choice made in one test does not reach the next. The helpers
// change or read one control at a time; within a test the order matters, because later checks
// build on the choices made before them.
class OutputChoice : public MainWindowFixture {
  protected:
    // Opens the panel by a real click on its button, then lets pending events run so that what
    // follows meets an open panel. Tests that send mouse events to the panel's check boxes call
    // this first; pick needs no open panel, since it sets the list's index directly.
    void drop() {
        QTest::mouseClick(child<vantrel::PopupButton>("ebtOutput"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The label's text is returned as written, with its markup, so expected captions contain the
    // <u> tags around the accelerator letter.
    QString caption() const { return child<QLabel>("pnlHTMLLabelCaption")->text(); }
    QStringList items(const char* list) const {
        QStringList texts;
        auto* box = child<QComboBox>(list);
        for (int i = 0; i < box->count(); ++i) {
            texts.append(box->itemText(i));
        }
        return texts;
    }
    // Clicks a check box where its caption begins.
    void clickBox(const char* name) {
        auto* box = child<QCheckBox>(name);
        // The click lands near the left edge instead of the centre, because a QCheckBox reacts
        // only over its indicator and caption. In a box stretched wider than its caption, the
        // centre can miss both.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    // Picks an entry as the user does: the list dropped, the entry clicked.
    void pick(const char* list, const QString& text) {
        auto* box = child<QComboBox>(list);
        const int index = box->findText(text);
        // findText returns -1 for an unknown text, and setCurrentIndex(-1) would silently clear
        // the list. A failed ASSERT leaves only this helper, not the calling test, so the test
        // goes on with the old choice. The text has to match an entry exactly, including case.
        ASSERT_GE(index, 0) << text.toStdString();
        // QComboBox signals a change only when the index differs, so picking the entry that is
        // already current triggers nothing.
        box->setCurrentIndex(index);
    }
};

// Checks the untouched state first, then opens the panel for the checks that need its layout:
// geometry, size and focus. No choice is made here, so the model must still equal the default
// choice at the end.
TEST_F(OutputChoice, ThePanelsControlsShowTheClassicOutputAtFirst) {
    EXPECT_EQ(items("cmbOutputFormat"),
              (QStringList{QStringLiteral("FONT tags"), QStringLiteral("HTML5 spans"),
                           QStringLiteral("BBCode"), QStringLiteral("ANSI (terminal)"),
                           QStringLiteral("ANSI 256 colors"), QStringLiteral("ANSI 16 colors"),
                           QStringLiteral("Discord"), QStringLiteral("IRC"),
                           QStringLiteral("Minecraft (\u00A7x codes)"),
                           QStringLiteral("Minecraft (&# codes)"), QStringLiteral("MiniMessage"),
                           QStringLiteral("Minecraft JSON"), QStringLiteral("Template")}));
    EXPECT_EQ(items("cmbColorSpace"),
              (QStringList{QStringLiteral("RGB"), QStringLiteral("OKLab (even to the eye)"),
                           QStringLiteral("HSV (round the color wheel)")}));
    EXPECT_EQ(child<QComboBox>("cmbOutputFormat")->currentText(), QStringLiteral("FONT tags"));
    EXPECT_EQ(child<QComboBox>("cmbColorSpace")->currentText(), QStringLiteral("RGB"));
    const std::pair<const char*, const char*> boxes[] = {
        {"ckbMerge", "Compact: one element per run of equal color"},
        {"ckbPerLine", "Every line gets the whole fade"},
        {"ckbSkipWhitespace", "Spaces and line breaks take no color"},
        {"ckbBold", "Bold"},
        {"ckbItalic", "Italic"},
        {"ckbUnderline", "Underline"},
        {"ckbStrikethrough", "Strikethrough"},
    };
    drop();
    auto* panel = child<PopupPanel>("epopOutput");
    for (const auto& [name, text] : boxes) {
        SCOPED_TRACE(name);
        auto* box = child<QCheckBox>(name);
        EXPECT_EQ(box->text(), QString::fromUtf8(text));
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(box->isEnabled());
    }
    // Nothing overlaps and nothing is cut: every control whole, inside the panel.
    const QList<QWidget*> controls =
        panel->contents()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Only direct children are taken, because geometry() is relative to the parent: just for these
    // is it in the same coordinates as the rectangle of contents(). A nested child would be
    // measured from another origin.
    for (const QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(panel->contents()->rect().contains(control->geometry()));
        // Labels and check boxes lose part of their caption when narrower than their size hint.
        // Lists and edit fields are left out, as they can be narrower and still be used.
        if (qobject_cast<const QLabel*>(control) || qobject_cast<const QCheckBox*>(control)) {
            EXPECT_GE(control->width(), control->sizeHint().width());
        }
        for (const QWidget* other : controls) {
            // A control always intersects itself, hence the exception. Two controls that merely
            // touch pass, since their rectangles share no pixel.
            EXPECT_TRUE(other == control || !other->geometry().intersects(control->geometry()))
                << other->objectName().toStdString();
        }
    }
    // The template's texts, for the template format alone.
    for (const char* name : {"edTemplateElement", "edTemplateBegin", "edTemplateEnd"}) {
        EXPECT_FALSE(child<QLineEdit>(name)->isEnabled()) << name;
    }
    EXPECT_EQ(child<QLineEdit>("edTemplateElement")->text(),
              QStringLiteral("<color=#{hex}>{text}</color>"));
    EXPECT_TRUE(child<QLineEdit>("edTemplateBegin")->text().isEmpty());
    EXPECT_TRUE(
        vantrel::SameOutputChoice(window->model().Output(), vantrel::DefaultOutputChoice()));
    EXPECT_EQ(caption(), QStringLiteral("<u>H</u>TML Code"));
    for (const auto& [label, buddy] : {std::pair{"lblOutputFormat", "cmbOutputFormat"},
                                       std::pair{"lblColorSpace", "cmbColorSpace"}}) {
        EXPECT_EQ(child<QLabel>(label)->buddy(), child<QWidget>(buddy));
    }
    // The panel has been opened by now, so this tells where typing goes first: to the format list.
    EXPECT_EQ(panel->focusWidget(), child<QWidget>("cmbOutputFormat"));
}

// Moves the mouse over the controls one after another and compares the status bar with the hint
// stored on the control. Because the bar still shows the previous hint when the next control is
// reached, an update that fails to come shows up wherever two neighbouring hints differ.
TEST_F(OutputChoice, EveryControlShowsItsHintInTheStatusBar) {
    auto* status = child<TUStatusBar>("stbMain");
    drop();
    for (const char* name :
         {"cmbOutputFormat", "cmbColorSpace", "ckbMerge", "ckbPerLine", "ckbSkipWhitespace",
          "ckbBold", "ckbItalic", "ckbUnderline", "ckbStrikethrough"}) {
        SCOPED_TRACE(name);
        auto* control = child<QWidget>(name);
        // Without this, an empty hint would match an empty status bar and the comparison below
        // would pass for a control that has no hint.
        EXPECT_FALSE(vantrel::hintOf(control).isEmpty());
        QTest::mouseMove(control, QPoint(20, 8));
        // The second move goes to a different point inside the same control, so the pointer also
        // moves within it after arriving. Events are then processed before the bar is read.
        QTest::mouseMove(control, QPoint(30, 9));
        QCoreApplication::processEvents();
        EXPECT_EQ(status->panelText(), vantrel::hintOf(control));
    }
}

// Checks both directions in turn: controls to model first, then model to controls. The second half
// relies on the choices of the first, which leave every checked control at a value other than the
// one about to be set.
TEST_F(OutputChoice, ChoicesGoToTheModelAndTheModelsToTheControls) {
    drop();
    pick("cmbOutputFormat", QStringLiteral("BBCode"));
    pick("cmbColorSpace", QStringLiteral("HSV (round the color wheel)"));
    QTest::mouseClick(child<QCheckBox>("ckbMerge"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>("ckbSkipWhitespace"), Qt::LeftButton);
    // Starting from the default choice and changing four fields means the comparison also catches
    // a click that altered some other field.
    FormatOptions picked = vantrel::DefaultOutputChoice();
    picked.format = OutputFormat::Bbcode;
    picked.space = ColorSpace::Hsv;
    picked.merge = true;
    picked.skipWhitespace = true;
    EXPECT_TRUE(vantrel::SameOutputChoice(window->model().Output(), picked));

    // A choice made elsewhere (a restore) shows in the controls.
    window->model().SetOutput({OutputFormat::Ansi, ColorSpace::Oklab, false, true, false});
    // The call above gives merge, per line and skip whitespace by position, as false, true, false.
    // The controls stood at BBCode, HSV and true, false, true, so each one checked here has to
    // change; none can pass by staying as it was.
    EXPECT_EQ(child<QComboBox>("cmbOutputFormat")->currentText(),
              QStringLiteral("ANSI (terminal)"));
    EXPECT_EQ(child<QComboBox>("cmbColorSpace")->currentText(),
              QStringLiteral("OKLab (even to the eye)"));
    EXPECT_FALSE(child<QCheckBox>("ckbMerge")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("ckbPerLine")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("ckbSkipWhitespace")->isChecked());
}

// Runs the same table twice: first with an empty pane, where the caption follows the list at once,
// then with text and passes started by hand. FONT tags, the format chosen at first, stands last so
// that the first pick is already a real change.
TEST_F(OutputChoice, TheCaptionNamesTheFormatOfWhatThePaneHoldsUntilTheNextPass) {
    const struct Case {
        const char* format;
        const char* caption;
    } cases[] = {
        {"BBCode", "<u>B</u>BCode"},
        {"ANSI (terminal)", "<u>A</u>NSI Text"},
        {"HTML5 spans", "<u>H</u>TML Code"},
        {"ANSI 256 colors", "<u>A</u>NSI Text"},
        {"ANSI 16 colors", "<u>A</u>NSI Text"},
        {"Discord", "<u>D</u>iscord Text"},
        {"IRC", "IRC <u>T</u>ext"},
        {"Minecraft (\u00A7x codes)", "<u>M</u>inecraft Codes"},
        {"Minecraft (&# codes)", "<u>M</u>inecraft Codes"},
        {"MiniMessage", "<u>M</u>iniMessage Text"},
        {"Minecraft JSON", "<u>J</u>SON Text"},
        {"Template", "<u>T</u>emplate Text"},
        {"FONT tags", "<u>H</u>TML Code"},
    };
    // Before any pass the pane is empty, and the caption follows the choice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        pick("cmbOutputFormat", QString::fromUtf8(c.format));
        EXPECT_EQ(caption(), QString::fromLatin1(c.caption));
    }
    // After a pass it names what the pass wrote until the next pass; with AutoColorize off a
    // choice waits for that pass.
    vantrel::OutputOptions manual = window->model().Options();
    // The options are copied, changed in one field and set back whole, which keeps the other
    // options as they were. This has to come before the input text is set, or that text could
    // already start a pass.
    manual.autoColorize = false;
    window->model().SetOptions(manual);
    child<QPlainTextEdit>("memInput")->setPlainText(QStringLiteral("ab"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        pick("cmbOutputFormat", QString::fromUtf8(c.format));
        window->mitColorizeClick();
        EXPECT_EQ(caption(), QString::fromLatin1(c.caption));
        const QString written = htmlText();
        // Picks some other format without running a pass: the second entry when the first is being
        // tested, otherwise the first. For BBCode that is ANSI (terminal), and the caption must
        // still underline the B of BBCode. Comparing the pointers is enough, as c refers into the
        // same array. No other row shares the BBCode caption, so a caption that followed the list
        // would be noticed.
        pick("cmbOutputFormat",
             QString::fromUtf8(c.format == cases[0].format ? cases[1].format : cases[0].format));
        EXPECT_EQ(caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(htmlText(), written) << "a choice counts from the next pass";
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// With AutoColorize on (as at first) each choice runs the pass again, as a colour change does:
// the pane at once holds what the new choice writes.
TEST_F(OutputChoice, WithAutoColorizeEachChoiceRunsThePassAgain) {
    // The space between the letters matters for the skip whitespace step, which expects a bare
    // blank between two colour elements.
    child<QPlainTextEdit>("memInput")->setPlainText(QStringLiteral("a b"));
    window->mitColorizeClick();
    ASSERT_TRUE(htmlText().startsWith(QStringLiteral("<FONT FACE=")));
    drop();
    // The steps add up, so their order is part of the test. The size typed in one step is still
    // there when the font is typed in the next, which gives [font=Verdana][size=150] with the font
    // outermost. The lambdas run only in the loop below, not while the table is built.
    const struct Step {
        const char* name;
        std::function<void()> change;
        const char* expectedStart;  // how the pane's text begins after the change
        const char* expectedPart;   // and something it holds
    } steps[] = {
        {"format", [&] { pick("cmbOutputFormat", QStringLiteral("BBCode")); }, "[color=#",
         "[/color]"},
        {"colour space",
         [&] { pick("cmbColorSpace", QStringLiteral("HSV (round the color wheel)")); }, "[color=#",
         "[/color][color=#"},
        {"merge", [&] { QTest::mouseClick(child<QCheckBox>("ckbMerge"), Qt::LeftButton); },
         "[color=#", "[/color]"},
        {"skip whitespace",
         [&] { QTest::mouseClick(child<QCheckBox>("ckbSkipWhitespace"), Qt::LeftButton); },
         "[color=#", "[/color] [color=#"},
        {"BBCode size",
         [&] { QTest::keyClicks(child<QLineEdit>("edBbcodeSize"), QStringLiteral("150")); },
         "[size=150][color=#", "[/size]"},
        {"BBCode font",
         [&] { QTest::keyClicks(child<QLineEdit>("edBbcodeFont"), QStringLiteral("Verdana")); },
         "[font=Verdana][size=150][color=", "[/size][/font]"},
        {"format back", [&] { pick("cmbOutputFormat", QStringLiteral("HTML5 spans")); },
         "<span style=\"font-family:'Arial';font-size:x-small\">", "</span>"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Nothing calls mitColorizeClick in this loop, so where a step expects new text, only a
        // pass set off by the change itself can have written it. Typed values are checked after
        // their last character.
        step.change();
        EXPECT_TRUE(htmlText().startsWith(QString::fromUtf8(step.expectedStart)))
            << htmlText().toStdString();
        EXPECT_TRUE(htmlText().contains(QString::fromUtf8(step.expectedPart)));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// BBCode writes only colours unless asked: the FONT tag's name and size (included at first)
// never reach it, and its own font and size apply to BBCode alone.
TEST_F(OutputChoice, BbcodeWritesItsOwnFontAndSizeOnlyWhenGiven) {
    auto* font = child<QLineEdit>("edBbcodeFont");
    auto* size = child<QLineEdit>("edBbcodeSize");
    EXPECT_TRUE(font->text().isEmpty());
    EXPECT_TRUE(size->text().isEmpty());
    EXPECT_FALSE(size->isEnabled()) << "only BBCode takes them";
    child<QPlainTextEdit>("memInput")->setPlainText(QStringLiteral("ab"));
    drop();
    pick("cmbOutputFormat", QStringLiteral("BBCode"));
    EXPECT_TRUE(size->isEnabled() && font->isEnabled());
    // Taken while the font and size fields are empty, this is the plain coloured text that the
    // next check wraps. With size 85 the pane must be exactly this text between [size=85] and
    // [/size], so the size may not alter anything inside.
    const QString colours = htmlText();
    EXPECT_TRUE(colours.startsWith(QStringLiteral("[color=#")) &&
                colours.endsWith(QStringLiteral("b[/color]")))
        << colours.toStdString();
    size->setText(QStringLiteral("85"));
    EXPECT_EQ(window->model().Bbcode().size, QStringLiteral("85"));
    EXPECT_EQ(htmlText(), QStringLiteral("[size=85]") + colours + QStringLiteral("[/size]"));
    for (const char* name : {"edBbcodeFont", "edBbcodeSize"}) {
        EXPECT_FALSE(vantrel::hintOf(child<QWidget>(name)).isEmpty()) << name;
    }
    EXPECT_EQ(child<QLabel>("lblBbcodeSize")->buddy(), size);
    EXPECT_EQ(child<QLabel>("lblBbcodeFont")->buddy(), font);
    // A restore shows in the texts.
    window->model().SetBbcode({QStringLiteral("Georgia"), QString()});
    // The values set above replace both fields: Georgia appears in an empty field and the empty
    // size clears the 85.
    EXPECT_EQ(font->text(), QStringLiteral("Georgia"));
    EXPECT_TRUE(size->text().isEmpty());
    // The HTML formats keep the font name and size text of the opening tag.
    pick("cmbOutputFormat", QStringLiteral("FONT tags"));
    // Georgia was given to BBCode only, so the FONT tag must still name Arial and size 1.
    EXPECT_TRUE(htmlText().startsWith(QStringLiteral("<FONT FACE=\"Arial\" SIZE=\"1\">")));
}

// The copy button, the menu, the drag button and their messages name what the pane holds, and
// the caption's underlined letter takes Alt to the pane; the HTML formats keep "HTML".
TEST_F(OutputChoice, TheWordsNameWhatThePaneHolds) {
    vantrel::OutputOptions manual = window->model().Options();
    manual.autoColorize = false;  // the pane stays empty
    window->model().SetOptions(manual);
    const struct Case {
        const char* format;
        Qt::Key accelerator;
        const char* copyItem;
        const char* copyHint;
        const char* nothingToCopy;
        const char* nothingToDrag;
    } cases[] = {
        {"BBCode", Qt::Key_B, "&Copy BBCode", "Copy BBCode to Clipboard.", "No BBCode to copy!",
         "You can't make a drag, since there's no BBCode to use."},
        {"ANSI (terminal)", Qt::Key_A, "&Copy ANSI Text", "Copy ANSI text to Clipboard.",
         "No ANSI text to copy!", "You can't make a drag, since there's no ANSI text to use."},
        {"HTML5 spans", Qt::Key_H, "&Copy HTML Code", "Copy HTML-code to Clipboard.",
         "No HTML to copy!", "You can't make a drag, since there's no HTML to use."},
        {"Minecraft (&# codes)", Qt::Key_M, "&Copy Minecraft Codes",
         "Copy Minecraft codes to Clipboard.", "No Minecraft codes to copy!",
         "You can't make a drag, since there's no Minecraft codes to use."},
        {"Minecraft JSON", Qt::Key_J, "&Copy JSON Text", "Copy JSON text to Clipboard.",
         "No JSON text to copy!", "You can't make a drag, since there's no JSON text to use."},
        {"IRC", Qt::Key_T, "&Copy IRC Text", "Copy IRC text to Clipboard.", "No IRC text to copy!",
         "You can't make a drag, since there's no IRC text to use."},
        {"Discord", Qt::Key_D, "&Copy Discord Text", "Copy Discord text to Clipboard.",
         "No Discord text to copy!",
         "You can't make a drag, since there's no Discord text to use."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        pick("cmbOutputFormat", QString::fromLatin1(c.format));
        // Clearing here limits the list to this round, so the comparison below can demand exactly
        // three messages.
        messages.clear();
        auto* copyItem = child<QAction>("mitCopyHTML");
        EXPECT_EQ(copyItem->text(), QString::fromUtf8(c.copyItem));
        EXPECT_EQ(vantrel::hintOf(child<QWidget>("tbbCopyClipboard")),
                  QString::fromUtf8(c.copyHint));
        // No hint speaks of HTML where the pane holds something else.
        for (const char* name : {"spdDragCopy", "tbbColorize", "splHTMLPreview", "memHTML"}) {
            // Compares two truths: the hint mentions HTML exactly when the row's accelerator is H.
            // In this table that is the HTML5 row alone; for the others both sides must be false.
            EXPECT_EQ(vantrel::hintOf(child<QWidget>(name)).contains(u"HTML"),
                      c.accelerator == Qt::Key_H)
                << name;
        }
        // Three ways to take the empty pane's text, in the order the expected messages stand: the
        // menu item, a click on the drag button, and the direct copy call. The first and third
        // must give the same words.
        copyItem->trigger();
        QTest::mouseClick(child<QWidget>("spdDragCopy"), Qt::LeftButton);
        window->CopyFormattedToClipboard();
        EXPECT_EQ(messages, (QStringList{QString::fromUtf8(c.nothingToCopy),
                                         QString::fromUtf8(c.nothingToDrag),
                                         QString::fromUtf8(c.nothingToCopy)}));
        // Focus is moved away first, because the pane still has it from the previous round and the
        // check would then pass without the shortcut working. The letter is the one underlined in
        // the caption, so IRC uses T and not I.
        child<QWidget>("memInput")->setFocus();
        QTest::keyClick(window.get(), c.accelerator, Qt::AltModifier);
        EXPECT_TRUE(child<QWidget>("memHTML")->hasFocus());
    }
}

// An effect the chosen format cannot show is disabled, says why when pointed at and is never
// written; the choice stays for a format that shows it.
TEST_F(OutputChoice, EffectsAFormatCannotShowAreDisabledAndSayWhy) {
    auto* status = child<TUStatusBar>("stbMain");
    child<QPlainTextEdit>("memInput")->setPlainText(QStringLiteral("ab"));
    drop();
    // The four boxes are clicked while FONT tags is still the format, before any is disabled; a
    // disabled box would ignore the click. The model check after the loop confirms that all four
    // arrived.
    for (const char* name : {"ckbBold", "ckbItalic", "ckbUnderline", "ckbStrikethrough"}) {
        clickBox(name);
    }
    EXPECT_EQ(window->model().Output().effects,
              (vantrel::TextEffects{
                  .bold = true, .italic = true, .underline = true, .strikethrough = true}));
    // A null entry means the format shows that effect, so the box stays enabled. For Discord, bold
    // and underline are null while italic and strikethrough carry a hint. The empty braces for IRC
    // leave all four null.
    const struct Case {
        const char* format;
        const char* notShown[4];  // the hint of each box the format cannot show, in order
    } cases[] = {
        {"Discord",
         {nullptr, "The Discord format cannot show italic text.", nullptr,
          "The Discord format cannot show struck-through text."}},
        {"Template",
         {"The Template format cannot show bold text.",
          "The Template format cannot show italic text.",
          "The Template format cannot show underlined text.",
          "The Template format cannot show struck-through text."}},
        {"IRC", {}},
    };
    const char* const boxes[] = {"ckbBold", "ckbItalic", "ckbUnderline", "ckbStrikethrough"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        pick("cmbOutputFormat", QString::fromLatin1(c.format));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(boxes[i]);
            auto* box = child<QCheckBox>(boxes[i]);
            EXPECT_EQ(box->isEnabled(), c.notShown[i] == nullptr);
            EXPECT_TRUE(box->isChecked()) << "the choice stays";
            if (c.notShown[i] != nullptr) {
                EXPECT_EQ(vantrel::hintOf(box), QString::fromLatin1(c.notShown[i]));
                // The box is disabled at this point, yet pointing at it must still bring the
                // reason to the status bar.
                QTest::mouseMove(box, QPoint(20, 8));
                QTest::mouseMove(box, QPoint(24, 9));
                QCoreApplication::processEvents();
                EXPECT_EQ(status->panelText(), QString::fromLatin1(c.notShown[i]));
            } else {
                EXPECT_FALSE(vantrel::hintOf(box).contains(u"cannot"));
            }
        }
        // What the pass wrote: the preview shows the effects the format shows, alone.
        const vantrel::TextEffects sent = vantrel::PassChoice(window->model().Output()).effects;
        const vantrel::ColorTextView::Effects shown =
            child<vantrel::ColorTextView>("rePreview")->effects();
        EXPECT_EQ(shown, (vantrel::ColorTextView::Effects{sent.bold, sent.italic, sent.underline,
                                                          sent.strikethrough}));
        // Ties the filtered effects to the table. The model still holds all four effects, so for
        // Discord the italic flag has to be dropped by PassChoice; the comparison above alone
        // would not notice if it were kept on both sides.
        EXPECT_EQ(sent.italic, c.notShown[1] == nullptr);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// The preview shows the text with the pass's effects, while the stored font stays the user's.
TEST_F(OutputChoice, ThePreviewShowsTheEffectsOverItsOwnFont) {
    auto* preview = child<vantrel::ColorTextView>("rePreview");
    // Read before any effect is chosen. The effects may appear only in textFont(), and font() must
    // still equal this copy while they are on.
    const QFont own = preview->font();
    child<QPlainTextEdit>("memInput")->setPlainText(QStringLiteral("Fade"));
    drop();
    clickBox("ckbBold");
    clickBox("ckbStrikethrough");
    EXPECT_TRUE(preview->textFont().bold());
    EXPECT_TRUE(preview->textFont().strikeOut());
    EXPECT_FALSE(preview->textFont().italic() || preview->textFont().underline());
    EXPECT_EQ(preview->font(), own);
    const QImage styled = preview->viewport()->grab().toImage();
    clickBox("ckbBold");
    clickBox("ckbStrikethrough");
    EXPECT_FALSE(preview->textFont().bold() || preview->textFont().strikeOut());
    // Text and colour choices are the same for both pictures, so a difference comes from the
    // effects being drawn and not just stored.
    EXPECT_NE(preview->viewport()->grab().toImage(), styled) << "the effects are drawn";
}

// The template's texts are for the template alone. One that cannot be used says why in the
// status bar as it is typed and runs no pass; Colorize says it in a message.
TEST_F(OutputChoice, ATemplateThatCannotBeUsedSaysWhyAndRunsNoPass) {
    auto* status = child<TUStatusBar>("stbMain");
    auto* element = child<QLineEdit>("edTemplateElement");
    auto* before = child<QLineEdit>("edTemplateBegin");
    child<QPlainTextEdit>("memInput")->setPlainText(QStringLiteral("ab"));
    drop();
    pick("cmbOutputFormat", QStringLiteral("Template"));
    for (const char* name : {"edTemplateElement", "edTemplateBegin", "edTemplateEnd",
                             "lblTemplateElement", "lblTemplateBegin", "lblTemplateEnd"}) {
        EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(htmlText().startsWith(QStringLiteral("<color=#"))) << htmlText().toStdString();
    EXPECT_EQ(caption(), QStringLiteral("<u>T</u>emplate Text"));

    element->clear();
    QTest::keyClicks(element, QStringLiteral("[{hex}"));
    // Read after the typing, when the template is [{hex} and lacks {text}. Whatever the pane holds
    // now must survive both the typing in the next field and the Colorize click.
    const QString kept = htmlText();
    EXPECT_TRUE(status->panelText().startsWith(QStringLiteral("The template cannot be used: ")))
        << status->panelText().toStdString();
    EXPECT_TRUE(status->panelText().contains(u"{text}"));
    EXPECT_EQ(vantrel::hintOf(element), status->panelText());
    QTest::keyClicks(before, QStringLiteral(">>"));
    EXPECT_EQ(htmlText(), kept) << "no pass while the template cannot be used";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    window->mitColorizeClick();
    // The list was empty just before the click, so this demands exactly one message, with the same
    // words as the status bar.
    EXPECT_EQ(messages, QStringList{status->panelText()});
    EXPECT_EQ(htmlText(), kept);

    // Typing goes on at the end of the field and makes the template [{hex}]{text}{nope}. The
    // missing {text} is now there, so the complaint has to change to the unknown placeholder.
    QTest::keyClicks(element, QStringLiteral("]{text}{nope}"));
    EXPECT_TRUE(status->panelText().contains(u"unknown placeholder {nope}"))
        << status->panelText().toStdString();
    QTest::keyClick(element, Qt::Key_End);
    // The word {nope} with its braces has six characters, so six backspaces from the end leave
    // [{hex}]{text}, which can be used again.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(element, Qt::Key_Backspace);
    }
    EXPECT_EQ(window->model().Output().templateElement, "[{hex}]{text}");
    // The opening >> was typed while the template could not be used and must count now. For the
    // input ab the pane then reads >>, six lower-case hex digits in brackets, a, six more in
    // brackets, b, with nothing after it as the closing text is empty.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^>>\\[[0-9a-f]{6}\\]a\\[[0-9a-f]{6}\\]b$"))
                    .match(htmlText())
                    .hasMatch())
        << htmlText().toStdString();
    EXPECT_FALSE(vantrel::hintOf(element).contains(u"cannot"));

    // Another format takes no template: the texts are disabled and keep what was typed.
    pick("cmbOutputFormat", QStringLiteral("IRC"));
    EXPECT_FALSE(element->isEnabled() || before->isEnabled());
    EXPECT_EQ(before->text(), QStringLiteral(">>"));
    // The output starts directly with the IRC colour code, so the >> still standing in the
    // disabled field is not written.
    EXPECT_TRUE(htmlText().startsWith(QStringLiteral("\x03"))) << htmlText().toStdString();
}

}  // namespace
