/*
 * Checks the colour button and the palette it drops down, partly by plain calls and partly by
 * sending clicks and keys to the widgets. A colour chosen in the palette ends up as the button's
 * colour, and a spy on colorChanged shows whether the button told of it. Cells are numbered down
 * one column and then the next, so the tests turn a column and row into an index with Rows.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "ColorButton.h"
#include "ColorPalette.h"

using vantrel::ColorButton;
using vantrel::ColorPalette;

TEST(ColorButton, NewButtonIsBlackWithWhiteCustomColours) {
    ColorButton button;
    EXPECT_EQ(button.color(), QColor(0, 0, 0));
    EXPECT_EQ(button.size(), QSize(45, 22));
    for (const QColor& custom : button.customColors()) {
        EXPECT_EQ(custom, QColor(Qt::white));
    }
}

TEST(ColorButton, RaisesColorChangedOnlyOnRealChange) {
    ColorButton button;
    QSignalSpy changes(&button, &ColorButton::colorChanged);
    // Black is what a new button holds already, so this call has nothing to tell.
    button.setColor(Qt::black);
    EXPECT_EQ(changes.count(), 0);
    button.setColor(QColor(255, 0, 0));
    EXPECT_EQ(changes.count(), 1);
    button.setColor(QColor(255, 0, 0));
    EXPECT_EQ(changes.count(), 1);
}

TEST(ColorPalette, GridHoldsTheColoursColumnByColumn) {
    const auto& grid = ColorPalette::gridColors();
    ColorPalette palette(Qt::black, nullptr);
    struct Case {
        int column, row;
        QColor color;
    } cases[] = {
        {0, 0, QColor(255, 255, 255)}, {0, 4, QColor(191, 215, 191)}, {1, 0, QColor(0, 0, 0)},
        {1, 4, QColor(159, 191, 239)}, {2, 1, QColor(255, 255, 0)},   {3, 4, QColor(159, 159, 159)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << c.row);
        const int index = c.column * ColorPalette::Rows + c.row;
        EXPECT_EQ(grid[std::size_t(index)], c.color);
        const QRect cell = palette.cellRect(index);
        EXPECT_EQ(cell.size(), QSize(18, 18));
        // The top cell of the same column gives the left edge and the cell of that row in column 0
        // the top edge, so margins and gaps need no numbers here.
        EXPECT_EQ(cell.left(), palette.cellRect(c.column * ColorPalette::Rows).left());
        EXPECT_EQ(cell.top(), palette.cellRect(c.row).top());
    }
}

TEST(ColorPalette, OtherSwatchShowsACurrentColourThatIsNotInTheGrid) {
    ColorPalette outside(QColor(1, 2, 3), nullptr);
    EXPECT_EQ(outside.otherColor(), QColor(1, 2, 3));
    EXPECT_EQ(outside.highlighted(), ColorPalette::OtherIndex);
    ColorPalette inside(QColor(255, 0, 0), nullptr);
    EXPECT_NE(inside.otherColor(), QColor(255, 0, 0));
    // Red stands in column 0, row 1, so the highlight is its grid index, 0 * Rows + 1.
    EXPECT_EQ(inside.highlighted(), 1);
}

TEST(ColorPalette, ChoosingTheCurrentColourRaisesNothing) {
    ColorButton button;
    button.setColor(QColor(0, 255, 0));
    button.show();
    QSignalSpy changes(&button, &ColorButton::colorChanged);
    ColorPalette* palette = button.dropDown();
    ASSERT_NE(palette, nullptr);
    // Cell 2 has to be the green the button holds; with another colour there the count would be 1.
    QTest::mouseClick(palette, Qt::LeftButton, {}, palette->cellRect(2).center());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(button.color(), QColor(0, 255, 0));
}

TEST(ColorPalette, KeysMoveTheHighlightEnterChoosesEscapeCancels) {
    ColorButton button;  // black: column 1, row 0
    button.show();
    QSignalSpy changes(&button, &ColorButton::colorChanged);

    // A QPointer turns null when its palette is destroyed, so the deletion can be seen without a
    // dangling pointer.
    QPointer<ColorPalette> palette = button.dropDown();
    QTest::keyClick(palette, Qt::Key_Escape);
    // The test runs no event loop here, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(palette.isNull());
    EXPECT_EQ(changes.count(), 0);

    palette = button.dropDown();
    QTest::keyClick(palette, Qt::Key_Right);  // column 2, row 0: (191,191,191)
    QTest::keyClick(palette, Qt::Key_Down);   // row 1: (255,255,0)
    EXPECT_EQ(palette->highlighted(), 2 * ColorPalette::Rows + 1);
    QTest::keyClick(palette, Qt::Key_Return);
    EXPECT_EQ(button.color(), QColor(255, 255, 0));
    EXPECT_EQ(changes.count(), 1);
}

TEST(ColorPalette, OpensBelowOrAboveWhenThereIsNoRoom) {
    const QRect screen(0, 0, 800, 600);
    const QSize size(90, 130);
    struct Case {
        QRect anchor;
        QPoint expected;
    } cases[] = {
        {QRect(100, 100, 45, 22), QPoint(100, 122)},  // room below
        {QRect(100, 560, 45, 22), QPoint(100, 430)},  // no room below: above
        {QRect(780, 100, 45, 22), QPoint(710, 122)},  // kept on the screen sideways
    };
    // Below is 100 + 22 = 122. An anchor at 560 would need 582 + 130 = 712, more than 600, so the
    // palette goes to 560 - 130 = 430. Sideways 780 + 90 passes 800, which leaves 800 - 90 = 710.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor top " << c.anchor.top());
        EXPECT_EQ(ColorPalette::placement(c.anchor, size, screen), c.expected);
    }
}
