// The colour list lifted from a fade's colours gives the fade back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FadePipeline.h"
#include "GradientLift.h"
#include "ReadColoredText.h"

using namespace vantrel;

namespace {

// Turns hex texts such as "FF8800", written without a leading #, into colours in the same order.
std::vector<ColorValue> Hexes(std::initializer_list<const char*> texts) {
    std::vector<ColorValue> colors;
    for (const char* text : texts) {
        colors.push_back(HexToColor(text));
    }
    return colors;
}

// Each position's colour of a fade, as its colour list shows them.
std::vector<ColorValue> FadeColors(const std::string& text, const std::vector<ColorValue>& list,
                                   OutputFormat shownIn = OutputFormat::Font) {
    // The colour list is itself an output format; colorsOf names the format whose colours it
    // shows.
    FormatOptions format;
    format.format = OutputFormat::ColorList;
    format.colorsOf = shownIn;
    const std::string lines = FormatFadeToString(text, list, FadeOptions{}, format);
    std::vector<ColorValue> colors;
    // Each entry is six hex digits and a line end, seven bytes in all, so the second colour is
    // read from byte 7. A last piece shorter than seven bytes is left out.
    for (std::size_t at = 0; at + 7 <= lines.size(); at += 7) {
        colors.push_back(HexToColor(lines.substr(at, 6)));
    }
    return colors;
}

// Repeats the alphabet up to the wanted length: 28 gives a to z and then "ab". There are no blanks
// or line breaks in it.
std::string TextOf(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; text.size() < length; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

}  // namespace

// Each list is faded over a short, a middling and a long text, written as HTML, read back and
// lifted. The result is judged twice: by the distance the lift reports itself, and by fading the
// lifted list again and comparing position by position.
TEST(GradientLift, OwnOutputOfTwoToEightColoursGivesItsListBack) {
    const std::vector<ColorValue> lists[] = {
        Hexes({"FF0000", "0000FF"}),
        Hexes({"FF8800", "00FFAA", "220044"}),
        Hexes({"000000", "FFFFFF", "000000", "FFFFFF"}),
        Hexes({"FF0000", "FFFF00", "00FF00", "00FFFF", "0000FF"}),
        Hexes({"123456", "ABCDEF", "FEDCBA", "654321", "0F0F0F", "F0F0F0"}),
        Hexes({"FF0000", "FF7F00", "FFFF00", "00FF00", "0000FF", "4B0082", "9400D3", "FFFFFF"}),
    };
    for (const std::vector<ColorValue>& list : lists) {
        for (const std::size_t length : {std::size_t{16}, std::size_t{61}, std::size_t{200}}) {
            SCOPED_TRACE(std::to_string(list.size()) + " colours over " + std::to_string(length));
            // Written as the HTML it is pasted as, then read back.
            FormatOptions format;
            format.format = OutputFormat::Span;
            const std::string html =
                FormatFadeToString(TextOf(length), list, FadeOptions{}, format);
            const ColoredText read = ReadColoredText(html, InputFormat::Auto);
            // At most 16 colours may be used, twice the longest list here, so the limit is not
            // what keeps the result short.
            const LiftedGradient lifted =
                LiftGradient(PositionColors(read, TextMode::Characters), 16);
            EXPECT_LE(lifted.worst, kLiftTolerance);
            EXPECT_LE(lifted.colors.size(), list.size());
            // A shorter list that stays within the tolerance is accepted too, so the exact colours
            // are compared only when the counts agree.
            if (lifted.colors.size() == list.size()) {
                EXPECT_EQ(lifted.colors, list);
            }
            // Whatever list it found, its own fade gives the read colours within the tolerance.
            const std::vector<ColorValue> wanted = FadeColors(TextOf(length), list);
            const std::vector<ColorValue> got = FadeColors(TextOf(length), lifted.colors);
            // The loop below indexes both lists, so a difference in length has to stop the test
            // here.
            ASSERT_EQ(got.size(), wanted.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_LE(OkLabDistance(got[i], wanted[i]), kLiftTolerance) << "position " << i;
            }
        }
    }
}

TEST(GradientLift, ColoursNoFadeGivesComeAsCloseAsTheMostColoursAllow) {
    // Alternating colours: no even fade of four colours gives them.
    std::vector<OptionalColor> colors;
    for (int i = 0; i < 40; ++i) {
        colors.push_back(i % 2 == 0 ? PackColor(255, 0, 0) : PackColor(0, 0, 255));
    }
    // With no fitting fade the lift still returns between two and four colours, and the poor fit
    // shows in worst being above the tolerance. A caller has to look at worst, not at whether the
    // list is empty.
    const LiftedGradient lifted = LiftGradient(colors, 4);
    EXPECT_GT(lifted.worst, kLiftTolerance);
    EXPECT_LE(lifted.colors.size(), 4u);
    EXPECT_GE(lifted.colors.size(), 2u);
}

TEST(GradientLift, PositionsWithoutColourAreLeftOutOrSkipped) {
    // Five positions, none with a colour, give an empty list.
    EXPECT_TRUE(LiftGradient(std::vector<OptionalColor>(5), 16).colors.empty());
    // A fade that skipped whitespace: its blanks have no colour and took no fade step.
    FormatOptions format;
    format.format = OutputFormat::Bbcode;
    format.skipWhitespace = true;
    const std::vector<ColorValue> list = Hexes({"00FF00", "FF00FF", "000080"});
    const std::string text = "some words with blanks between them";
    const ColoredText read =
        ReadColoredText(FormatFadeToString(text, list, FadeOptions{}, format), InputFormat::Bbcode);
    const LiftedGradient lifted = LiftGradient(PositionColors(read, TextMode::Characters), 16);
    EXPECT_EQ(lifted.colors, list);
    EXPECT_FALSE(lifted.countsUncolored);
    // The text has 35 characters, 5 of them blanks, so 30 positions took part in the fade. Had the
    // blanks been counted, the steps would not line up with the colours.
    EXPECT_EQ(lifted.positions, 30u);
}
