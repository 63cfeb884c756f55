#pragma once
// The Output pop-up's choices in the settings section, after the option flags:
//   "OutputFormat"  "font" | "span" | "bbcode" | "ansi" | "ansi256" | "ansi16" | "discord" |
//                   "irc" | "minecraft" | "minecraft-amp" | "minimessage" | "minecraft-json" |
//                   "template": vantrel-fade's names
//   "Merge", "PerLine", "SkipWhitespace"  "True" | "False"
//   "ColorSpace"    "rgb" | "oklab" | "hsv"
//   "BbcodeFont", "BbcodeSize"  BBCode's wrappers as typed; only there while not empty, so a
//                               file of a user who never gave them stays as it was
//   "Bold", "Italic", "Underline", "Strikethrough"  "True"; only there while chosen
//   "TemplateElement", "TemplateBegin", "TemplateEnd"  the template's texts as typed; only
//                               there while they are not the defaults (the element of
//                               kDefaultTemplateElement, nothing before or after)
// Files written before these values existed have none of them: they read as the classic output.

#include "OutputFormat.h"

namespace vantrel {

class SettingsStore;
class StorageSection;
struct BbcodeWrappers;

void SaveOutputChoice(StorageSection& section, const FormatOptions& output);
// The effects and the template's texts, each written while it is not its default and deleted
// once it is again.
void SaveOutputExtras(SettingsStore& store, StorageSection& section, const FormatOptions& output);
// Each value on its own: one that is missing, unknown or of the wrong type gives its default,
// and the others are read all the same.
FormatOptions RestoredOutputChoice(const StorageSection& section);

void SaveBbcodeWrappers(SettingsStore& store, StorageSection& section,
                        const BbcodeWrappers& wrappers);
BbcodeWrappers RestoredBbcodeWrappers(const StorageSection& section);

}  // namespace vantrel
