#include "ColorNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "ColorPalettes.h"

namespace vantrel {

namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rrggbb;
};

constexpr ColorValue FromHex(std::uint32_t rrggbb) {
    return PackColor(rrggbb >> 16, rrggbb >> 8, rrggbb);
}

// Sorted by name, for a binary search.
constexpr NamedColor kCssColors[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};

static_assert(std::is_sorted(std::begin(kCssColors), std::end(kCssColors),
                             [](const NamedColor& a, const NamedColor& b) {
                                 return a.name < b.name;
                             }));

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
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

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
    std::string_view inside = value.substr(open + 1, value.size() - open - 2);
    unsigned components[3] = {0, 0, 0};
    for (unsigned& component : components) {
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
                number = std::min(number * 10 + (inside.front() - '0'), 1e6);
                ++digits;
            } else {
                number += (inside.front() - '0') * scale;
                scale /= 10;
                ++digits;
            }
            inside.remove_prefix(1);
        }
        if (digits == 0) {
            return std::nullopt;
        }
        if (!inside.empty() && inside.front() == '%') {
            number = number * 255 / 100;
            inside.remove_prefix(1);
        }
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
    const std::string lower = Lower(name);
    const auto* end = std::end(kCssColors);
    const auto* found = std::lower_bound(
        std::begin(kCssColors), end, lower,
        [](const NamedColor& entry, const std::string& key) { return entry.name < key; });
    if (found == end || found->name != lower) {
        return std::nullopt;
    }
    return FromHex(found->rrggbb);
}

OptionalColor ParseCssColor(std::string_view value) {
    value = Trimmed(value);
    if (value.empty()) {
        return std::nullopt;
    }
    if (value.front() == '#') {
        const std::string_view digits = value.substr(1);
        if (digits.size() == 3 && HexValue(digits[0]) >= 0 && HexValue(digits[1]) >= 0 &&
            HexValue(digits[2]) >= 0) {
            const auto twice = [&](std::size_t i) {
                return static_cast<unsigned>(HexValue(digits[i]) * 17);
            };
            return PackColor(twice(0), twice(1), twice(2));
        }
        return SixHexDigits(digits);
    }
    if (value.back() == ')') {
        return ParseRgbFunction(value);
    }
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
    return FromHex(kGameColors[value].rrggbb);
}

ColorValue XtermColor(unsigned index) {
    const ColorPalette& sixteen = *PaletteOf(OutputFormat::Ansi16);
    if (index < sixteen.colors.size()) {
        return sixteen.colors[index];
    }
    const ColorPalette& cube = *PaletteOf(OutputFormat::Ansi256);
    const std::size_t entry = std::min<std::size_t>(index - cube.firstCode, cube.colors.size() - 1);
    return cube.colors[entry];
}

}  // namespace vantrel
