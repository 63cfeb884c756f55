#pragma once
// Colours by name and by number, as each format defines them, and the colour texts the
// formats share (hex digits, CSS colour values).

#include <cstdint>
#include <string_view>

#include "GivenColors.h"

namespace vantrel {

// CSS's named colours (HTML and BBCode), in any case; "transparent" and unknown names: none.
OptionalColor CssColorNamed(std::string_view name);
// A CSS colour value: a name, #RGB, #RRGGBB, rgb(R, G, B) or rgb(R G B), with or without
// blanks around it; a bare RRGGBB too, as old pages and boards write it.
OptionalColor ParseCssColor(std::string_view value);

// The game's 16 named colours ("red" is FF5555), lower case as the game writes them.
OptionalColor GameColorNamed(std::string_view name);
// The legacy code's colour: 0-9 and a-f (either case).
OptionalColor GameColorOfCode(char code);

// Exactly six hex digits, red first.
OptionalColor SixHexDigits(std::string_view digits);
// A hex digit's value, -1 for anything else.
int HexValue(char digit);

// Terminal colours: xterm's default 16 (0-15), and 0-255 with the cube and greys.
ColorValue XtermColor(unsigned index);

}  // namespace vantrel
