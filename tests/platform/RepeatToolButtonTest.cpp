#include <gtest/gtest.h>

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
