#include <gtest/gtest.h>

#include <cmath>

#include "ExtendedArithmetic.h"
#include "FadeState.h"

using namespace vantrel;

TEST(FadeArithmetic, RoundsHalvesToEven) {
    struct Case {
        double value;
        int rounded;
    };
    const Case cases[] = {{0.5, 0},
                          {1.5, 2},
                          {2.5, 2},
                          {42.5, 42},
                          {127.5, 128},
                          {212.5, 212},
                          {254.5, 254},
                          {255.0, 255},
                          {0.49999999999999994, 0},
                          {0.5000000000000001, 1},
                          {-1e-300, 0},
                          {-0.5, 0},
                          {63.75, 64},
                          {191.25, 191}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded);
        EXPECT_EQ(RoundHalfEven(c.value), static_cast<int>(std::nearbyint(c.value)));
    }
}

// Rounding first to 64 bits and then to 53 is not the same as rounding once: 1 + 2^-53 +
// 2^-105 lands on the halfway point 1 + 2^-53 and then goes to the even 1.
TEST(FadeArithmetic, SumsAreRoundedTwice) {
    const double tiny = std::ldexp(1.0, -53) + std::ldexp(1.0, -105);
    volatile double one = 1.0;
    EXPECT_EQ(ExtendedSum(one, tiny), 1.0);
    EXPECT_EQ(one + tiny, 1.0 + std::ldexp(1.0, -52));
}

// A segment of 19 positions from 000000 to 010000: nine additions of the double nearest to
// 1/18 overshoot 0.5, so position 10 gets red 1 (start + 9 * step would be exactly 0.5).
TEST(FadeArithmetic, ColoursComeFromRepeatedAddition) {
    FadeState fade(0x000000, 0x000001, 1, 19);
    EXPECT_EQ(fade.Step(0), 1.0 / 18);
    for (int position = 1; position <= 19; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(RedOf(fade.Color()), position < 10 ? 0 : 1);
        if (position == 10) {
            EXPECT_EQ(fade.Value(0), 0.5000000000000001);
            EXPECT_EQ(RoundHalfEven(0 + 9 * fade.Step(0)), 0);
        }
        fade.Advance();
    }
}

TEST(FadeArithmetic, StepsAndEndpoints) {
    FadeState single(0x123456, 0xABCDEF, 7, 7);  // D of 0 counts as 1
    EXPECT_EQ(single.Color(), 0x123456u);
    EXPECT_EQ(single.Step(0), static_cast<double>(0xEF - 0x56));

    // Long segments still end exactly on their end colour.
    for (const std::int64_t length : {2, 3, 7, 1000, 65537}) {
        SCOPED_TRACE(length);
        FadeState fade(0x00FF00, 0xFF0001, 1, length);
        for (std::int64_t p = 1; p < length; ++p) {
            fade.Advance();
        }
        EXPECT_EQ(fade.Color(), 0xFF0001u);
    }
}

// The fast way through a segment must give exactly the values of one extended addition per
// position, for steep and gentle, rising and falling, short and long segments.
TEST(FadeArithmetic, AgreesWithThePlainDefinition) {
    std::uint64_t seed = 0x9E3779B97F4A7C15u;
    const auto random = [&seed](std::uint64_t bound) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed % bound;
    };
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        const ColorValue start = static_cast<ColorValue>(random(0x1000000));
        const ColorValue end = round % 4 == 0 ? start ^ static_cast<ColorValue>(random(8))
                                              : static_cast<ColorValue>(random(0x1000000));
        const std::int64_t length = std::int64_t{1} << random(18);
        const std::int64_t last =
            length + static_cast<std::int64_t>(random(static_cast<std::uint64_t>(length)));
        FadeState fast(start, end, 1, last);
        ReferenceFade reference(start, end, 1, last);
        for (std::int64_t p = 1; p <= last; ++p) {
            for (int c = 0; c < 3; ++c) {
                if (fast.Value(c) != reference.Value(c)) {
                    FAIL() << std::hex << start << " to " << end << std::dec << " over " << last
                           << " positions: position " << p << " component " << c << ": "
                           << fast.Value(c) << " vs " << reference.Value(c);
                }
            }
            ASSERT_EQ(fast.Color(), reference.Color());
            fast.Advance();
            reference.Advance();
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000000);
}
