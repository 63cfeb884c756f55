#pragma once
// The colour stops of a CSS linear-gradient(...), as people copy it from a style sheet or a
// gradient generator: "background: linear-gradient(90deg, #ff8a00 0%, rgb(229 46 113) 100%);".
//
// Read: hex colours (#RGB, #RGBA, #RRGGBB, #RRGGBBAA), rgb()/rgba() with numbers or
// percentages, hsl()/hsla() with a hue in degrees (or deg, grad, rad, turn) and percentages,
// commas or spaces, alpha after "/" or as a fourth value, and the CSS colour names ("red",
// "rebeccapurple", "transparent" as black). Alpha, stop positions,
// colour hints, the direction or angle and the repeating-/vendor-prefixed forms are all
// accepted and ignored: a colour list has one colour per stop and nothing more.

#include <string_view>

#include "ColorListResult.h"

namespace vantrel {

// The stops' colours in order, or an error naming what does not parse (an unknown word, a
// function of another colour space, a stop that is not closed, no linear-gradient at all).
ColorListResult ReadCssGradient(std::string_view text);

}  // namespace vantrel
