#include "ReadColoredText.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "ColorNames.h"
#include "ColoredTextBuilder.h"
#include "JsonValue.h"
#include "Readers.h"

namespace vantrel {

namespace {

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return lower;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A whole component (object or array) from the first non-blank byte, with the game's keys.
bool LooksLikeJsonComponent(std::string_view input) {
    const std::size_t start = input.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || (input[start] != '{' && input[start] != '[')) {
        return false;
    }
    if (!Contains(input, "text") && !Contains(input, "extra") && !Contains(input, "translate")) {
        return false;
    }
    return ParseJson(input, start).has_value();
}

// A code of the game after `marker`: a colour digit, a formatting letter, x or #.
bool HasGameCode(std::string_view input, std::string_view marker) {
    for (std::size_t at = input.find(marker); at != std::string_view::npos;
         at = input.find(marker, at + 1)) {
        const std::size_t code = at + marker.size();
        if (code >= input.size()) {
            break;
        }
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(input[code])));
        if (c == '#') {
            // &#RRGGBB, whatever follows (the text may go on with a hex digit or ';'); HTML,
            // whose references have an x or mostly fewer digits, is found first by its tags.
            if (SixHexDigits(input.substr(code + 1, 6))) {
                return true;
            }
            continue;
        }
        if (HexValue(c) >= 0 || (c >= 'k' && c <= 'o') || c == 'r' || c == 'x') {
            // "&a" could be English ("R&D" is not: the letter after is upper case and no
            // code); one code is enough for the section sign, two for the ampersand.
            if (marker != "&") {
                return true;
            }
            if (input.find(marker, code) != std::string_view::npos && c != 'r') {
                return true;
            }
        }
    }
    return false;
}

// A colour tag of MiniMessage's, or its <reset> (looked for after HTML, which has none).
bool HasMiniMessageTag(std::string_view lower) {
    for (std::size_t at = lower.find('<'); at != std::string_view::npos;
         at = lower.find('<', at + 1)) {
        std::string_view name = lower.substr(at + 1, 64);
        const std::size_t end = name.find('>');
        if (end == std::string_view::npos) {
            continue;
        }
        name = name.substr(0, end);
        if (!name.empty() && name[0] == '/') {
            name.remove_prefix(1);
        }
        if ((name.size() == 7 && name[0] == '#' && SixHexDigits(name.substr(1))) ||
            name.starts_with("color:") || name.starts_with("colour:") || name.starts_with("c:") ||
            name == "reset" || GameColorNamed(name)) {
            return true;
        }
    }
    return false;
}

// `tag` where its '<' is not escaped (MiniMessage writes a '<' of the text as "\<").
bool HasTag(std::string_view lower, std::string_view tag) {
    for (std::size_t at = lower.find(tag); at != std::string_view::npos;
         at = lower.find(tag, at + 1)) {
        if (at == 0 || lower[at - 1] != '\\') {
            return true;
        }
    }
    return false;
}

bool HasHtmlMarkup(std::string_view lower) {
    return HasTag(lower, "<font") || HasTag(lower, "<span") || HasTag(lower, "<br") ||
           HasTag(lower, "<p>") || HasTag(lower, "<div") || HasTag(lower, "<html") ||
           HasTag(lower, "</b>") || Contains(lower, "style=") || Contains(lower, "&lt;") ||
           Contains(lower, "&amp;") || Contains(lower, "&nbsp;");
}

// MiniMessage's hex colour tags, which HTML never has.
bool HasMiniMessageHexTag(std::string_view lower) {
    for (std::size_t at = lower.find("<#"); at != std::string_view::npos;
         at = lower.find("<#", at + 1)) {
        if (SixHexDigits(lower.substr(at + 2, 6)) && lower.substr(at + 8, 1) == ">") {
            return true;
        }
    }
    return false;
}

}  // namespace

InputFormat DetectInputFormat(std::string_view input) {
    const std::size_t start = input.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && input.substr(start, 8) == "```ansi\n") {
        return InputFormat::Discord;
    }
    if (start != std::string_view::npos && input.substr(start, 9) == "```ansi\r\n") {
        return InputFormat::Discord;
    }
    if (Contains(input, "\x1b[") || Contains(input, "\x1b]")) {
        return InputFormat::Ansi;
    }
    if (LooksLikeJsonComponent(input)) {
        return InputFormat::MinecraftJson;
    }
    if (input.find_first_of("\x03\x04\x0F") != std::string_view::npos) {
        return InputFormat::Irc;
    }
    if (HasGameCode(input, "\xC2\xA7")) {
        return InputFormat::Minecraft;
    }
    const std::string lower = LowerCase(input);
    if (HasMiniMessageHexTag(lower)) {
        return InputFormat::MiniMessage;
    }
    if (HasHtmlMarkup(lower)) {
        return InputFormat::Html;
    }
    if (HasMiniMessageTag(lower)) {
        return InputFormat::MiniMessage;
    }
    if (Contains(lower, "[color=") || Contains(lower, "[colour=")) {
        return InputFormat::Bbcode;
    }
    if (HasGameCode(input, "&")) {
        return InputFormat::MinecraftAmp;
    }
    return InputFormat::Plain;
}

ColoredText ReadColoredText(std::string_view input, InputFormat format) {
    if (format == InputFormat::Auto) {
        format = DetectInputFormat(input);
    }
    switch (format) {
        case InputFormat::Html:
            return ReadHtml(input);
        case InputFormat::Bbcode:
            return ReadBbcode(input);
        case InputFormat::Ansi:
            return ReadAnsi(input, false);
        case InputFormat::Discord:
            return ReadAnsi(input, true);
        case InputFormat::Minecraft:
            return ReadGameCodes(input, '\0');
        case InputFormat::MinecraftAmp:
            return ReadGameCodes(input, '&');
        case InputFormat::MiniMessage:
            return ReadMiniMessage(input);
        case InputFormat::MinecraftJson:
            return ReadMinecraftJson(input);
        case InputFormat::Irc:
            return ReadIrc(input);
        case InputFormat::Plain:
        case InputFormat::Auto:
            break;
    }
    return UncoloredText(input);
}

}  // namespace vantrel
