#pragma once
// The Output pop-up's choices in the settings section, after the option flags:
//   "OutputFormat"  "font" | "span" | "bbcode" | "ansi"
//   "Merge", "PerLine", "SkipWhitespace"  "True" | "False"
//   "ColorSpace"    "rgb" | "oklab" | "hsv"
// Files written before these values existed have none of them: they read as the classic output.

#include "OutputFormat.h"

namespace vantrel {

class StorageSection;

void SaveOutputChoice(StorageSection& section, const FormatOptions& output);
// Each value on its own: one that is missing, unknown or of the wrong type gives its default,
// and the others are read all the same.
FormatOptions RestoredOutputChoice(const StorageSection& section);

}  // namespace vantrel
