/*
 * Switches a window's stay-on-top flag and checks both the widget's answer and the flag on its
 * native window. One test switches a window that is already shown, another sets the flag before
 * there is a native window, and the last compares the two pin pictures.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "StayOnTop.h"

namespace StayOnTop = vantrel::StayOnTop;

namespace {

TEST(StayOnTop, SwitchesOnExistingWindowKeepingItAndItsGeometry) {
    QWidget window;
    window.setGeometry(120, 140, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The handle, id and geometry are taken before the first switch, so each round is compared
    // with the original window and not with the round before.
    QWindow* handle = window.windowHandle();
    const WId id = window.winId();
    const QRect geometry = window.geometry();

    for (bool on : {true, false, true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        StayOnTop::apply(&window, on);
        QCoreApplication::processEvents();
        EXPECT_EQ(StayOnTop::isOn(&window), on);
        EXPECT_EQ(handle->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_EQ(window.windowHandle(), handle);
        EXPECT_EQ(window.winId(), id) << "the native window must not be re-created";
        EXPECT_EQ(window.geometry(), geometry);
        EXPECT_TRUE(window.isVisible());
    }
}

TEST(StayOnTop, BeforeTheWindowExistsTheFlagWaitsForIt) {
    QWidget window;
    // There is no native window yet, so the setting has to be kept until show() creates one.
    StayOnTop::apply(&window, true);
    EXPECT_TRUE(StayOnTop::isOn(&window));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(StayOnTop, PinPicturesDifferAndLoad) {
    const QImage off = StayOnTop::pinPicture(false).pixmap(16, 16).toImage();
    const QImage on = StayOnTop::pinPicture(true).pixmap(16, 16).toImage();
    // Both must have loaded before they are compared, since a missing picture would also differ
    // from a loaded one.
    ASSERT_FALSE(off.isNull());
    ASSERT_FALSE(on.isNull());
    EXPECT_NE(off, on);
}

}  // namespace
