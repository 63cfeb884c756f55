#include "ComponentThresholds.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vantrel {

ComponentThresholds::ComponentThresholds(Curve curve) : m_curve(curve) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    m_step.front() = -kInfinity;
    m_step.back() = kInfinity;
    m_hair.fill(0);
    // Non-negative doubles are ordered as their bit patterns: search those from 0 to 1.
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    for (unsigned c = 1; c <= 255; ++c) {
        std::uint64_t below = bits(0.0);  // curve(below) < c
        std::uint64_t at = bits(1.0);     // curve(at) >= c
        while (at - below > 1) {
            const std::uint64_t middle = below + (at - below) / 2;
            (curve(std::bit_cast<double>(middle)) >= c ? at : below) = middle;
        }
        m_step[c] = std::bit_cast<double>(at);
        // About a thousand-millionth of the value: rounding in a curve of a few operations
        // moves a result by a few units in the last place, some ten million times less.
        m_hair[c] = std::ldexp(m_step[c], -30);
    }
}

}  // namespace vantrel
