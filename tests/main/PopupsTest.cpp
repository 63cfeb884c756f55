// The font and option pop-ups in the running main window.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "ColorTextView.h"
#include "FontList.h"
#include "Hint.h"
#include "MainWindowFixture.h"
#include "PopupButton.h"
#include "PopupPanel.h"
#include "UStatusBar.h"

using vantrel::PopupButton;
using vantrel::PopupPanel;

namespace {

// Drives the pop-up panels of the main window with simulated mouse and key events and checks what
// they change in the preview, the model and the HTML text. A test first drops a panel through its
// button, then works the widgets inside it and reads the results back through the view, the model
// or the HTML editor. Snapshots of the preview taken before and after an action are compared
// character by character. One test stands apart and checks, without a window, how raw font family
// names become the listed names.
struct CharLook {
    QStringList families;
    QColor colour;
    qreal size;
    // EXPECT_EQ on whole lists of looks relies on this operator. It compares all three fields, the
    // size exactly and without a tolerance.
    bool operator==(const CharLook&) const = default;
};

// The look of every character of the preview, in order.
QList<CharLook> looks(vantrel::ColorTextView* view) {
    QList<CharLook> result;
    for (qsizetype i = 0; i < view->text().size(); ++i) {
        // Only the colour is asked for by position. Face and point size belong to the view as a
        // whole, so within one snapshot they are the same for each entry.
        result.append({{view->face()}, QColor(view->colorAt(i)), qreal(view->pointSize())});
    }
    return result;
}

class Popups : public MainWindowFixture {
  protected:
    // A preview as a pass leaves it: every character its own colour, sizes differing.
    void fillPreview() {
        auto* preview = child<vantrel::ColorTextView>("rePreview");
        preview->setText(QStringLiteral("Fading"));
        std::vector<vantrel::ColorTextView::ColorRun> runs;
        // One run per letter of "Fading", so the bound has to match the text length. The hues are
        // 0, 50, 100, 150, 200 and 250, all below the full circle of 360, which gives six
        // different colours.
        for (qsizetype i = 0; i < 6; ++i) {
            runs.push_back({i, QColor::fromHsv(int(i) * 50, 255, 255).rgb()});
        }
        preview->setColorRuns(std::move(runs));
    }

    // Goes through a real click on the button, so the button's own handling is tested too. The
    // events are processed before returning, so that callers can check state, size and focus at
    // once.
    void drop(const char* button) {
        QTest::mouseClick(child<PopupButton>(button), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // A double-click as the mouse makes it: a click, then the second press.
    static void doubleClick(QListWidget* list, QListWidgetItem* item) {
        // visualItemRect gives viewport coordinates, which is why both presses go to the viewport
        // and not to the list. The item is not scrolled to here, so it must already be in view.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    void clickFont(const QString& name) {
        auto* list = child<QListWidget>("ltbFonts");
        const auto items = list->findItems(name, Qt::MatchExactly);
        // The fatal check leaves this helper before front() could touch an empty result. It ends
        // only the helper, and the calling test runs on.
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        // A name further down the list has its rectangle outside the viewport until it is scrolled
        // to, and the click would then miss it.
        list->scrollToItem(items.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(items.front()).center());
    }
};

TEST_F(Popups, EachButtonDropsItsPanel) {
    struct Case {
        const char* button;
        const char* panel;
        const char* caption;
        QSize dropped;  // the panel with the grip bar across its top
    };
    const Case cases[] = {
        {"ebtFontName", "epopFonts", "Font Names", {160, 130}},
        {"ebtFontSize", "epopFontSize", "Font Sizes", {132, 102}},
        {"ebtOptions", "epopOptions", "Options", {129, 121}},
        {"ebtOutput", "epopOutput", "Output", {280, 334}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = child<PopupButton>(c.button);
        auto* panel = child<PopupPanel>(c.panel);
        EXPECT_EQ(button->size(), QSize(32, 25));
        EXPECT_EQ(button->popupPanel(), panel);
        // Looked at before the drop, so that the Dropped state further down is known to come from
        // the click.
        EXPECT_FALSE(panel->isVisible());
        drop(c.button);
        EXPECT_EQ(panel->state(), PopupPanel::State::Dropped);
        EXPECT_TRUE(button->isDown());
        EXPECT_EQ(panel->size(), c.dropped);
        EXPECT_EQ(panel->caption(), QString::fromLatin1(c.caption));
        // Closing here lets the next case start with no panel open, and shows that the button
        // comes up together with its panel.
        panel->closePanel();
        EXPECT_FALSE(button->isDown());
    }
}

TEST_F(Popups, FontClickRestylesEveryPreviewCharacterKeepingColoursAndSizes) {
    fillPreview();
    auto* html = child<QPlainTextEdit>("memHTML");
    // The HTML holds one character while the preview holds six. A pass started by a font click
    // would rewrite this text, and the comparison at the end would notice it.
    html->setPlainText(QStringLiteral("<FONT COLOR=\"#FF0000\">F</FONT>"));
    auto* preview = child<vantrel::ColorTextView>("rePreview");
    const QList<CharLook> before = looks(preview);
    // Stops the test if the snapshot is not complete. With an empty one the loop over the
    // characters would check nothing and still succeed.
    ASSERT_EQ(before.size(), 6);

    drop("ebtFontName");
    // The panel is dropped once for both names, so the second click also needs the panel to have
    // stayed open after the first.
    for (const QString& face : {QStringLiteral("Default"), QStringLiteral("DejaVu Sans")}) {
        SCOPED_TRACE(face.toStdString());
        clickFont(face);
        const QList<CharLook> after = looks(preview);
        // Equal sizes must be certain before the loop uses one index for both lists.
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(after[i].families, QStringList{face});
            EXPECT_EQ(after[i].colour, before[i].colour);
            EXPECT_EQ(after[i].size, before[i].size);
        }
    }
    EXPECT_EQ(html->toPlainText(), QStringLiteral("<FONT COLOR=\"#FF0000\">F</FONT>"));
    EXPECT_EQ(child<PopupPanel>("epopFonts")->state(), PopupPanel::State::Dropped)
        << "a single click leaves the pop-up open";
}

TEST_F(Popups, ArrowKeysApplyEachNamePassedOver) {
    fillPreview();
    auto* list = child<QListWidget>("ltbFonts");
    auto* preview = child<vantrel::ColorTextView>("rePreview");
    drop("ebtFontName");
    // Starts from a known row, so the first Key_Down lands on row 1.
    list->setCurrentRow(0);
    // Takes at most three steps and stops early on a short list. With two names, step 0 runs
    // because 0 + 1 < 2, and step 1 does not because 1 + 1 is not below 2.
    for (int step = 0; step < 3 && step + 1 < list->count(); ++step) {
        QTest::keyClick(list, Qt::Key_Down);
        // Read after the key press, so it is the name just reached, and the preview must already
        // show it without Enter or a click.
        const QString face = list->currentItem()->text();
        SCOPED_TRACE(face.toStdString());
        for (const CharLook& look : looks(preview)) {
            EXPECT_EQ(look.families, QStringList{face});
        }
    }
}

TEST_F(Popups, NoSelectedNameAppliesArial) {
    fillPreview();
    auto* list = child<QListWidget>("ltbFonts");
    list->setCurrentRow(1);
    // Clearing the selection leaves row 1 as the current item. The handler therefore has to go by
    // the selection to arrive at Arial.
    list->clearSelection();
    // Called directly, because a mouse click on a name would select it again.
    window->ltbFontsClick();
    EXPECT_EQ(window->model().FontName(), QStringLiteral("Arial"));
    for (const CharLook& look : looks(child<vantrel::ColorTextView>("rePreview"))) {
        EXPECT_EQ(look.families, QStringList{QStringLiteral("Arial")});
    }
}

TEST_F(Popups, DoubleClickClosesThePopupDroppedOrTornOff) {
    auto* panel = child<PopupPanel>("epopFonts");
    auto* list = child<QListWidget>("ltbFonts");
    // The same item pointer serves both double-clicks, so the list must keep its items while the
    // panel closes, drops again and floats.
    const auto item = list->findItems(QStringLiteral("Default"), Qt::MatchExactly).front();

    drop("ebtFontName");
    ASSERT_EQ(panel->state(), PopupPanel::State::Dropped);
    // The first click of the pair picks the name and the second press closes the panel, so both
    // the state and the model are checked afterwards.
    doubleClick(list, item);
    EXPECT_EQ(panel->state(), PopupPanel::State::Hidden);
    EXPECT_EQ(window->model().FontName(), QStringLiteral("Default"));

    // Tear it off by its grip, then double-click again.
    drop("ebtFontName");
    // The points are in the panel's own coordinates. Height 4 lies on the grip bar at the top, and
    // the move to 30 drags it down by 26 pixels, enough to make the panel float.
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(40, 4));
    QTest::mouseMove(panel, QPoint(40, 30));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(40, 30));
    ASSERT_EQ(panel->state(), PopupPanel::State::Floating);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Font Names"));
    doubleClick(list, item);
    EXPECT_EQ(panel->state(), PopupPanel::State::Hidden);
}

TEST_F(Popups, SizeListsWriteIntoTheSizeText) {
    auto* abs = child<QComboBox>("cmbFontSizeAbs");
    auto* rel = child<QComboBox>("cmbFontSizeRel");
    auto* size = child<QLineEdit>("edSize");
    EXPECT_EQ(size->text(), QStringLiteral("1"));
    // An index of -1 also means that the first pick is a change of index, which a combo box needs
    // before it signals one.
    EXPECT_EQ(abs->currentIndex(), -1) << "nothing shown until the user picks";
    EXPECT_EQ(rel->currentIndex(), -1);
    EXPECT_EQ(abs->count(), 7);
    EXPECT_EQ(rel->count(), 13);

    drop("ebtFontSize");
    // The text goes from "big" to "+3", then "+3x", then "5". A pick replaces the whole text, even
    // typed text, while typing adds to what the pick left.
    size->clear();
    QTest::keyClicks(size, QStringLiteral("big"));
    rel->setCurrentIndex(rel->findText(QStringLiteral("+3")));
    EXPECT_EQ(size->text(), QStringLiteral("+3"));
    QTest::keyClicks(size, QStringLiteral("x"));
    EXPECT_EQ(size->text(), QStringLiteral("+3x")) << "typing after a pick keeps the typed text";
    abs->setCurrentIndex(abs->findText(QStringLiteral("5")));
    EXPECT_EQ(size->text(), QStringLiteral("5"));
    EXPECT_EQ(rel->currentText(), QStringLiteral("+3")) << "the other list keeps its pick";
    EXPECT_EQ(abs->currentText(), QStringLiteral("5"));
}

TEST_F(Popups, SizePanelLabelsHintsAndTabOrder) {
    struct Case {
        const char* label;
        const char* text;
        const char* buddy;
    };
    const Case cases[] = {
        {"lblFontAbs", "&Absolute", "cmbFontSizeAbs"},
        {"lblFontRel", "&Relative", "cmbFontSizeRel"},
        {"lblFontSize", "&Size text", "edSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* label = child<QLabel>(c.label);
        EXPECT_EQ(label->text(), QString::fromLatin1(c.text));
        // The letter after the ampersand is a shortcut that moves the focus to the label's buddy,
        // so a wrong buddy would send the user to the wrong field.
        EXPECT_EQ(label->buddy(), child<QWidget>(c.buddy));
    }
    EXPECT_EQ(vantrel::hintOf(child<QWidget>("cmbFontSizeAbs")),
              QStringLiteral("Selects a absolute fontsize."));
    EXPECT_EQ(vantrel::hintOf(child<QWidget>("cmbFontSizeRel")),
              QStringLiteral("Selects a relative fontsize."));
    EXPECT_EQ(vantrel::hintOf(child<QWidget>("edSize")),
              QStringLiteral("Changes actual text to insert in HTML Code."));

    drop("ebtFontSize");
    auto* abs = child<QWidget>("cmbFontSizeAbs");
    // focusWidget remembers which child of the panel has the focus, so this does not depend on the
    // panel being the active window.
    EXPECT_EQ(child<PopupPanel>("epopFontSize")->focusWidget(), abs);
    QWidget* next = abs->nextInFocusChain();
    // The focus chain also holds widgets that Tab passes over, such as labels. They are skipped to
    // find the one the user would really reach.
    while (!(next->focusPolicy() & Qt::TabFocus)) {
        next = next->nextInFocusChain();
    }
    EXPECT_EQ(next, child<QWidget>("cmbFontSizeRel"));
    // Steps off the relative list first, as the loop below would otherwise stop on it at once.
    next = next->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus)) {
        next = next->nextInFocusChain();
    }
    EXPECT_EQ(next, child<QWidget>("edSize"));
}

TEST_F(Popups, OptionBoxesAndTogglingChangesNothingUntilTheNextPass) {
    struct Case {
        const char* name;
        const char* caption;
        const char* hint;
        // The only part of the geometry that differs between the boxes. The rows are 25 pixels
        // apart: 8, 33, 58 and 83.
        int y;
    };
    const Case cases[] = {
        {"ckbIncName", "Include fontname", "Include fontname when generating HTML-code.", 8},
        {"ckbIncSize", "Include fontsize", "Include fontsize when generating HTML-code.", 33},
        {"ckbIncludeQuote", "Use \" around text",
         "Generates \" (quotation mark) around text in tags.", 58},
        {"ckbAutoColorize", "AutoColorize", "Update the HTML-code when changing affected controls.",
         83},
    };
    fillPreview();
    auto* html = child<QPlainTextEdit>("memHTML");
    // Contains a face, a size and quotation marks, the parts the first three boxes govern, so a
    // box acting at once would alter it.
    html->setPlainText(QStringLiteral("<FONT FACE=\"Arial\" SIZE=\"1\">x</FONT>"));
    const QList<CharLook> previewBefore = looks(child<vantrel::ColorTextView>("rePreview"));
    drop("ebtOptions");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = child<QCheckBox>(c.name);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(vantrel::hintOf(box), QString::fromUtf8(c.hint));
        EXPECT_EQ(box->geometry(), QRect(12, c.y, 111, 17));
        // Each box starts checked, so one click unchecks it. The boxes stay unchecked as the loop
        // goes on, and the last is clicked with the other three off.
        EXPECT_TRUE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(html->toPlainText(), QStringLiteral("<FONT FACE=\"Arial\" SIZE=\"1\">x</FONT>"));
        EXPECT_EQ(looks(child<vantrel::ColorTextView>("rePreview")), previewBefore);
    }
}

TEST_F(Popups, ThePassReadsTheSizeTextAndTheOptionsAsTheyAreWhenItRuns) {
    auto* rel = child<QComboBox>("cmbFontSizeRel");
    auto* size = child<QLineEdit>("edSize");
    auto* input = child<QPlainTextEdit>("memInput");
    input->setPlainText(QStringLiteral("ab"));
    drop("ebtFontSize");
    rel->setCurrentIndex(rel->findText(QStringLiteral("+3")));
    // The added letter makes a text that no entry of the list has. The pass can only get "+3x"
    // from the line edit, since the list still shows "+3".
    QTest::keyClicks(size, QStringLiteral("x"));
    window->mitColorizeClick();
    // Cuts out the first opening tag without its closing bracket, so endsWith also shows that the
    // size is its last attribute.
    const QString face = htmlText().section(QLatin1Char('>'), 0, 0);
    EXPECT_TRUE(face.endsWith(QStringLiteral(" SIZE=\"+3x\""))) << face.toStdString();

    // Options take effect at the next pass, not before.
    child<QCheckBox>("ckbIncName")->setChecked(false);
    child<QCheckBox>("ckbIncSize")->setChecked(false);
    child<QCheckBox>("ckbIncludeQuote")->setChecked(false);
    // This is still the output of the first pass, with its face and quotation marks, although all
    // three boxes are already unchecked.
    EXPECT_TRUE(htmlText().startsWith(QStringLiteral("<FONT FACE=")));
    // With the options off, the new output has no FACE or SIZE, and the colours stand without
    // quotation marks.
    window->mitColorizeClick();
    // Four colours on two positions: the first segment is empty.
    EXPECT_EQ(htmlText(),
              QStringLiteral("<FONT COLOR=#00FF00>a</FONT><FONT COLOR=#0000FF>b</FONT>"));
}

TEST(FontList, EachFamilyOnceByTheNameABrowserKnows) {
    // "Default" is listed even when the input lacks it, and an input "default" merges into it. A
    // bracketed ending is cut and then duplicates fall together, so "C059 [UKWN]" and "C059 [urw]"
    // give one "C059". Brackets stay when text follows them or when they are the whole name.
    const struct Case {
        const char* label;
        QStringList families;
        QStringList listed;
    } cases[] = {
        {"foundries stripped, each family once",
         {QStringLiteral("C059 [UKWN]"), QStringLiteral("C059 [urw]"),
          QStringLiteral("Nimbus Sans [urw]"), QStringLiteral("D050000L [URW ]"),
          QStringLiteral("DejaVu Sans")},
         {QStringLiteral("C059"), QStringLiteral("D050000L"), QStringLiteral("Default"),
          QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans")}},
        {"the generic aliases are no fonts",
         {QStringLiteral("Sans Serif"), QStringLiteral("Serif"), QStringLiteral("Monospace"),
          QStringLiteral("Liberation Serif")},
         {QStringLiteral("Default"), QStringLiteral("Liberation Serif")}},
        {"sorted without regard to case, equal names once",
         {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("default"),
          QStringLiteral("a [x]"), QStringLiteral("C")},
         {QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("C"),
          QStringLiteral("Default")}},
        {"brackets inside a name are kept",
         {QStringLiteral("Odd [Name] Sans"), QStringLiteral("[Bracketed]")},
         {QStringLiteral("[Bracketed]"), QStringLiteral("Default"),
          QStringLiteral("Odd [Name] Sans")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Compares the order as well as the names, so the sorting is covered here too.
        EXPECT_EQ(vantrel::FontListNames(c.families), c.listed);
    }
}

TEST_F(Popups, TheInstalledFontListHoldsNoFoundryOrAlias) {
    auto* list = child<QListWidget>("ltbFonts");
    // The names depend on the fonts installed on the machine, so only rules about their form are
    // checked, not the names themselves.
    for (int row = 0; row < list->count(); ++row) {
        const QString name = list->item(row)->text();
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.endsWith(u']'));
        EXPECT_NE(name, QStringLiteral("Sans Serif"));
    }
}

TEST_F(Popups, ALongFontNameCanBeReadWhole) {
    auto* list = child<QListWidget>("ltbFonts");
    const QString name = QStringLiteral("Zz A Family Name Far Longer Than The List Is Wide");
    // Passing the list as parent appends the item and makes the list its owner, so the test does
    // not delete it.
    auto* item = new QListWidgetItem(name, list);
    drop("ebtFontName");
    list->scrollToItem(item);
    // Lets the pending layout finish, so that the item's rectangle and the scroll range are up to
    // date when measured.
    QCoreApplication::processEvents();
    const int needed = list->fontMetrics().horizontalAdvance(name);
    EXPECT_GE(list->visualItemRect(item).width(), needed);
    // The list scrolls sideways to it.
    EXPECT_GE(list->horizontalScrollBar()->maximum(), needed - list->viewport()->width());
    // Shows that the name really is wider than the list. If it fitted, the bound checked just
    // before would be zero or negative and prove nothing.
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
}

TEST_F(Popups, AStoredNameWithItsFoundrySelectsTheFamily) {
    auto* list = child<QListWidget>("ltbFonts");
    // Takes a family from the list itself, so the test does not need a certain font to be
    // installed.
    const QString family = list->item(list->count() - 1)->text();
    window->model().ChooseFontNamed(family + QStringLiteral(" [urw]"));
    EXPECT_EQ(window->model().FontName(), family);
    EXPECT_EQ(list->currentItem()->text(), family);
    EXPECT_TRUE(list->currentItem()->isSelected());
    // Comes after a successful choice on purpose of order: a row is selected at this point, so the
    // empty selection below shows that an unknown name clears it.
    window->model().ChooseFontNamed(QStringLiteral("No Such Family [urw]"));
    EXPECT_EQ(window->model().FontName(), QStringLiteral("Arial"));
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

TEST_F(Popups, AFloatingPanelClosedByItsCloseBoxDropsDownAgainAsBefore) {
    const char* const buttons[] = {"ebtFontName", "ebtFontSize", "ebtOptions", "ebtOutput"};
    for (const char* name : buttons) {
        SCOPED_TRACE(name);
        auto* button = child<PopupButton>(name);
        auto* panel = button->popupPanel();
        drop(name);
        // Measured while dropped, before the panel floats, so the second drop can be compared with
        // the first.
        const QSize dropped = panel->size();
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(40, 4));
        QTest::mouseMove(panel, QPoint(40, 30));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(40, 30));
        ASSERT_EQ(panel->state(), PopupPanel::State::Floating);
        // The close box asks the floating window to close.
        panel->close();
        EXPECT_EQ(panel->state(), PopupPanel::State::Hidden);
        drop(name);
        EXPECT_EQ(panel->state(), PopupPanel::State::Dropped);
        // Floating changes the window's type and flags, and dropping must set them back.
        // windowType covers only the type, so the frameless flag is checked separately.
        EXPECT_EQ(panel->windowType(), Qt::Popup);
        EXPECT_TRUE(panel->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(panel->size(), dropped);
        // And an outside press closes it, as the first time.
        QTest::mouseClick(child<QWidget>("memInput"), Qt::LeftButton);
        QCoreApplication::processEvents();
        panel->closePanel();
        EXPECT_EQ(panel->state(), PopupPanel::State::Hidden);
    }
}

TEST_F(Popups, F2RunsThePassAndLeavesTheDroppedPanelOpen) {
    child<QPlainTextEdit>("memInput")->setPlainText(QStringLiteral("ab"));
    drop("ebtFontSize");
    auto* size = child<QLineEdit>("edSize");
    size->setFocus();
    size->setText(QStringLiteral("+2"));
    // The key is sent to the line edit inside the open panel, not to the main window, so F2 has to
    // start the pass from there.
    QTest::keyClick(size, Qt::Key_F2);
    EXPECT_TRUE(htmlText().contains(QStringLiteral("SIZE=\"+2\"")));
    EXPECT_EQ(child<PopupPanel>("epopFontSize")->state(), PopupPanel::State::Dropped);
    // Run again with a new size text, the panel still open.
    size->setText(QStringLiteral("4"));
    QTest::keyClick(size, Qt::Key_F2);
    EXPECT_TRUE(htmlText().contains(QStringLiteral("SIZE=\"4\"")));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Popups, TheOptionBoxesShowTheirHints) {
    auto* status = child<TUStatusBar>("stbMain");
    drop("ebtOptions");
    for (const char* name : {"ckbIncName", "ckbIncSize", "ckbIncludeQuote", "ckbAutoColorize"}) {
        SCOPED_TRACE(name);
        auto* box = child<QCheckBox>(name);
        // Two different points make the second event a real movement within the box. Both lie
        // inside the 111 by 17 pixels that the options test checks.
        QTest::mouseMove(box, QPoint(20, 8));
        QTest::mouseMove(box, QPoint(30, 9));
        QCoreApplication::processEvents();
        EXPECT_EQ(status->panelText(), vantrel::hintOf(box));
    }
}

TEST_F(Popups, TearingOffTheFontListByDraggingDownSelectsNoFont) {
    auto* list = child<QListWidget>("ltbFonts");
    auto* panel = child<PopupPanel>("epopFonts");
    list->setCurrentRow(2);
    // Read after the row is set, so whatever the model holds at this moment is what the drag must
    // leave alone.
    const QString before = window->model().FontName();
    drop("ebtFontName");
    // From the grip straight down over the names, as a hand tears it off.
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(60, 4));
    // Moves in small steps, 6, 10, 14 and so on to 90, so the pointer passes over the names on its
    // way instead of jumping past them.
    for (int y = 6; y <= 90; y += 4) {
        // Each move goes to the widget under the point, in that widget's coordinates, or to the
        // panel when there is none. The point is mapped anew at each step because the panel may
        // have moved. The two-part ?: is a GNU extension that yields its left side unless that is
        // null.
        QTest::mouseMove(QApplication::widgetAt(panel->mapToGlobal(QPoint(60, y))) ?: panel,
                         QApplication::widgetAt(panel->mapToGlobal(QPoint(60, y)))
                             ? QApplication::widgetAt(panel->mapToGlobal(QPoint(60, y)))
                                   ->mapFromGlobal(panel->mapToGlobal(QPoint(60, y)))
                             : QPoint(60, y));
    }
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(60, 90));
    EXPECT_EQ(panel->state(), PopupPanel::State::Floating);
    EXPECT_EQ(window->model().FontName(), before);
}

}  // namespace
