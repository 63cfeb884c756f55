// The Output pop-up in the running main window: its controls, where its choices go, and the
// caption of the output pane.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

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
                           QStringLiteral("HSV (round the colour wheel)")}));
    EXPECT_EQ(child<QComboBox>("cmbOutputFormat")->currentText(), QStringLiteral("FONT tags"));
    EXPECT_EQ(child<QComboBox>("cmbColorSpace")->currentText(), QStringLiteral("RGB"));
    const std::pair<const char*, const char*> boxes[] = {
        {"ckbMerge", "Compact: one element per run of equal colour"},
        {"ckbPerLine", "Every line gets the whole fade"},
        {"ckbSkipWhitespace", "Spaces and line breaks take no colour"},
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
    pick("cmbColorSpace", QStringLiteral("HSV (round the colour wheel)"));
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
        {"BBCode", "BBCode"},
        {"ANSI (terminal)", "ANSI Text"},
        {"HTML5 spans", "<u>H</u>TML Code"},
        {"FONT tags", "<u>H</u>TML Code"},
    };
    // Before any pass the pane is empty, and the caption follows the choice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        pick("cmbOutputFormat", QString::fromLatin1(c.format));
        EXPECT_EQ(caption(), QString::fromLatin1(c.caption));
    }
    // After a pass it names what the pass wrote until the next pass.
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

}  // namespace
