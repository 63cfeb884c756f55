#include "ComponentThresholds.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vantrel {

ComponentThresholds::ComponentThresholds(Curve curve) : curve_(curve) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    step_.front() = -kInfinity;
    step_.back() = kInfinity;
    hair_.fill(0);
    // Non-negative doubles are ordered as their bit patterns: search those from 0 to 1.
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    for (unsigned c = 1; c <= 255; ++c) {
        std::uint64_t below = bits(0.0);  // curve(below) < c
        std::uint64_t at = bits(1.0);     // curve(at) >= c
        while (at - below > 1) {
            const std::uint64_t middle = below + (at - below) / 2;
            (curve(std::bit_cast<double>(middle)) >= c ? at : below) = middle;
        }
        step_[c] = std::bit_cast<double>(at);
        // About a thousand-millionth of the value: rounding in a curve of a few operations
        // moves a result by a few units in the last place, some ten million times less.
        hair_[c] = std::ldexp(step_[c], -30);
    }
}

int ComponentThresholds::Uniform(double low, double high) const {
    if (!(low <= high)) {
        return -1;
    }
    const unsigned component = Below(low);
    return Clear(component, low, high) ? static_cast<int>(component) : -1;
}

}  // namespace vantrel
