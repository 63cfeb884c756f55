/*
 * Checks where a panel goes for a given button, panel size and screen: under the button, above it
 * when the bottom is too near, and moved left at the right edge.
 */
#include <gtest/gtest.h>

#include "PopupPlacement.h"

TEST(PopupPlacement, UnderAboveAndPushedLeft) {
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        const char* what;
        QRect button;
        QSize panel;
        QPoint expected;
    };
    // A panel 130 high under a button at y = 869 ends at 869 + 25 + 130 = 1024 and just fits; at
    // 870 it goes above, to 870 - 130 = 740.
    const Case cases[] = {
        {"room below and right: under the button", {100, 100, 32, 25}, {160, 130}, {100, 125}},
        {"exactly fits the bottom", {100, 869, 32, 25}, {160, 130}, {100, 894}},
        {"one pixel too low: above", {100, 870, 32, 25}, {160, 130}, {100, 740}},
        {"exactly fits the right edge", {1120, 100, 32, 25}, {160, 130}, {1120, 125}},
        {"past the right edge: moved left", {1240, 100, 32, 25}, {160, 130}, {1120, 125}},
        {"bottom-right corner: above and left", {1240, 990, 32, 25}, {160, 130}, {1120, 860}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vantrel::PopupPlacement::place(c.button, c.panel, screen), c.expected);
    }
}

TEST(PopupPlacement, ScreenNotAtOrigin) {
    // A second monitor to the right of the first.
    const QRect screen(1280, 0, 1024, 768);
    // The screen ends at x = 2304, so the panel moves left to 2304 - 132 = 2172.
    EXPECT_EQ(vantrel::PopupPlacement::place({2280, 10, 32, 25}, {132, 102}, screen),
              QPoint(2172, 35));
}
