#pragma once
// The colour list behind a text's colours: the shortest list whose fade (even stops, in the
// given colour space) gives every coloured position its colour within a tolerance, measured
// as the distance in OKLab; when no list of at most the most colours allowed does, the one
// that comes closest.

#include <cstddef>
#include <span>
#include <vector>

#include "ColorSpace.h"
#include "GivenColors.h"

namespace vantrel {

struct LiftedGradient {
    std::vector<ColorValue> colors{};  // empty when no position has a colour
    double worst = 0;                  // the largest distance at any coloured position
    double mean = 0;
    std::size_t positions = 0;  // the positions the fade runs over
    // The fade steps over the positions without colour too (as a fade that does not skip
    // whitespace); otherwise only the coloured positions take a step.
    bool countsUncolored = false;
};

inline constexpr double kLiftTolerance = 0.02;

LiftedGradient LiftGradient(std::span<const OptionalColor> colors, std::size_t mostColors,
                            ColorSpace space = ColorSpace::Rgb, double tolerance = kLiftTolerance);

// The distance of two colours in OKLab (0 for the same colour; black to white is 1).
double OkLabDistance(ColorValue a, ColorValue b);

}  // namespace vantrel
