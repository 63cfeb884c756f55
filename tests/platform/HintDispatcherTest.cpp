/*
 * Checks how the hint for a widget is found and when a change of hint is told. The search goes
 * from the widget up through its parents and stops at the first hint; moving the mouse over a
 * window makes that hint the current one.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "Hint.h"
#include "HintDispatcher.h"

using vantrel::HintDispatcher;

TEST(HintDispatcher, UsesTheNearestHintAndTheLongFormAfterABar) {
    QWidget outer;
    QWidget middle(&outer);
    QLabel inner(&middle);
    EXPECT_EQ(HintDispatcher::hintFor(&inner), QString());
    vantrel::setHint(&outer, QStringLiteral("outer"));
    EXPECT_EQ(HintDispatcher::hintFor(&inner), QStringLiteral("outer"));
    vantrel::setHint(&middle, QStringLiteral("short|long"));
    // The middle widget is nearer than the outer one, so its hint wins, and only the part after
    // the bar is used.
    EXPECT_EQ(HintDispatcher::hintFor(&inner), QStringLiteral("long"));
}

TEST(HintDispatcher, ReportsOnlyChangesAndSwallowsToolTips) {
    // Never told of the window below, it has to pick up the events by itself.
    HintDispatcher hints;
    QSignalSpy changes(&hints, &HintDispatcher::hintChanged);
    QWidget window;
    window.resize(200, 100);
    auto* layout = new QVBoxLayout(&window);
    auto* a = new QLabel(QStringLiteral("a"));
    auto* b = new QLabel(QStringLiteral("b"));
    layout->addWidget(a);
    layout->addWidget(b);
    vantrel::setHint(a, QStringLiteral("hint A"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseMove(a, QPoint(2, 2));
    QTest::mouseMove(a, QPoint(4, 4));
    EXPECT_EQ(hints.currentHint(), QStringLiteral("hint A"));
    EXPECT_EQ(changes.count(), 1);
    QTest::mouseMove(b, QPoint(2, 2));
    // Neither b nor the window has a hint, so the current one becomes empty, which counts as the
    // second change.
    EXPECT_EQ(hints.currentHint(), QString());
    EXPECT_EQ(changes.count(), 2);

    a->setToolTip(QStringLiteral("tip"));
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), a->mapToGlobal(QPoint(1, 1)));
    EXPECT_TRUE(QApplication::sendEvent(a, &tip)) << "tool tips are taken away";
}
