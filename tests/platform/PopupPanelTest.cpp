// Real pop-up windows: mouse events go through the window system layer, so a press outside the
// panel is routed by Qt's own popup handling, as in the running program.
#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

#include "PopupButton.h"
#include "PopupPanel.h"

using vantrel::PopupButton;
using vantrel::PopupPanel;

namespace {

// Each test starts with a fresh window holding two popup buttons, each wired to its own panel.
// Only the window is owned here, through the unique_ptr. The buttons and panels are handed the
// window as parent, and the tests use them through plain pointers that they never delete.
class PopupPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->setGeometry(100, 100, 400, 300);
        fontButton = new PopupButton(window.get());
        fontButton->setGeometry(10, 10, 32, 25);
        sizeButton = new PopupButton(window.get());
        sizeButton->setGeometry(50, 10, 32, 25);
        fonts = new PopupPanel(QStringLiteral("Font Names"), QSize(160, 120), window.get());
        sizes = new PopupPanel(QStringLiteral("Font Sizes"), QSize(132, 92), window.get());
        // Gives the fonts panel something to show; the sizes panel stays empty so that the focus
        // test can fill it with controls of its own.
        new QLabel(QStringLiteral("x"), fonts->contents());
        fontButton->setPopupPanel(fonts);
        sizeButton->setPopupPanel(sizes);
        window->show();
        // Active before any test starts: a late activation would move the focus afterwards.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Press and release come as a pair, then the event loop runs once so that queued work is done
    // before the caller checks anything. Left at its default, pos is a null point, which QTest
    // takes as the middle of the widget; a test that wants an empty spot of the window must name
    // one.
    void pressOn(QWidget* widget, QPoint pos = {}) {
        QTest::mousePress(widget, Qt::LeftButton, {}, pos);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    PopupButton* fontButton = nullptr;
    PopupButton* sizeButton = nullptr;
    PopupPanel* fonts = nullptr;
    PopupPanel* sizes = nullptr;
};

TEST_F(PopupPanelTest, PressDropsPanelUnderPressedButtonWithGripBar) {
    EXPECT_FALSE(fonts->isVisible());
    pressOn(fontButton);
    ASSERT_EQ(fonts->state(), PopupPanel::State::Dropped);
    EXPECT_TRUE(fonts->isVisible());
    EXPECT_TRUE(fontButton->isDown());
    // The panel's top left corner meets the button's bottom left one: with the button at (10, 10)
    // and 25 high, that is (10, 35) in the window.
    EXPECT_EQ(fonts->pos(), fontButton->mapToGlobal(QPoint(0, fontButton->height())));
    // The panel was built for contents of 160 by 120. The grip bar adds 10 pixels on top, so the
    // whole is 130 high and the contents start at y = 10.
    EXPECT_EQ(fonts->size(), QSize(160, 130));
    EXPECT_EQ(fonts->contents()->geometry(), QRect(0, 10, 160, 120));
}

TEST_F(PopupPanelTest, PressOutsideClosesAndReleasesButton) {
    pressOn(fontButton);
    ASSERT_TRUE(fonts->isVisible());
    // This point is inside the 400 by 300 window but clear of both buttons and of the dropped
    // panel, which ends near (170, 165) in the window.
    pressOn(window.get(), QPoint(350, 250));
    EXPECT_EQ(fonts->state(), PopupPanel::State::Hidden);
    EXPECT_FALSE(fonts->isVisible());
    EXPECT_FALSE(fontButton->isDown());
}

TEST_F(PopupPanelTest, PressOnOwnButtonClosesWithoutDroppingAgain) {
    pressOn(fontButton);
    ASSERT_TRUE(fonts->isVisible());
    // The second press is outside the popup and on its button at once. It must count as the
    // closing press only, or the panel would drop again straight away.
    pressOn(fontButton);
    EXPECT_EQ(fonts->state(), PopupPanel::State::Hidden);
    EXPECT_FALSE(fontButton->isDown());
}

TEST_F(PopupPanelTest, PointerOntoAnotherPopupButtonSwapsPanels) {
    pressOn(fontButton);
    ASSERT_TRUE(fonts->isVisible());
    // With no button held the move still reaches the open popup, which watches for this.
    QTest::mouseMove(fonts->windowHandle(),
                     fonts->mapFromGlobal(sizeButton->mapToGlobal(QPoint(16, 12))));
    QCoreApplication::processEvents();
    // The swap has to change both pairs: one panel hides as the other drops, and the down look
    // passes from the first button to the second.
    EXPECT_EQ(fonts->state(), PopupPanel::State::Hidden);
    EXPECT_EQ(sizes->state(), PopupPanel::State::Dropped);
    EXPECT_FALSE(fontButton->isDown());
    EXPECT_TRUE(sizeButton->isDown());
}

TEST_F(PopupPanelTest, DroppedPanelFocusesItsFirstControl) {
    // The label comes first among the children but takes no focus by default, so the first control
    // that can hold it is the line edit after it.
    new QLabel(QStringLiteral("&Size"), sizes->contents());
    auto* first = new QLineEdit(sizes->contents());
    auto* second = new QLineEdit(sizes->contents());
    second->move(0, 30);
    pressOn(sizeButton);
    ASSERT_EQ(sizes->state(), PopupPanel::State::Dropped);
    EXPECT_EQ(sizes->focusWidget(), first);
    // keyClicks sends the keys to the field it is given, so this shows that the field takes
    // typing; where the focus went is settled by the check before it.
    QTest::keyClicks(first, QStringLiteral("+3"));
    EXPECT_EQ(first->text(), QStringLiteral("+3"));
}

TEST_F(PopupPanelTest, ProgramCanCloseIt) {
    pressOn(fontButton);
    // No mouse event is involved here, so closing from code has to release the button by itself.
    fonts->closePanel();
    EXPECT_FALSE(fonts->isVisible());
    EXPECT_FALSE(fontButton->isDown());
}

TEST_F(PopupPanelTest, GripDragTearsOffOnlyPastTenPixels) {
    pressOn(fontButton);
    QWindow* popup = fonts->windowHandle();
    // Inside the grip bar, which covers y from 0 to 9. The moves below are measured from here: 10
    // pixels down keeps the panel dropped, 11 tears it off.
    const QPoint start(60, 5);
    QTest::mousePress(popup, Qt::LeftButton, {}, start);
    QTest::mouseMove(popup, start + QPoint(0, 10));
    EXPECT_EQ(fonts->state(), PopupPanel::State::Dropped) << "10 pixels is not yet a tear-off";
    QTest::mouseMove(popup, start + QPoint(0, 11));
    ASSERT_EQ(fonts->state(), PopupPanel::State::Floating);
    // The handle is asked for again because the tear-off changes the window's type, which may
    // replace the native window that popup points to.
    QTest::mouseRelease(fonts->windowHandle(), Qt::LeftButton, {}, QPoint(60, 6));
    QCoreApplication::processEvents();

    EXPECT_TRUE(fonts->isVisible());
    EXPECT_EQ(fonts->windowTitle(), QStringLiteral("Font Names"));
    const Qt::WindowFlags flags = fonts->windowFlags();
    // Window types share bits, and Qt::Tool includes those of Qt::Popup, so the type is masked out
    // and compared whole instead of tested as a flag.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(fonts->height(), 120) << "no grip bar on a floating panel";
    // Wide enough for a title bar to show "Font Names" whole beside an icon and three buttons,
    // the controls in the middle.
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(fonts->width(),
              QFontMetrics(bold).horizontalAdvance(QStringLiteral("Font Names")) + 120);
    // A title bar wider than the contents leaves equal room on both sides: a panel 220 wide would
    // put the 160 wide contents at x = 30. With no grip bar they start at y = 0.
    EXPECT_EQ(fonts->contents()->pos(), QPoint((fonts->width() - 160) / 2, 0));
    EXPECT_EQ(fonts->contents()->size(), QSize(160, 120));
    EXPECT_FALSE(fontButton->isDown());

    // Working in the main window leaves it floating.
    pressOn(window.get(), QPoint(350, 250));
    EXPECT_EQ(fonts->state(), PopupPanel::State::Floating);
    EXPECT_TRUE(fonts->isVisible());

    // The button closes the floating window and drops the panel down again.
    pressOn(fontButton);
    // One press takes the panel from floating to dropped. The popup type, the grip bar and the
    // original width of 160 all have to come back with it.
    EXPECT_EQ(fonts->state(), PopupPanel::State::Dropped);
    EXPECT_EQ(fonts->windowFlags() & Qt::WindowType_Mask, Qt::Popup);
    EXPECT_EQ(fonts->size(), QSize(160, 130));
    EXPECT_TRUE(fontButton->isDown());
}

TEST_F(PopupPanelTest, ClosingTheFloatingWindowHidesIt) {
    pressOn(fontButton);
    QWindow* popup = fonts->windowHandle();
    QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(60, 5));
    // 30 pixels sideways: the tear-off distance counts across as well as down.
    QTest::mouseMove(popup, QPoint(90, 5));
    QTest::mouseRelease(fonts->windowHandle(), Qt::LeftButton, {}, QPoint(60, 5));
    ASSERT_EQ(fonts->state(), PopupPanel::State::Floating);
    // The state must follow the close, not just the visibility, so that the next press on the
    // button drops the panel as usual.
    fonts->close();  // the close box
    EXPECT_EQ(fonts->state(), PopupPanel::State::Hidden);
    EXPECT_FALSE(fonts->isVisible());
    pressOn(fontButton);
    EXPECT_EQ(fonts->state(), PopupPanel::State::Dropped);
}

TEST_F(PopupPanelTest, PressOutsideTheGripDoesNotTearOff) {
    pressOn(fontButton);
    QWindow* popup = fonts->windowHandle();
    QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(60, 12));  // just below the grip
    // 48 pixels is far past the tear-off distance, so it is only the starting point below the grip
    // that keeps the panel dropped.
    QTest::mouseMove(popup, QPoint(60, 60));
    QTest::mouseRelease(popup, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(fonts->state(), PopupPanel::State::Dropped);
}

}  // namespace
