#pragma once
// The sRGB transfer curve between 8-bit components and linear light:
//   to linear:   c/255 = x;  x <= 0.04045 ? x/12.92 : ((x+0.055)/1.055)^2.4
//   from linear: c <= 0.0031308 ? 12.92c : 1.055 c^(1/2.4) - 0.055, then SrgbComponent
// in IEEE doubles. The plain formulas are the definition; the table and the thresholds give
// the same results without a power per call.

#include <cstdint>

#include "ComponentThresholds.h"

namespace vantrel {

// Linear light of an 8-bit component (a table built from the formula).
double SrgbToLinear(std::uint8_t component);
double SrgbToLinearPlain(std::uint8_t component);

// The 8-bit component of linear light, by the formula.
unsigned LinearToSrgbPlain(double linear);
// The same by search: LinearToSrgbThresholds().Encode(linear).
const ComponentThresholds& LinearToSrgbThresholds();

// SrgbComponent (a 0..1 value times 255, rounded) by search.
const ComponentThresholds& SrgbComponentThresholds();

}  // namespace vantrel
