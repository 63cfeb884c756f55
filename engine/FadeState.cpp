#include "FadeState.h"

#include <bit>
#include <cmath>

namespace vantrel {

namespace {

struct Steps {
    double start[3];
    double step[3];
};

Steps SegmentSteps(ColorValue start, ColorValue end, std::int64_t first, std::int64_t last) {
    std::int64_t divisor = last - first;
    if (divisor == 0) {
        divisor = 1;
    }
    const int from[3] = {RedOf(start), GreenOf(start), BlueOf(start)};
    const int to[3] = {RedOf(end), GreenOf(end), BlueOf(end)};
    Steps steps;
    for (int c = 0; c < 3; ++c) {
        steps.start[c] = from[c];
        steps.step[c] = ExtendedQuotient(to[c] - from[c], divisor);
    }
    return steps;
}

constexpr std::int64_t kBinadeLow = std::int64_t{1} << 52;  // significands of one binade
constexpr std::int64_t kBinadeHigh = std::int64_t{1} << 53;

constexpr std::uint64_t kFractionBits = (std::uint64_t{1} << 52) - 1;

// The binade exponent of a positive value, when it lies strictly inside its binade (at
// least one unit in the last place away from either end); otherwise INT32_MIN. Read from
// the bits: this runs for many positions of short segments. Values below 2^-900 (which a
// fade of 8-bit components never reaches) count as outside, which only forgoes exact runs.
int InnerBinade(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>(bits >> 52);  // with the sign bit: negative is > 2046
    if (biased < 1023 - 900 || biased >= 2047) {
        return INT32_MIN;  // zero, tiny, infinite, NaN or negative
    }
    const auto significand =
        static_cast<std::int64_t>((bits & kFractionBits) | (kFractionBits + 1));
    if (significand <= kBinadeLow || significand >= kBinadeHigh - 1) {
        return INT32_MIN;
    }
    return biased - 1023;
}

// value / 2^(binade - 52): a value of that binade, or an exact multiple of its unit, in units.
std::int64_t InUnits(double value, int binade) {
    const double scale =
        std::bit_cast<double>(static_cast<std::uint64_t>(1023 + 52 - binade) << 52);
    return static_cast<std::int64_t>(value * scale);
}

}  // namespace

FadeState::FadeState(ColorValue start, ColorValue end, std::int64_t first, std::int64_t last) {
    const Steps steps = SegmentSteps(start, end, first, last);
    for (int c = 0; c < 3; ++c) {
        m_value[c] = steps.start[c];
        m_step[c] = steps.step[c];
        m_moving[c] = m_step[c] != 0;
    }
}

// Inside one binade [2^k, 2^(k+1)) every double is a multiple of u = 2^(k-52), and so is
// every value of the sequence there. The exact sum r + step is r/u + step/u units, and its
// two roundings (to a 64-bit, then a 53-bit significand) depend only on the fraction of
// step/u, which is fixed, and, at an exact half, on whether the integer part is even. So
// the increment is constant from the second addition on, as long as the values and the
// exact sums stay in the binade: once two increments in a row are equal, r + increment is
// the next value, and a plain double addition (exact, since the result is representable)
// gives it. Values are kept at least one unit away from the binade's ends so that the
// exact sums stay inside too. The unit tests hold this against ReferenceFade.
void FadeState::SlowAdvance(int c) {
    const double value = m_value[c];
    const double next = ExtendedSum(value, m_step[c]);
    m_value[c] = next;
    const int binade = InnerBinade(next);
    if (binade == INT32_MIN || InnerBinade(value) != binade) {
        m_lastDelta[c] = 0;
        return;
    }
    const double delta = next - value;  // exact: both are multiples of u below 2^(k+1)
    if (delta == 0 || delta != m_lastDelta[c]) {
        m_lastDelta[c] = delta;
        return;
    }
    // Additions of delta that keep the value strictly inside the binade.
    const std::int64_t units = InUnits(next, binade);
    const std::int64_t deltaUnits = InUnits(delta, binade);
    const std::int64_t left = deltaUnits > 0 ? (kBinadeHigh - 2 - units) / deltaUnits
                                             : (units - kBinadeLow - 1) / -deltaUnits;
    if (left > 0) {
        m_exactDelta[c] = delta;
        m_exactLeft[c] = left;
    }
    m_lastDelta[c] = 0;  // after the exact run, start observing afresh
}

ReferenceFade::ReferenceFade(ColorValue start, ColorValue end, std::int64_t first,
                             std::int64_t last) {
    const Steps steps = SegmentSteps(start, end, first, last);
    for (int c = 0; c < 3; ++c) {
        m_value[c] = steps.start[c];
        m_step[c] = steps.step[c];
    }
}

ColorValue ReferenceFade::Color() const {
    return PackColor(static_cast<unsigned>(std::nearbyint(m_value[0])),
                     static_cast<unsigned>(std::nearbyint(m_value[1])),
                     static_cast<unsigned>(std::nearbyint(m_value[2])));
}

void ReferenceFade::Advance() {
    for (int c = 0; c < 3; ++c) {
        m_value[c] = ExtendedSum(m_value[c], m_step[c]);
    }
}

}  // namespace vantrel
