#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "FormatsTestSupport.h"
#include "OkLab.h"
#include "SegmentColors.h"
#include "SrgbComponent.h"
#include "SrgbTransfer.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {
std::string Fade(ColorSpace space, const char* from, const char* to, int positions) {
    ReferenceSpaceFade fade(space, HexToColor(from), HexToColor(to), 1, positions);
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

namespace {
// A small generator with a fixed seed, so that a failure can be repeated.
class Random {
  public:
    std::uint64_t Next() {
        m_state = m_state * 6364136223846793005u + 1442695040888963407u;
        return m_state >> 11;
    }
    std::uint64_t Below(std::uint64_t bound) { return Next() % bound; }
    double Uniform(double low, double high) {
        return low + (high - low) * static_cast<double>(Next() >> 11) / 2251799813685248.0;
    }

  private:
    std::uint64_t m_state = 88172645463325252u;
};

double Ulps(double value, std::int64_t units) {
    return std::bit_cast<double>(std::bit_cast<std::int64_t>(value) + units);
}
}  // namespace

// The sRGB decode table is the formula's values, and the search over thresholds gives what
// the formula gives for every double: all around every step, at random, and for the doubles
// that are not numbers in [0, 1] at all.
TEST(ColorSpaces, TablesGiveTheFormulasResults) {
    for (unsigned c = 0; c < 256; ++c) {
        ASSERT_EQ(SrgbToLinear(static_cast<std::uint8_t>(c)),
                  SrgbToLinearPlain(static_cast<std::uint8_t>(c)));
    }
    struct Curve {
        const char* name;
        const ComponentThresholds& thresholds;
        unsigned (*plain)(double);
    };
    const Curve curves[] = {{"linear light to sRGB", LinearToSrgbThresholds(), LinearToSrgbPlain},
                            {"0..1 to 0..255", SrgbComponentThresholds(), SrgbComponent}};
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (const Curve& curve : curves) {
        SCOPED_TRACE(curve.name);
        std::vector<double> values = {
            0.0,    -0.0,   1.0,       -1.0,       1e300,
            -1e300, 5e-324, kInfinity, -kInfinity, std::numeric_limits<double>::quiet_NaN()};
        for (unsigned c = 1; c < 256; ++c) {
            for (std::int64_t units = -1500; units <= 1500; ++units) {
                values.push_back(Ulps(curve.thresholds.Step(c), units));
            }
        }
        Random random;
        for (int i = 0; i < 300000; ++i) {
            values.push_back(random.Uniform(-0.05, 1.05));
            values.push_back(std::bit_cast<double>(random.Next() << 11 | random.Below(2048)));
        }
        for (const double value : values) {
            ASSERT_EQ(curve.thresholds.Encode(value), curve.plain(value)) << value;
        }
        for (unsigned c = 1; c < 256; ++c) {
            ASSERT_EQ(curve.plain(curve.thresholds.Step(c)), c);
            ASSERT_EQ(curve.plain(Ulps(curve.thresholds.Step(c), -1)), c - 1);
        }
    }
}

// A range proved to keep a component holds no step, and the proof refuses ranges that hold one.
TEST(ColorSpaces, UniformRangesHoldNoStep) {
    const ComponentThresholds& t = LinearToSrgbThresholds();
    const double step = t.Step(100);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double low, high;
        int keeps;  // the component kept, or -1 for none
    } const cases[] = {
        {t.Step(99) * 1.001, step * 0.999, 99},
        {step * 0.999, step * 1.001, -1},
        {Ulps(step, 1), step * 1.001, -1},  // within a hair of the step
        {-5, -1, 0},
        {2, 5, 255},
        {0.5, 0.4, -1},
        {nan, 1, -1},
        {0, nan, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " .. " + std::to_string(c.high));
        for (unsigned component = 0; component < 256; ++component) {
            EXPECT_EQ(t.Keeps(component, c.low, c.high), static_cast<int>(component) == c.keeps);
        }
    }
}

// The runs of every space give each position exactly the plain definition's colour, for
// random segments of every length, taken in pieces of random size as a reader would.
TEST(ColorSpaces, RunsMatchThePlainDefinition) {
    Random random;
    const ColorValue special[] = {0x000000, 0xFFFFFF, 0x808080, 0xFF0000, 0x0000FF,
                                  0x00FF00, 0xFF00FF, 0x00FFFF, 0x010203, 0xFEFDFC};
    for (const ColorSpace space : {ColorSpace::Rgb, ColorSpace::Oklab, ColorSpace::Hsv}) {
        std::int64_t budget = 1500000;  // positions checked in this space
        for (int round = 0; round < 400 && budget > 0; ++round) {
            const auto pick = [&] {
                return random.Below(3) == 0 ? special[random.Below(std::size(special))]
                                            : static_cast<ColorValue>(random.Below(1u << 24));
            };
            const ColorValue start = pick();
            ColorValue end = pick();
            if (round % 7 == 3) {
                end = start ^ 0x010100;  // nearly flat: very long runs
            }
            const std::int64_t length =
                static_cast<std::int64_t>(random.Below(std::uint64_t{1} << (1 + round % 20)));
            const std::int64_t first = 1 + static_cast<std::int64_t>(random.Below(1000));
            SCOPED_TRACE(std::to_string(static_cast<int>(space)) + " " + ColorToHex(start) +
                         " to " + ColorToHex(end) + " over " + std::to_string(length));
            ReferenceSpaceFade reference(space, start, end, first, first + length - 1);
            SegmentColors colors(space, start, end, SpacePointOf(space, start),
                                 SpacePointOf(space, end), first, first + length - 1);
            std::int64_t k = 0;
            ColorRun runs[16];
            while (k < length) {
                const auto want = std::min<std::int64_t>(
                    length - k, 1 + static_cast<std::int64_t>(random.Below(1u << 16)));
                const std::size_t count = colors.Peek(runs, 1 + random.Below(16), want);
                ASSERT_GT(count, 0u);
                // A reader may stop anywhere in the runs it was given.
                const ReferenceSpaceFade before = reference;
                std::int64_t taken = 0;
                for (std::size_t r = 0; r < count; ++r) {
                    ASSERT_GT(runs[r].length, 0);
                    for (std::int64_t i = 0; i < runs[r].length; ++i, ++taken) {
                        ASSERT_EQ(ColorToHex(runs[r].color), ColorToHex(reference.Color()))
                            << "position " << k + taken;
                        reference.Advance();
                    }
                }
                ASSERT_LE(taken, want);
                const std::int64_t used =
                    random.Below(4) == 0 ? 1 + static_cast<std::int64_t>(
                                                   random.Below(static_cast<std::uint64_t>(taken)))
                                         : taken;
                if (used < taken) {
                    reference = before;
                    for (std::int64_t i = 0; i < used; ++i) {
                        reference.Advance();
                    }
                }
                colors.Skip(used);
                k += used;
            }
            budget -= length;
        }
    }
}
