#pragma once
// The kinds of coloured text the readers take, and their names on the command line.

#include <optional>
#include <span>
#include <string_view>

namespace vantrel {

enum class InputFormat {
    Plain,          // text without colour: taken as it is
    Auto,           // found by looking at the text (DetectInputFormat)
    Html,           // FONT tags, spans with a style, any mix of elements
    Bbcode,         // [color=...]
    Ansi,           // terminal SGR codes: 24-bit, 256 and 16 colours
    Discord,        // a ```ansi block: the eight colours Discord shows
    Minecraft,      // § codes: §x§r§r§g§g§b§b, §#rrggbb and the 16 legacy ones
    MinecraftAmp,   // & codes: &#rrggbb, &x&r&r&g&g&b&b and the 16 legacy ones
    MiniMessage,    // <red>, <color:...>, <#rrggbb>, closing tags, escapes
    MinecraftJson,  // {"text":...,"color":...,"extra":[...]}
    Irc,            // \x03NN[,NN] and \x04RRGGBB
};

struct InputFormatName {
    std::string_view name;
    InputFormat format;
};
// In the order the help lists them; "font" and "span" both name the HTML reader.
std::span<const InputFormatName> InputFormatNames();
std::optional<InputFormat> InputFormatNamed(std::string_view name);
std::string_view NameOf(InputFormat format);

}  // namespace vantrel
