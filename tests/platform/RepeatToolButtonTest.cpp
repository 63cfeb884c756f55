#include <gtest/gtest.h>

#include <QDialog>
#include <QSignalSpy>
#include <QTest>

#include "RepeatToolButton.h"

using vantrel::RepeatToolButton;

TEST(RepeatToolButton, FiresOnPressThenAfterDelayAndIntervalWhilePointerIsOver) {
    QWidget host;
    host.resize(200, 100);
    auto* button = new RepeatToolButton(&host);
    button->setGeometry(10, 10, 45, 28);
    host.show();
    QSignalSpy clicks(button, &RepeatToolButton::repeatClicked);
    QTimer& timer = button->repeatTimer();

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(clicks.count(), 1) << "the click fires on the press";
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), RepeatToolButton::RepeatDelay);

    button->repeatTick();  // the 400 ms delay has passed
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(timer.interval(), RepeatToolButton::RepeatInterval);
    button->repeatTick();
    EXPECT_EQ(clicks.count(), 3);

    QTest::mouseMove(button, QPoint(150, 60));  // pointer off the button: pause
    button->repeatTick();
    button->repeatTick();
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_TRUE(timer.isActive());

    QTest::mouseMove(button, QPoint(20, 10));  // back over it: resume
    button->repeatTick();
    EXPECT_EQ(clicks.count(), 4);

    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(clicks.count(), 4) << "nothing fires on release";
    EXPECT_FALSE(timer.isActive());
    button->repeatTick();
    EXPECT_EQ(clicks.count(), 4);
}

TEST(RepeatToolButton, OtherButtonsDoNotRepeat) {
    RepeatToolButton button;
    button.resize(45, 28);
    button.show();
    QSignalSpy clicks(&button, &RepeatToolButton::repeatClicked);
    QTest::mousePress(&button, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(button.repeatTimer().isActive());
}

// Paused (while the work a click started runs), a held button fires nothing; resumed, it goes on
// where it was: the first repetition still the delay after the press, then every interval.
TEST(RepeatToolButton, APauseHoldsTheRepetitionWithoutEndingIt) {
    QWidget host;
    host.resize(200, 100);
    auto* button = new RepeatToolButton(&host);
    button->setGeometry(10, 10, 45, 28);
    host.show();
    QSignalSpy clicks(button, &RepeatToolButton::repeatClicked);
    QTimer& timer = button->repeatTimer();
    QObject::connect(button, &RepeatToolButton::repeatClicked, button, [&] {
        button->pauseRepeating();
        QTest::qWait(30);  // the work of one click
        button->resumeRepeating();
    });

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_TRUE(timer.isActive()) << "the hold goes on after the click's work";
    EXPECT_LE(timer.interval(), RepeatToolButton::RepeatDelay);
    EXPECT_GE(timer.interval(), RepeatToolButton::RepeatDelay - 200);

    button->pauseRepeating();
    button->repeatTick();  // a tick that was already due
    EXPECT_EQ(clicks.count(), 1) << "nothing fires while paused";
    button->resumeRepeating();

    // Held for a while: it repeats at every interval, each click's work done in between.
    QTest::qWait(900);
    EXPECT_GE(clicks.count(), 3) << "the hold went on after each click's work";
    EXPECT_EQ(timer.interval(), RepeatToolButton::RepeatInterval);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(timer.isActive());
    button->resumeRepeating();
    EXPECT_FALSE(timer.isActive()) << "a resume after the release starts nothing";
}

// A dialog that opens while the button is held takes the release, so the hold ends there
// instead of firing on behind the dialog.
TEST(RepeatToolButton, ADialogEndsTheHold) {
    QWidget host;
    host.resize(200, 100);
    auto* button = new RepeatToolButton(&host);
    button->setGeometry(10, 10, 45, 28);
    host.show();
    QSignalSpy clicks(button, &RepeatToolButton::repeatClicked);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
    QDialog dialog(&host);
    dialog.setModal(true);
    dialog.show();
    button->repeatTick();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(button->repeatTimer().isActive());
    EXPECT_FALSE(button->isDown());
}
