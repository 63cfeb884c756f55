#pragma once
// Coloured text as a reader gives it: the plain text and the colour of each of its bytes, in
// runs; a byte outside every run, or in a run without colour, has none.

#include <cstddef>
#include <string>
#include <vector>

#include "GivenColors.h"
#include "TextMode.h"

namespace vantrel {

struct ColoredRun {
    std::size_t begin = 0;  // bytes of the plain text, end excluded
    std::size_t end = 0;
    OptionalColor color{};
};

struct ColoredText {
    std::string text{};
    std::vector<ColoredRun> runs{};
};

// Each position's colour, the positions cut as `mode` cuts them: a position takes the colour
// of its first byte.
std::vector<OptionalColor> PositionColors(const ColoredText& colored, TextMode mode);

}  // namespace vantrel
