// The preview draws emoji from the colour emoji font: a text face's fallback with a one-colour
// 😀 must not come first, or the face shows in its fade colour alone.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "ColorTextView.h"
#include "EmojiText.h"

using vantrel::ColorTextView;

namespace {

// A pixel no shade of pure red on white can be: a yellow one, as the face of 😀 has.
bool Yellow(QRgb pixel) {
    return qRed(pixel) > 180 && qGreen(pixel) > 140 && qBlue(pixel) < 110;
}

TEST(ColorTextView, EmojiDrawInTheirOwnColoursAndLettersInTheirFadeColour) {
    ASSERT_FALSE(vantrel::ColorEmojiFamily().isEmpty())
        << "fonts-noto-color-emoji is one of the build's packages";
    const struct Case {
        const char* name;
        QString text;
        bool yellow;  // the drawing holds yellow
    } cases[] = {
        {"a face", QStringLiteral("\U0001F600"), true},
        {"a face with the emoji selector", QStringLiteral("\u263A\uFE0F"), true},
        {"letters", QStringLiteral("AHM"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColorTextView view;
        view.resize(300, 150);
        view.setFace(QStringLiteral("Arial"));  // DejaVu Sans comes in for what it lacks
        view.setPointSize(48);
        view.setText(c.text);
        view.setColorRuns({{0, 0xFF0000}});
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        const QImage shown = view.viewport()->grab().toImage();
        bool yellow = false;
        bool red = false;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                yellow = yellow || Yellow(pixel);
                red = red || (qRed(pixel) > 200 && qGreen(pixel) < 40 && qBlue(pixel) < 40);
            }
        }
        EXPECT_EQ(yellow, c.yellow);
        EXPECT_EQ(red, !c.yellow) << "letters show their fade colour, emoji their own";
    }
}

TEST(ColorTextView, EmojiUnitsCoverWholeSequences) {
    // A family joined by zero-width joiners, a flag, a keycap, and letters between.
    const QString text = QStringLiteral(
        "a\U0001F468\u200D\U0001F469\u200D\U0001F467b"
        "\U0001F1E9\U0001F1EA1\uFE0F\u20E3c");
    const std::vector<bool> emoji = vantrel::EmojiUnits(text);
    QString marks;
    for (const bool e : emoji) {
        marks += e ? u'E' : u'.';
    }
    EXPECT_EQ(marks, QStringLiteral(".EEEEEEEE.EEEEEEE."));
}

}  // namespace
