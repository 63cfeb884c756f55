#pragma once
// GIMP palette files (.gpl), the palette format GIMP, Inkscape, Krita and Scribus share:
//
//   GIMP Palette
//   Name: Warm
//   Columns: 4
//   # comment
//   255   0   0	Red
//   255 128   0
//
// Every "R G B name" line is a colour (decimal 0 to 255, separated by spaces or tabs, the name
// optional and free text); the header, "Name:" and "Columns:" lines, comments and blank lines
// carry no colour. Lines may end in LF, CR LF or CR.

#include <span>
#include <string>
#include <string_view>

#include "ColorListResult.h"

namespace vantrel {

// The largest palette file the window and vantrel-fade read: far more than any palette (GIMP's
// largest hold a few thousand colours in some 100 KB).
inline constexpr std::size_t kMostPaletteBytes = std::size_t{16} << 20;

// Every colour in file order. A file that is not a palette, or a line that is neither a colour
// nor one of the lines above, gives an error naming the line; a palette without colours is an
// error too, so a caller never replaces its list with nothing.
ColorListResult ReadGimpPalette(std::string_view fileText);

// A palette the programs above read back: header, "Name:" (control characters become spaces),
// "Columns:", and one "R G B RRGGBB" line per colour, the hex text as the colour's name.
std::string WriteGimpPalette(std::span<const ColorValue> colors, std::string_view name);

}  // namespace vantrel
