#include <gtest/gtest.h>

#include "FormatsTestSupport.h"
#include "OkLab.h"
#include "SpaceFade.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {
std::string Fade(ColorSpace space, const char* from, const char* to, int positions) {
    SpaceFade fade(space, HexToColor(from), HexToColor(to), 1, positions);
    std::string out;
    for (int i = 0; i < positions; ++i) {
        out += (i ? " " : "") + ColorToHex(fade.Color());
        fade.Advance();
    }
    return out;
}
}  // namespace

// Midpoints worked out by hand from the definitions (OKLab with the published matrices and
// the sRGB transfer curve; HSV along the shorter arc).
TEST(ColorSpaces, EndPointsAndMidpoints) {
    struct Case {
        const char* name;
        ColorSpace space;
        const char* from;
        const char* to;
        int positions;
        const char* expected;
    };
    const Case cases[] = {
        {"rgb is the exact fade", ColorSpace::Rgb, "FF0000", "0000FF", 5,
         "FF0000 BF0040 800080 4000BF 0000FF"},
        {"rgb ties to even", ColorSpace::Rgb, "000000", "010305", 3, "000000 000202 010305"},
        {"oklab red to blue: a clear purple", ColorSpace::Oklab, "FF0000", "0000FF", 3,
         "FF0000 8C53A2 0000FF"},
        {"oklab white to black: perceptual grey", ColorSpace::Oklab, "FFFFFF", "000000", 3,
         "FFFFFF 636363 000000"},
        {"oklab red to green", ColorSpace::Oklab, "FF0000", "00FF00", 3, "FF0000 D0A800 00FF00"},
        {"oklab one position: start only", ColorSpace::Oklab, "123456", "ABCDEF", 1, "123456"},
        {"oklab two positions: both ends", ColorSpace::Oklab, "123456", "ABCDEF", 2,
         "123456 ABCDEF"},
        {"hsv red to blue via magenta", ColorSpace::Hsv, "FF0000", "0000FF", 3,
         "FF0000 FF00FF 0000FF"},
        {"hsv red to green via yellow", ColorSpace::Hsv, "FF0000", "00FF00", 3,
         "FF0000 FFFF00 00FF00"},
        {"hsv across 0 degrees", ColorSpace::Hsv, "FF00FF", "FFFF00", 3, "FF00FF FF0000 FFFF00"},
        {"hsv opposite hues go upwards", ColorSpace::Hsv, "FF0000", "00FFFF", 3,
         "FF0000 80FF00 00FFFF"},
        {"hsv black takes hue and saturation", ColorSpace::Hsv, "000000", "FF0000", 3,
         "000000 800000 FF0000"},
        {"hsv grey takes the hue", ColorSpace::Hsv, "FFFFFF", "0000FF", 3, "FFFFFF 8080FF 0000FF"},
        {"hsv two greys stay grey", ColorSpace::Hsv, "202020", "E0E0E0", 3, "202020 808080 E0E0E0"},
        {"hsv one position: start only", ColorSpace::Hsv, "123456", "ABCDEF", 1, "123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fade(c.space, c.from, c.to, c.positions), c.expected);
    }
}

// The end colours are given exactly; the conversions also invert each other on 8-bit colours,
// so a fade between two equal colours never wobbles.
TEST(ColorSpaces, OkLabRoundTripsEightBitColours) {
    for (unsigned r = 0; r < 256; r += 5) {
        for (unsigned g = 0; g < 256; g += 3) {
            for (unsigned b = 0; b < 256; b += 7) {
                const ColorValue color = PackColor(r, g, b);
                ASSERT_EQ(ColorToHex(ColorFromOkLab(OkLabFromColor(color))), ColorToHex(color));
            }
        }
    }
    for (ColorSpace space : {ColorSpace::Oklab, ColorSpace::Hsv}) {
        EXPECT_EQ(Fade(space, "3C9A1F", "3C9A1F", 4), "3C9A1F 3C9A1F 3C9A1F 3C9A1F");
    }
}

// The space reaches every format through the same positions as the rgb fade.
TEST(ColorSpaces, SpaceAppliesAcrossSegmentsOfTheText) {
    FormatOptions format;
    format.space = ColorSpace::Hsv;
    EXPECT_EQ(ColorsOf("abcde", ColorList({"FF0000", "00FF00", "0000FF"}), format),
              "FF0000 00FF00 00FF00 00FFFF 0000FF");
}
