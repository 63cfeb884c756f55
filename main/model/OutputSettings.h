#pragma once
// The Output pop-up's choices in the settings section, after the option flags:
//   "OutputFormat"  "font" | "span" | "bbcode" | "ansi"
//   "Merge", "PerLine", "SkipWhitespace"  "True" | "False"
//   "ColorSpace"    "rgb" | "oklab" | "hsv"
//   "BbcodeFont", "BbcodeSize"  BBCode's wrappers as typed; only there while not empty, so a
//                               file of a user who never gave them stays as it was
// Files written before these values existed have none of them: they read as the classic output.

#include "OutputFormat.h"

namespace vantrel {

class SettingsStore;
class StorageSection;
struct BbcodeWrappers;

void SaveOutputChoice(StorageSection& section, const FormatOptions& output);
// Each value on its own: one that is missing, unknown or of the wrong type gives its default,
// and the others are read all the same.
FormatOptions RestoredOutputChoice(const StorageSection& section);

void SaveBbcodeWrappers(SettingsStore& store, StorageSection& section,
                        const BbcodeWrappers& wrappers);
BbcodeWrappers RestoredBbcodeWrappers(const StorageSection& section);

}  // namespace vantrel
