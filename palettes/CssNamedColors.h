#pragma once
// The colour keywords of CSS: the 148 named colours (the SVG names, their "grey" spellings and
// rebeccapurple) and "transparent", which is black with no alpha (a colour list keeps no alpha).

#include <optional>
#include <string_view>

#include "ColorValue.h"

namespace vantrel {

// The colour a keyword names, in any case; nullopt for any other word.
std::optional<ColorValue> CssNamedColor(std::string_view name);

}  // namespace vantrel
