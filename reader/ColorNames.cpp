/*
 * Turns colour texts and numbers into packed colours for the readers, giving no colour when the
 * input doesn't parse. ParseCssColor trims its input and picks a parser by the first and last
 * character, ending at the same six-digit parser that the game's hex codes use. Game colours come
 * from one table that is searched by name or indexed by code digit, and terminal colours come from
 * the output palettes. Nothing here keeps state between calls.
 */
#include "ColorNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "ColorPalettes.h"
#include "CssNamedColors.h"

namespace vantrel {

namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rrggbb;
};

constexpr ColorValue FromHex(std::uint32_t rrggbb) {
    // The shifted values go in unmasked: 0xFFAA00 gives 0xFFAA as the second argument, so this
    // relies on PackColor keeping the low eight bits of each.
    return PackColor(rrggbb >> 16, rrggbb >> 8, rrggbb);
}

// The game's colours in code order, 0 to f.
constexpr NamedColor kGameColors[] = {
    {"black", 0x000000},     {"dark_blue", 0x0000AA},    {"dark_green", 0x00AA00},
    {"dark_aqua", 0x00AAAA}, {"dark_red", 0xAA0000},     {"dark_purple", 0xAA00AA},
    {"gold", 0xFFAA00},      {"gray", 0xAAAAAA},         {"dark_gray", 0x555555},
    {"blue", 0x5555FF},      {"green", 0x55FF55},        {"aqua", 0x55FFFF},
    {"red", 0xFF5555},       {"light_purple", 0xFF55FF}, {"yellow", 0xFFFF55},
    {"white", 0xFFFFFF},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // The cast to unsigned char matters: std::tolower is undefined for negative values, which
        // bytes of UTF-8 text can be where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// Narrows the view without copying, so the result lives only as long as the caller's text; a text
// of blanks comes back empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// rgb(R, G, B) or rgb(R G B) (rgba's alpha ignored), each 0-255 or a percentage.
OptionalColor ParseRgbFunction(std::string_view value) {
    const std::size_t open = value.find('(');
    if (open == std::string_view::npos || value.back() != ')') {
        return std::nullopt;
    }
    const std::string name = Lower(Trimmed(value.substr(0, open)));
    if (name != "rgb" && name != "rgba") {
        return std::nullopt;
    }
    // The value holds a '(' and ends with ')', so the size is at least open + 2 and the
    // subtraction can't wrap.
    std::string_view inside = value.substr(open + 1, value.size() - open - 2);
    unsigned components[3] = {0, 0, 0};
    for (unsigned& component : components) {
        // Blanks and commas are skipped alike, in any number, which lets one loop read both
        // notations. What follows the third component is never looked at.
        while (!inside.empty() && (std::isspace(static_cast<unsigned char>(inside.front())) ||
                                   inside.front() == ',')) {
            inside.remove_prefix(1);
        }
        double number = 0;
        std::size_t digits = 0;
        double scale = 0;  // 0 before the point, then 0.1, 0.01, ...
        while (!inside.empty() && (std::isdigit(static_cast<unsigned char>(inside.front())) ||
                                   (inside.front() == '.' && scale == 0))) {
            if (inside.front() == '.') {
                scale = 0.1;
            } else if (scale == 0) {
                // The cap keeps a very long run of digits finite; such a number ends up as 255
                // anyway.
                number = std::min(number * 10 + (inside.front() - '0'), 1e6);
                ++digits;
            } else {
                number += (inside.front() - '0') * scale;
                scale /= 10;
                ++digits;
            }
            inside.remove_prefix(1);
        }
        // A sign, a letter, a lone point or a missing component leaves no digits, and the whole
        // value is refused.
        if (digits == 0) {
            return std::nullopt;
        }
        if (!inside.empty() && inside.front() == '%') {
            number = number * 255 / 100;
            inside.remove_prefix(1);
        }
        // Adding 0.5 before the cut rounds to nearest: 50% is 127.5, then 128. The clamp turns 300
        // into 255.
        component = static_cast<unsigned>(std::clamp(number + 0.5, 0.0, 255.0));
    }
    return PackColor(components[0], components[1], components[2]);
}

}  // namespace

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

OptionalColor SixHexDigits(std::string_view digits) {
    // With the length fixed at six, the shifts below fill 24 bits at most and can't overflow.
    if (digits.size() != 6) {
        return std::nullopt;
    }
    std::uint32_t rrggbb = 0;
    for (const char digit : digits) {
        const int value = HexValue(digit);
        if (value < 0) {
            return std::nullopt;
        }
        rrggbb = rrggbb << 4 | static_cast<std::uint32_t>(value);
    }
    return FromHex(rrggbb);
}

OptionalColor CssColorNamed(std::string_view name) {
    // "transparent" shows no colour of its own: the text keeps the one around it.
    if (Lower(name) == "transparent") {
        return std::nullopt;
    }
    return CssNamedColor(name);
}

OptionalColor ParseCssColor(std::string_view value) {
    value = Trimmed(value);
    if (value.empty()) {
        return std::nullopt;
    }
    if (value.front() == '#') {
        const std::string_view digits = value.substr(1);
        // Three digits that aren't all hex fall through to SixHexDigits, which refuses them by
        // length.
        if (digits.size() == 3 && HexValue(digits[0]) >= 0 && HexValue(digits[1]) >= 0 &&
            HexValue(digits[2]) >= 0) {
            const auto twice = [&](std::size_t i) {
                // Times 17 doubles a hex digit: A is 10, and 170 is AA.
                return static_cast<unsigned>(HexValue(digits[i]) * 17);
            };
            return PackColor(twice(0), twice(1), twice(2));
        }
        return SixHexDigits(digits);
    }
    if (value.back() == ')') {
        return ParseRgbFunction(value);
    }
    // Names are tried before bare digits. "transparent" gives none here and then fails the
    // six-digit test too, so it stays without colour.
    if (const OptionalColor named = CssColorNamed(value)) {
        return named;
    }
    return SixHexDigits(value);
}

OptionalColor GameColorNamed(std::string_view name) {
    const std::string lower = Lower(name);
    for (const NamedColor& entry : kGameColors) {
        if (entry.name == lower) {
            return FromHex(entry.rrggbb);
        }
    }
    // The spellings the game's chat plugins also take.
    if (lower == "grey") {
        return FromHex(0xAAAAAA);
    }
    if (lower == "dark_grey") {
        return FromHex(0x555555);
    }
    return std::nullopt;
}

OptionalColor GameColorOfCode(char code) {
    const int value = HexValue(code);
    if (value < 0) {
        return std::nullopt;
    }
    // The digit's value is the table index, so the table must keep its order and 16 entries: 'c'
    // is 12, red.
    return FromHex(kGameColors[value].rrggbb);
}

ColorValue XtermColor(unsigned index) {
    const ColorPalette& sixteen = *PaletteOf(OutputFormat::Ansi16);
    if (index < sixteen.colors.size()) {
        return sixteen.colors[index];
    }
    const ColorPalette& cube = *PaletteOf(OutputFormat::Ansi256);
    // An index past the end of the table gets its last colour instead of reading beyond it.
    const std::size_t entry = std::min<std::size_t>(index - cube.firstCode, cube.colors.size() - 1);
    return cube.colors[entry];
}

}  // namespace vantrel
