#pragma once
// One reader per kind of coloured text. Each takes any bytes and never fails: what it cannot
// read as a code or tag stays in the text as it was written, and every character of the text
// comes through (ReadColoredText.h chooses among them).

#include <string_view>

#include "ColoredText.h"

namespace vantrel {

ColoredText ReadHtml(std::string_view input);
ColoredText ReadBbcode(std::string_view input);
// `discord`: the eight colours of a Discord ansi block, the block's fence taken off.
ColoredText ReadAnsi(std::string_view input, bool discord);
// `marker`: '&' for the ampersand codes, otherwise the section sign's codes.
ColoredText ReadGameCodes(std::string_view input, char marker);
ColoredText ReadMiniMessage(std::string_view input);
ColoredText ReadMinecraftJson(std::string_view input);
ColoredText ReadIrc(std::string_view input);

}  // namespace vantrel
