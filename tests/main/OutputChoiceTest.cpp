// The Output pop-up in the running main window: its controls, where its choices go, and the
// caption of the output pane.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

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

class OutputChoice : public MainWindowFixture {
  protected:
    void drop() {
        QTest::mouseClick(child<vantrel::PopupButton>("ebtOutput"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QString caption() const { return child<QLabel>("pnlHTMLLabelCaption")->text(); }
    QStringList items(const char* list) const {
        QStringList texts;
        auto* box = child<QComboBox>(list);
        for (int i = 0; i < box->count(); ++i) {
            texts.append(box->itemText(i));
        }
        return texts;
    }
    // Picks an entry as the user does: the list dropped, the entry clicked.
    void pick(const char* list, const QString& text) {
        auto* box = child<QComboBox>(list);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }
};

TEST_F(OutputChoice, ThePanelsControlsShowTheClassicOutputAtFirst) {
    EXPECT_EQ(items("cmbOutputFormat"),
              (QStringList{QStringLiteral("FONT tags"), QStringLiteral("HTML5 spans"),
                           QStringLiteral("BBCode"), QStringLiteral("ANSI (terminal)")}));
    EXPECT_EQ(items("cmbColorSpace"),
              (QStringList{QStringLiteral("RGB"), QStringLiteral("OKLab (even to the eye)"),
                           QStringLiteral("HSV (round the color wheel)")}));
    EXPECT_EQ(child<QComboBox>("cmbOutputFormat")->currentText(), QStringLiteral("FONT tags"));
    EXPECT_EQ(child<QComboBox>("cmbColorSpace")->currentText(), QStringLiteral("RGB"));
    const std::pair<const char*, const char*> boxes[] = {
        {"ckbMerge", "Compact: one element per run of equal color"},
        {"ckbPerLine", "Every line gets the whole fade"},
        {"ckbSkipWhitespace", "Spaces and line breaks take no color"},
    };
    drop();
    auto* panel = child<PopupPanel>("epopOutput");
    for (const auto& [name, text] : boxes) {
        SCOPED_TRACE(name);
        auto* box = child<QCheckBox>(name);
        EXPECT_EQ(box->text(), QString::fromUtf8(text));
        EXPECT_FALSE(box->isChecked());
        // The whole caption shows inside the panel.
        EXPECT_GE(box->width(), box->sizeHint().width());
        EXPECT_LE(box->geometry().right(), panel->contents()->width());
    }
    EXPECT_TRUE(vantrel::SameOutputChoice(window->model().Output(), FormatOptions{}));
    EXPECT_EQ(caption(), QStringLiteral("<u>H</u>TML Code"));
    for (const auto& [label, buddy] : {std::pair{"lblOutputFormat", "cmbOutputFormat"},
                                       std::pair{"lblColorSpace", "cmbColorSpace"}}) {
        EXPECT_EQ(child<QLabel>(label)->buddy(), child<QWidget>(buddy));
    }
    EXPECT_EQ(panel->focusWidget(), child<QWidget>("cmbOutputFormat"));
}

TEST_F(OutputChoice, EveryControlShowsItsHintInTheStatusBar) {
    auto* status = child<TUStatusBar>("stbMain");
    drop();
    for (const char* name :
         {"cmbOutputFormat", "cmbColorSpace", "ckbMerge", "ckbPerLine", "ckbSkipWhitespace"}) {
        SCOPED_TRACE(name);
        auto* control = child<QWidget>(name);
        EXPECT_FALSE(vantrel::hintOf(control).isEmpty());
        QTest::mouseMove(control, QPoint(20, 8));
        QTest::mouseMove(control, QPoint(30, 9));
        QCoreApplication::processEvents();
        EXPECT_EQ(status->panelText(), vantrel::hintOf(control));
    }
}

TEST_F(OutputChoice, ChoicesGoToTheModelAndTheModelsToTheControls) {
    drop();
    pick("cmbOutputFormat", QStringLiteral("BBCode"));
    pick("cmbColorSpace", QStringLiteral("HSV (round the color wheel)"));
    QTest::mouseClick(child<QCheckBox>("ckbMerge"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>("ckbSkipWhitespace"), Qt::LeftButton);
    const FormatOptions picked{OutputFormat::Bbcode, ColorSpace::Hsv, true, false, true};
    EXPECT_TRUE(vantrel::SameOutputChoice(window->model().Output(), picked));

    // A choice made elsewhere (a restore) shows in the controls.
    window->model().SetOutput({OutputFormat::Ansi, ColorSpace::Oklab, false, true, false});
    EXPECT_EQ(child<QComboBox>("cmbOutputFormat")->currentText(),
              QStringLiteral("ANSI (terminal)"));
    EXPECT_EQ(child<QComboBox>("cmbColorSpace")->currentText(),
              QStringLiteral("OKLab (even to the eye)"));
    EXPECT_FALSE(child<QCheckBox>("ckbMerge")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("ckbPerLine")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("ckbSkipWhitespace")->isChecked());
}

TEST_F(OutputChoice, TheCaptionNamesTheFormatOfWhatThePaneHoldsUntilTheNextPass) {
    const struct Case {
        const char* format;
        const char* caption;
    } cases[] = {
        {"BBCode", "<u>B</u>BCode"},
        {"ANSI (terminal)", "<u>A</u>NSI Text"},
        {"HTML5 spans", "<u>H</u>TML Code"},
        {"FONT tags", "<u>H</u>TML Code"},
    };
    // Before any pass the pane is empty, and the caption follows the choice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        pick("cmbOutputFormat", QString::fromLatin1(c.format));
        EXPECT_EQ(caption(), QString::fromLatin1(c.caption));
    }
    // After a pass it names what the pass wrote until the next pass; with AutoColorize off a
    // choice waits for that pass.
    vantrel::OutputOptions manual = window->model().Options();
    manual.autoColorize = false;
    window->model().SetOptions(manual);
    child<QPlainTextEdit>("memInput")->setPlainText(QStringLiteral("ab"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        pick("cmbOutputFormat", QString::fromLatin1(c.format));
        window->mitColorizeClick();
        EXPECT_EQ(caption(), QString::fromLatin1(c.caption));
        const QString written = htmlText();
        pick("cmbOutputFormat",
             QString::fromLatin1(c.format == cases[0].format ? cases[1].format : cases[0].format));
        EXPECT_EQ(caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(htmlText(), written) << "a choice counts from the next pass";
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// With AutoColorize on (as at first) each choice runs the pass again, as a colour change does:
// the pane at once holds what the new choice writes.
TEST_F(OutputChoice, WithAutoColorizeEachChoiceRunsThePassAgain) {
    child<QPlainTextEdit>("memInput")->setPlainText(QStringLiteral("a b"));
    window->mitColorizeClick();
    ASSERT_TRUE(htmlText().startsWith(QStringLiteral("<FONT FACE=")));
    drop();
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
    EXPECT_EQ(font->text(), QStringLiteral("Georgia"));
    EXPECT_TRUE(size->text().isEmpty());
    // The HTML formats keep the font name and size text of the opening tag.
    pick("cmbOutputFormat", QStringLiteral("FONT tags"));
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        pick("cmbOutputFormat", QString::fromLatin1(c.format));
        messages.clear();
        auto* copyItem = child<QAction>("mitCopyHTML");
        EXPECT_EQ(copyItem->text(), QString::fromUtf8(c.copyItem));
        EXPECT_EQ(vantrel::hintOf(child<QWidget>("tbbCopyClipboard")),
                  QString::fromUtf8(c.copyHint));
        EXPECT_FALSE(vantrel::hintOf(child<QWidget>("spdDragCopy")).contains(u"HTML") &&
                     c.accelerator != Qt::Key_H);
        copyItem->trigger();
        QTest::mouseClick(child<QWidget>("spdDragCopy"), Qt::LeftButton);
        window->CopyFormattedToClipboard();
        EXPECT_EQ(messages, (QStringList{QString::fromUtf8(c.nothingToCopy),
                                         QString::fromUtf8(c.nothingToDrag),
                                         QString::fromUtf8(c.nothingToCopy)}));
        child<QWidget>("memInput")->setFocus();
        QTest::keyClick(window.get(), c.accelerator, Qt::AltModifier);
        EXPECT_TRUE(child<QWidget>("memHTML")->hasFocus());
    }
}

}  // namespace
