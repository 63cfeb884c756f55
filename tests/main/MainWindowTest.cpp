/*
 * Checks the main window as a user meets it: starting texts, keys, menus, hints, the status bar,
 * the splitter, the font list and the toolbar's drop-down buttons. Synthetic key and mouse events
 * go to children found by name, and the outcome is read from widget texts, sizes and focus, or
 * from the messages that the fixture records in place of message boxes. Each fixture test gets its
 * own window, shown, active and resized to 639 by 488, and the splitter's starting height is
 * checked against that layout. The F2 tests count runs through the messages those runs leave.
 */
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "ColorButton.h"
#include "HelpViewer.h"
#include "Hint.h"
#include "MainWindowFixture.h"
#include "PanelSplitter.h"
#include "UStatusBar.h"

namespace {
constexpr auto kColoursMessage = "At least two colors are needed for fade";

class MainWindow : public MainWindowFixture {
  protected:
    // With one colour, each Colorize shows exactly one message: a counter of runs.
    void leaveOneColour() {
        // The buttons are counted anew on each turn, as RemoveColor changes them. Messages that
        // the removals caused are dropped afterwards, so a test starts counting at zero.
        while (colorButtons().size() > 1) {
            window->RemoveColor();
        }
        messages.clear();
    }
};

TEST_F(MainWindow, StartsWithTheDesignedTextsAndFocus) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vantrel"));
    auto* memInput = child<QPlainTextEdit>("memInput");
    EXPECT_EQ(memInput->toPlainText(), QStringLiteral("<Type your text here>\n"));
    EXPECT_EQ(QApplication::focusWidget(), memInput);
    EXPECT_EQ(child<QLabel>("pnlHTMLChars")->text(), QStringLiteral("0 Characters"));
    EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_F(MainWindow, F2RunsColorizeOnceFromEveryFocusAndWithModifiers) {
    leaveOneColour();
    auto* toolbar = child<QToolBar>("toolbarCommands");
    // The entries colourButton, btnBack and menu are not looked up like the others: the first is a
    // button from the colour list, the second is searched for inside the toolbar, and the third
    // has to be opened before it can take a key.
    struct Case {
        const char* focus;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"memInput", Qt::NoModifier},     {"memHTML", Qt::ShiftModifier},
        {"scbColorList", Qt::NoModifier}, {"colourButton", Qt::ControlModifier},
        {"btnBack", Qt::AltModifier},     {"menu", Qt::NoModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        messages.clear();
        QWidget* target = nullptr;
        if (QByteArray(c.focus) == "colourButton") {
            target = colorButtons().constFirst();
        } else if (QByteArray(c.focus) == "btnBack") {
            target = toolbar->findChild<QWidget*>(QStringLiteral("btnBack"));
        } else if (QByteArray(c.focus) == "menu") {
            auto* menu = child<QMenu>("pomOptions");
            menu->popup(window->mapToGlobal(QPoint(20, 20)));
            // Keys are sent only once the popup is really on the screen, since before that it
            // would not handle them as an open menu does.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            target = menu;
        } else {
            target = child<QWidget>(c.focus);
        }
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_F2, c.modifiers);
        // Comparing the whole list catches both faults: no run leaves it empty, and a key handled
        // by both the focused widget and the window leaves the message twice.
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(kColoursMessage)});
    }
}

TEST_F(MainWindow, F2FromTheFloatingToolbarRunsOnce) {
    leaveOneColour();
    auto* toolbar = child<QToolBar>("toolbarCommands");
    toolbar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);  // what floating does
    // Changing the window flags hides a widget in Qt, so the toolbar must be shown again before it
    // can take a key. It is then a window of its own, outside the main window's usual key
    // handling.
    toolbar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(toolbar));
    QTest::keyClick(toolbar, Qt::Key_F2);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(MainWindow, TheFloatingToolbarIsAWindowCaptionedCommands) {
    auto* toolbar = child<QToolBar>("toolbarCommands");
    // What Qt makes of the toolbar when its handle drags it off the dock: a bare tool window.
    toolbar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    toolbar->show();
    ASSERT_TRUE(toolbar->isFloating());
    // The drag ends with the release of the button.
    QTest::mouseRelease(toolbar, Qt::LeftButton, {}, QPoint(5, 5));
    // The new frame may come some time after the release, so the test waits up to two seconds. The
    // result is dropped because the checks below look at the same flag and report a timeout as a
    // failure.
    static_cast<void>(QTest::qWaitFor(
        [&] { return toolbar->windowFlags().testFlag(Qt::WindowTitleHint); }, 2'000));
    EXPECT_TRUE(toolbar->isFloating());
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_TRUE(toolbar->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(toolbar->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(toolbar->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(toolbar->windowTitle(), QStringLiteral("Commands"));
}

TEST_F(MainWindow, F1AsksForHelpWhateverTheModifiers) {
    const struct Case {
        const char* focus;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{"memInput", Qt::ControlModifier}, {"memHTML", Qt::NoModifier}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        QTest::keyClick(child<QWidget>(c.focus), Qt::Key_F1, c.modifiers);
        auto* topics = window->findChild<vantrel::HelpViewer*>();
        ASSERT_NE(topics, nullptr);
        EXPECT_TRUE(topics->isVisible());
        // Closed before the next case, so that a viewer left open by the first key press cannot
        // pass for one opened by the second.
        topics->close();
    }
}

TEST_F(MainWindow, MenuShowsColorizeBoldWithF2) {
    auto* menu = child<QMenu>("pomOptions");
    QAction* colorize = menu->defaultAction();
    ASSERT_NE(colorize, nullptr);
    EXPECT_EQ(colorize->text(), QStringLiteral("Colorize"));
    EXPECT_TRUE(colorize->font().bold());
    EXPECT_EQ(colorize->shortcut(), QKeySequence(Qt::Key_F2));
    QStringList captions;
    // Separators have no text to compare, so each becomes a dash; the one comparison below then
    // covers the captions, their order and the grouping.
    for (QAction* action : menu->actions()) {
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(captions,
              (QStringList{
                  QStringLiteral("Colorize"), QStringLiteral("-"),
                  QStringLiteral("&Open Text File..."), QStringLiteral("&Paste Coloured Text..."),
                  QStringLiteral("&Save Result..."), QStringLiteral("Save as &Web Page..."),
                  QStringLiteral("-"), QStringLiteral("&Gradients"), QStringLiteral("-"),
                  QStringLiteral("&Copy HTML Code"), QStringLiteral("Copy as &Formatted Text"),
                  QStringLiteral("Stay on &Top"), QStringLiteral("-"), QStringLiteral("&Help")}));
}

TEST_F(MainWindow, AltIAndAltHMoveTheFocus) {
    auto* memInput = child<QWidget>("memInput");
    auto* memHTML = child<QWidget>("memHTML");
    QTest::keyClick(window.get(), Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), memHTML);
    QTest::keyClick(window.get(), Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), memInput);
}

TEST_F(MainWindow, StatusBarArithmetic) {
    auto* bar = child<TUStatusBar>("stbMain");
    struct Case {
        int width;
    } cases[] = {{639}, {281}, {800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        bar->resize(c.width, bar->height());
        // The first panel gets what is left after 58 pixels and a width equal to the bar's height.
        // The three buttons follow at 3, 22 and 41 pixels from its end, 19 apart.
        const int panel0 = c.width - 58 - bar->height();
        EXPECT_EQ(bar->panel0Width(), panel0);
        EXPECT_EQ(child<QWidget>("spdDragCopy")->x(), panel0 + 3);
        EXPECT_EQ(child<QWidget>("spdCopy")->x(), panel0 + 22);
        EXPECT_EQ(child<QWidget>("spdStayOnTop")->x(), panel0 + 41);
    }
    // Fixed numbers beside the formula: 639 - 58 - 19 is 562, and the last button stands at 562 +
    // 41, which is 603.
    bar->resize(639, 19);
    EXPECT_EQ(bar->panel0Width(), 562);
    EXPECT_EQ(child<QWidget>("spdStayOnTop")->x(), 603);
}

TEST_F(MainWindow, HintsOfControlsAndMenuItems) {
    auto* bar = child<TUStatusBar>("stbMain");
    QTest::mouseMove(child<QWidget>("memInput"), QPoint(30, 10));
    EXPECT_EQ(bar->panelText(), QStringLiteral("Text you want to colorize."));
    QTest::mouseMove(colorButtons().constFirst(), QPoint(5, 5));
    EXPECT_EQ(bar->panelText(), QStringLiteral("List of Colors to use in colorize. Right-click "
                                               "for gradients, files and more commands."));
    QTest::mouseMove(child<QWidget>("spdCopy"), QPoint(5, 5));
    // spdCopy has no hint, so the text of the colour button before it must be cleared and not stay
    // behind.
    EXPECT_EQ(bar->panelText(), QString());

    // A message written by others stays until the hint changes.
    QTest::mouseMove(child<QWidget>("memHTML"), QPoint(30, 10));
    bar->setPanelText(QStringLiteral("HTML copied to Clipboard!"));
    // The pointer moves within the same control, so the hint does not change and the copied
    // message must survive.
    QTest::mouseMove(child<QWidget>("memHTML"), QPoint(40, 12));
    EXPECT_EQ(bar->panelText(), QStringLiteral("HTML copied to Clipboard!"));

    auto* menu = child<QMenu>("pomOptions");
    menu->popup(window->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Menu items are not widgets, so the pointer goes to the middle of the rectangle the menu
    // reserves for the action.
    QTest::mouseMove(menu, menu->actionGeometry(child<QAction>("mitCopyHTML")).center());
    EXPECT_EQ(bar->panelText(), QStringLiteral("Copies HTML Code to Clipboard."));
    QTest::mouseMove(menu, menu->actionGeometry(child<QAction>("mitColorize")).center());
    EXPECT_EQ(bar->panelText(), QString());
    menu->close();
}

TEST_F(MainWindow, SplitterKeepsBothPanesAtLeast60AndEscCancels) {
    auto* splitter = child<vantrel::PanelSplitter>("splHTMLPreview");
    auto* preview = child<QWidget>("pnlPreview");
    auto* html = child<QWidget>("pnlHTML");
    const QPoint grip(splitter->width() / 2, 1);

    QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
    QTest::mouseMove(splitter, grip - QPoint(0, 2000));
    ASSERT_NE(splitter->dragLine(), nullptr);
    EXPECT_TRUE(splitter->dragLine()->isVisible());
    // While the button is down only the drag line moves; the pane keeps its starting height of 109
    // although the pointer is far above the window.
    EXPECT_EQ(preview->height(), 109) << "the height changes only on release " << window->height()
                                      << " " << html->height() << " " << preview->minimumHeight();
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip - QPoint(0, 2000));
    // Lets the pending layout work run before the height is read.
    QApplication::processEvents();
    EXPECT_EQ(html->height(), 60);

    // The grip is given in the splitter's own coordinates, so it still hits after the splitter has
    // moved. This drag has no move event, only a release 2000 pixels lower, and the lower pane
    // must still stop at 60.
    QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip + QPoint(0, 2000));
    QApplication::processEvents();
    EXPECT_EQ(preview->height(), 60);

    QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
    QTest::mouseMove(splitter, grip - QPoint(0, 50));
    QTest::keyClick(splitter, Qt::Key_Escape);
    EXPECT_FALSE(splitter->dragLine()->isVisible());
    // The button comes up after Escape, 50 pixels above the grip. If the cancelled drag were still
    // applied, the preview would grow from 60 to 110, so an unchanged 60 shows that the release
    // was ignored.
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip - QPoint(0, 50));
    QApplication::processEvents();
    EXPECT_EQ(preview->height(), 60);
}

TEST_F(MainWindow, FontListHasDefaultOnceAndIsSortedWithoutCase) {
    auto* list = child<QListWidget>("ltbFonts");
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        names << list->item(i)->text();
    }
    EXPECT_EQ(names.count(QStringLiteral("Default")), 1);
    for (int i = 1; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        // Strictly less, so two neighbours that differ only in case fail as well as a wrong order.
        // Default is sorted in among the other names and has no place of its own.
        EXPECT_LT(QString::compare(names[i - 1], names[i], Qt::CaseInsensitive), 0);
    }
}

TEST(HelpFile, FolderOfTheExecutableKeepsTheRootSeparator) {
    struct Case {
        const char* executable;
        const char* help;
    } cases[] = {
        {"/usr/bin/vantrel", "/usr/bin/vtl.hlp"},
        {"/opt/vantrel/bin/vantrel", "/opt/vantrel/bin/vtl.hlp"},
        {"/vantrel", "//vtl.hlp"},
    };
    // The help path is the executable's folder, a slash and vtl.hlp. For /vantrel the folder is
    // the root, itself a slash, so the expected path starts with two. No window is needed, as the
    // function is called on the class.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executable);
        EXPECT_EQ(TfmMain::HelpFilePathFor(QString::fromLatin1(c.executable)),
                  QString::fromLatin1(c.help));
    }
}

// The file commands and Copy as Formatted Text can be seen: the toolbar's Files button, with
// its hint and drop-down mark, drops them down with their keys.
TEST_F(MainWindow, TheFilesButtonShowsTheFileCommands) {
    auto* files = child<QToolButton>("ebtFiles");
    EXPECT_TRUE(files->isVisible());
    EXPECT_EQ(files->parentWidget(), child<QToolBar>("toolbarCommands"));
    EXPECT_FALSE(vantrel::hintOf(files).isEmpty());
    // InstantPopup makes a plain click open the menu, so the button has no command of its own.
    EXPECT_EQ(files->popupMode(), QToolButton::InstantPopup);
    ASSERT_NE(files->menu(), nullptr);
    QStringList names;
    for (const QAction* action : files->menu()->actions()) {
        if (!action->isSeparator()) {
            names << action->objectName();
            EXPECT_FALSE(action->shortcut().isEmpty()) << action->objectName().toStdString();
            EXPECT_FALSE(action->statusTip().isEmpty()) << action->objectName().toStdString();
        }
    }
    // The names are compared in order and without separators, so a command added to the menu has
    // to be added here too.
    EXPECT_EQ(names, (QStringList{QStringLiteral("mitOpen"), QStringLiteral("mitPasteColored"),
                                  QStringLiteral("mitSave"), QStringLiteral("mitSaveWebPage"),
                                  QStringLiteral("mitCopyFormatted")}));
    // An entry does what its command does: before a pass there is nothing to save.
    files->menu()->actions().at(2)->trigger();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Nothing to save! Colorize first.")});
}

// The buttons that drop something down carry the drop-down mark, the Gradients button as the
// Output button does: drawn without its menu, it looks otherwise.
TEST_F(MainWindow, TheGradientsButtonCarriesADropDownMark) {
    auto* gradients = child<QToolButton>("ebtGradients");
    QMenu* menu = gradients->menu();
    ASSERT_NE(menu, nullptr);
    // Both pictures are taken of the same button in the same state, with only the menu taken away
    // between them, so a difference comes from the drop-down mark.
    const QImage marked = gradients->grab().toImage();
    gradients->setMenu(nullptr);
    const QImage plain = gradients->grab().toImage();
    // A tool button does not own its menu, so taking it away did not delete it, and the same
    // pointer can be set again.
    gradients->setMenu(menu);
    EXPECT_NE(marked, plain) << "the button looks the same with its menu as without";
}

}  // namespace
