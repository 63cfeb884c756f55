#pragma once

#include <algorithm>

#include "ExtendedArithmetic.h"

namespace vantrel {

// A component given as 0..1 (out-of-gamut values clamped) as 0..255: value * 255 rounded to
// the nearest integer, ties to even, the rounding the exact rgb fade uses too.
inline unsigned SrgbComponent(double value) {
    if (!(value > 0)) {
        return 0;  // also NaN
    }
    return static_cast<unsigned>(RoundHalfEven(std::min(value, 1.0) * 255.0));
}

}  // namespace vantrel
