#pragma once
// The fade state of one segment: three running component values and three steps.

#include <cstdint>

#include "ColorValue.h"
#include "ExtendedArithmetic.h"

namespace vantrel {

class FadeState {
  public:
    FadeState() = default;
    // Segment from `first` to `last` (inclusive; `last` may be first - 1 for an empty one).
    FadeState(ColorValue start, ColorValue end, std::int64_t first, std::int64_t last);

    // The colour of the current position: each running value rounded, ties to even.
    ColorValue Color() const {
        return PackColor(static_cast<unsigned>(RoundHalfEven(value_[0])),
                         static_cast<unsigned>(RoundHalfEven(value_[1])),
                         static_cast<unsigned>(RoundHalfEven(value_[2])));
    }
    // Moves to the next position: adds each step to its running value. x + 0 is x in any
    // precision, so components that do not change skip the extended addition.
    void Advance() {
        for (int c = 0; c < 3; ++c) {
            if (moving_[c]) {
                value_[c] = ExtendedSum(value_[c], step_[c]);
            }
        }
    }

    double Value(int component) const { return value_[component]; }
    double Step(int component) const { return step_[component]; }

  private:
    double value_[3] = {0, 0, 0};  // red, green, blue
    double step_[3] = {0, 0, 0};
    bool moving_[3] = {false, false, false};  // a zero step leaves the value unchanged
};

}  // namespace vantrel
