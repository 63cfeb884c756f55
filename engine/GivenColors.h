#pragma once
// Writes a text whose positions already have their colours (read from coloured text, to be
// written again in another format) through the writer of any output format. Each position,
// cut as the options' text mode cuts it, takes the next entry of the list; a position without
// colour (or past the list's end) is written as the format writes an uncoloured position, and
// in a format whose colour stays in force a visible one first ends the colour before it.
// A palette format shows each colour as its nearest entry, as the fade does.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ColorValue.h"
#include "FadeEngine.h"
#include "OutputFormat.h"

namespace vantrel {

using OptionalColor = std::optional<ColorValue>;

void FormatGivenColors(std::string_view text, std::span<const OptionalColor> colors,
                       const FadeOptions& options, const FormatOptions& format, FadeSink& sink);
std::string FormatGivenColorsToString(std::string_view text, std::span<const OptionalColor> colors,
                                      const FadeOptions& options, const FormatOptions& format);

}  // namespace vantrel
