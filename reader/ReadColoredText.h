#pragma once
// Coloured text in, plain text and each byte's colour out, in any of the formats Vantrel
// writes (and as other programs and people write them). Never fails: what is not read as a
// code stays text.

#include <string_view>

#include "ColoredText.h"
#include "InputFormat.h"

namespace vantrel {

// The format the text looks like it is in; Plain when it holds no colour code.
InputFormat DetectInputFormat(std::string_view input);

// Reads `input` as `format` (Auto: as DetectInputFormat finds it).
ColoredText ReadColoredText(std::string_view input, InputFormat format);

}  // namespace vantrel
