/*
 * Maps reader names to formats and back by linear search in one table, which is also handed out as
 * the list of names. Names match exactly, so "HTML" finds nothing.
 */
#include "InputFormat.h"

namespace vantrel {

namespace {

// Several names may share a format; NameOf returns the first, so Html gives "html" and Ansi gives
// "ansi". Keep the preferred name ahead of its aliases.
constexpr InputFormatName kNames[] = {
    {"plain", InputFormat::Plain},
    {"auto", InputFormat::Auto},
    {"html", InputFormat::Html},
    {"font", InputFormat::Html},
    {"span", InputFormat::Html},
    {"bbcode", InputFormat::Bbcode},
    {"ansi", InputFormat::Ansi},
    {"ansi256", InputFormat::Ansi},
    {"ansi16", InputFormat::Ansi},
    {"discord", InputFormat::Discord},
    {"minecraft", InputFormat::Minecraft},
    {"minecraft-amp", InputFormat::MinecraftAmp},
    {"minimessage", InputFormat::MiniMessage},
    {"minecraft-json", InputFormat::MinecraftJson},
    {"irc", InputFormat::Irc},
};

}  // namespace

std::span<const InputFormatName> InputFormatNames() {
    return kNames;
}

std::optional<InputFormat> InputFormatNamed(std::string_view name) {
    for (const InputFormatName& known : kNames) {
        if (known.name == name) {
            return known.format;
        }
    }
    return std::nullopt;
}

std::string_view NameOf(InputFormat format) {
    for (const InputFormatName& known : kNames) {
        if (known.format == format) {
            return known.name;
        }
    }
    // Reached for a format without a row in the table.
    return "plain";
}

}  // namespace vantrel
