/*
 * Converts components between sRGB and linear light. The plain functions hold the formulas, and
 * the table and both threshold objects are built from functions of the same kind on first use,
 * then shared by all later calls.
 */
#include "SrgbTransfer.h"

#include <array>
#include <cmath>

#include "SrgbComponent.h"

namespace vantrel {

double SrgbToLinearPlain(std::uint8_t component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double SrgbToLinear(std::uint8_t component) {
    // A component has only 256 values, so the table covers every possible argument and needs no
    // range check.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (unsigned c = 0; c < 256; ++c) {
            values[c] = SrgbToLinearPlain(static_cast<std::uint8_t>(c));
        }
        return values;
    }();
    return table[component];
}

unsigned LinearToSrgbPlain(double linear) {
    // Negative input takes the straight branch, so pow never sees it, and SrgbComponent then makes
    // it 0.
    const double c =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return SrgbComponent(c);
}

const ComponentThresholds& LinearToSrgbThresholds() {
    static const ComponentThresholds thresholds(LinearToSrgbPlain);
    return thresholds;
}

const ComponentThresholds& SrgbComponentThresholds() {
    static const ComponentThresholds thresholds(SrgbComponent);
    return thresholds;
}

}  // namespace vantrel
