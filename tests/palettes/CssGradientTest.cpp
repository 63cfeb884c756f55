/*
 * Exercises the reader that pulls a list of colours out of CSS gradient text. Table rows go
 * through ReadCssGradient, whose result carries colours or an error: accepted rows compare the
 * colours as hex texts, refused rows compare the whole message and expect no colours. The last
 * test takes its expected values from Qt's table of colour names instead of a written list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QColor>
#include <QStringList>

#include "CssGradient.h"
#include "HexTexts.h"

namespace vantrel {
namespace {

// What style sheets and gradient generators give people to copy.
TEST(CssGradient, ReadsTheStopsColours) {
    struct Case {
        const char* text;
        // Expected colours in stop order, as six upper-case hex digits without alpha.
        std::vector<std::string> colors;
    };
    // Alpha is dropped, so #abcd reads as AABBCC. Channel numbers are clamped and halves round up:
    // rgb(300, -20, 127.5) gives FF, 00 and 80. Hues are converted to degrees and wrapped, so
    // 0.5turn is 180 (00FFFF) and -90 is 270 (8000FF). A part that holds only a position, such as
    // 30% or the calc(...), adds no colour, nor does a leading direction, angle or colour space. A
    // colour with two positions still counts once.
    const Case cases[] = {
        {"linear-gradient(#f00, #00f)", {"FF0000", "0000FF"}},
        {"background: linear-gradient(90deg, #ff8a00 0%, #e52e71 100%);", {"FF8A00", "E52E71"}},
        {"linear-gradient(to right, rgb(255, 0, 0), rgba(0, 0, 255, 0.5))", {"FF0000", "0000FF"}},
        {"linear-gradient(to bottom right, rgb(10 20 30), rgb(40 50 60 / 50%))",
         {"0A141E", "28323C"}},
        {"LINEAR-GRADIENT(0.25turn, #3f87a6, #ebf8e1, #f69d3c)", {"3F87A6", "EBF8E1", "F69D3C"}},
        {"linear-gradient(#12345678, #abcd)", {"123456", "AABBCC"}},
        {"linear-gradient(red 0%,#ff0 0%)", {"FF0000", "FFFF00"}},
        {"linear-gradient(to right, RebeccaPurple, transparent 80%, tomato)",
         {"663399", "000000", "FF6347"}},
        {"linear-gradient(hsl(0, 100%, 50%), hsla(120, 100%, 25%, 0.5), hsl(240deg 100% 50%))",
         {"FF0000", "008000", "0000FF"}},
        {"linear-gradient(hsl(0.5turn 100% 50% / 40%), hsl(-90 100% 50%), hsl(200grad 50% 50%))",
         {"00FFFF", "8000FF", "40BFBF"}},
        {"linear-gradient(hsl(3.14159265rad 100% 50%), hsl(270 60% 70%), hsl(0 0% 100%))",
         {"00FFFF", "B385E0", "FFFFFF"}},
        {"linear-gradient(hsl(30 150% -10%), hsl(none 0% 50%))", {"000000", "808080"}},
        {"linear-gradient(rgb(100%, 50%, 0%), rgb(300, -20, 127.5))", {"FF8000", "FF0080"}},
        {"linear-gradient(#000 10% 20%, 30%, 50% #fff)", {"000000", "FFFFFF"}},
        {"linear-gradient(in oklab to right, #000, #fff)", {"000000", "FFFFFF"}},
        {"repeating-linear-gradient(45deg, #000 0 10px, #fff 10px 20px)", {"000000", "FFFFFF"}},
        {"-webkit-linear-gradient(left, #abc, calc(50% + 2px), #def)", {"AABBCC", "DDEEFF"}},
        {"linear-gradient(\n  180deg,\n  #FFFFFF 0%,\n  #000000 100%\n)", {"FFFFFF", "000000"}},
        {"linear-gradient(#0f0)", {"00FF00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ColorListResult result = ReadCssGradient(c.text);
        if (c.colors.empty()) {
            EXPECT_FALSE(result.Ok());
            continue;
        }
        // A failed read ends the test here and prints the reader's own message, which tells more
        // than a mismatch of colours would.
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(HexTexts(result.colors), c.colors);
    }
}

TEST(CssGradient, SaysWhatDoesNotParse) {
    // Shared tail of the messages for an unreadable colour. The rows put the stop's number and its
    // text, spelled as in the input, in front of it.
    const std::string notRead =
        ", is not a colour Vantrel reads: use #RGB, #RRGGBB (alpha digits are ignored), "
        "rgb(R, G, B), hsl(H, S%, L%) or a CSS colour name.";
    // Shared tail for numbers too large for a double, such as 1e309. A number that is merely
    // beyond the channel's range does not fail: the test above has 300 read as 255.
    const std::string outOfRange =
        ", a number out of range: red, green and blue go from 0 to 255 (or 0% to 100%), alpha "
        "from 0 to 1.";
    struct Case {
        const char* text;
        std::string error;
    };
    // Brackets are matched in pairs: in the row that ends with rgb(0, 0, 0) the only closing
    // bracket belongs to rgb, so the gradient counts as open. A lone direction is not an empty
    // part, but it leaves no stops. Stops count from 1, and with two colours in one part the
    // message quotes the second, #000, under that part's number. An out-of-range number is quoted
    // without its percent sign: -1e400% is named as -1e400.
    const Case cases[] = {
        {"#ff0000, #0000ff",
         "The text holds no CSS linear-gradient(...), such as \"linear-gradient(90deg, #ff8a00, "
         "rgb(229, 46, 113))\"."},
        {"radial-gradient(#fff, #000)",
         "The text holds no CSS linear-gradient(...), such as \"linear-gradient(90deg, #ff8a00, "
         "rgb(229, 46, 113))\"."},
        {"linear-gradient(#fff, #000", "The linear-gradient( is not closed with \")\"."},
        {"linear-gradient(#fff, rgb(0, 0, 0)", "The linear-gradient( is not closed with \")\"."},
        {"linear-gradient()",
         "The linear-gradient has an empty part between commas, or a comma "
         "at its start or end."},
        {"linear-gradient(#fff,, #000)",
         "The linear-gradient has an empty part between commas, "
         "or a comma at its start or end."},
        {"linear-gradient(to right)", "The linear-gradient holds no colour stops."},
        {"linear-gradient(#fff, reddish)", "Stop 2 of the gradient, \"reddish\"" + notRead},
        {"linear-gradient(currentColor, #fff)",
         "Stop 1 of the gradient, \"currentColor\"" + notRead},
        {"linear-gradient(#fff, hsl(0 100 50% 1 2))",
         "Stop 2 of the gradient, \"hsl(0 100 50% 1 2)\"" + notRead},
        {"linear-gradient(#fff, hsl(10% 100% 50%))",
         "Stop 2 of the gradient, \"hsl(10% 100% 50%)\"" + notRead},
        {"linear-gradient(#fff, lab(50% 40 59))",
         "Stop 2 of the gradient, \"lab(50% 40 59)\"" + notRead},
        {"linear-gradient(#ffff0, #000)", "Stop 1 of the gradient, \"#ffff0\"" + notRead},
        {"linear-gradient(#ggg, #000)", "Stop 1 of the gradient, \"#ggg\"" + notRead},
        {"linear-gradient(#fff, rgb(1, 2))", "Stop 2 of the gradient, \"rgb(1, 2)\"" + notRead},
        {"linear-gradient(#fff, rgb(1, x, 2))",
         "Stop 2 of the gradient, \"rgb(1, x, 2)\"" + notRead},
        {"linear-gradient(#fff, rgb(1 2 3 / y))",
         "Stop 2 of the gradient, \"rgb(1 2 3 / y)\"" + notRead},
        {"linear-gradient(rgb(1e309, 0, 0), #000)",
         "Stop 1 of the gradient, \"rgb(1e309, 0, 0)\", holds \"1e309\"" + outOfRange},
        {"linear-gradient(#000, rgb(0 -1e400% 0))",
         "Stop 2 of the gradient, \"rgb(0 -1e400% 0)\", holds \"-1e400\"" + outOfRange},
        {"linear-gradient(#000, rgba(0, 0, 0, 2e999))",
         "Stop 2 of the gradient, \"rgba(0, 0, 0, 2e999)\", holds \"2e999\"" + outOfRange},
        {"linear-gradient(#fff #000)",
         "Stop 1 of the gradient, \"#000\", follows another colour: stops are separated by "
         "commas."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ColorListResult result = ReadCssGradient(c.text);
        EXPECT_EQ(result.error, c.error);
        // No partial list comes back, even where stop 1 was readable and stop 2 was not.
        EXPECT_TRUE(result.colors.empty());
    }
}

// Every colour name Qt knows (the SVG names, which CSS took over) reads as Qt reads it.
TEST(CssGradient, ColourNamesAreCssOwn) {
    const QStringList names = QColor::colorNames();
    // Without this lower bound an empty list would let the loop pass with nothing checked.
    ASSERT_GE(names.size(), 147);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QColor qt = QColor::fromString(name);
        if (qt.alpha() == 0) {
            continue;  // "transparent" below
        }
        // Upper case shows that the case of a name does not matter. The #000 is just a second
        // stop; the comparison looks at the first.
        const std::string gradient = "linear-gradient(" + name.toUpper().toStdString() + ", #000)";
        const ColorListResult result = ReadCssGradient(gradient);
        // front() needs a list that is not empty, so a failed read must end the test before it.
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.colors.front(),
                  PackColor(unsigned(qt.red()), unsigned(qt.green()), unsigned(qt.blue())));
    }
    // With alpha dropped, transparent reads as black. The name rebeccapurple belongs to CSS but
    // not to the SVG names, so it gets its own check.
    EXPECT_EQ(HexTexts(ReadCssGradient("linear-gradient(transparent, rebeccapurple)").colors),
              (std::vector<std::string>{"000000", "663399"}));
}

}  // namespace
}  // namespace vantrel
