/*
 * Holds the fixed palettes as constant tables and finds, for a colour, the nearest entry and that
 * entry's number in the output format. PaletteOf picks the table for a format, and a PaletteMapper
 * built on it converts the entries to OKLab once, so that a search converts just the colour asked
 * for. Search runs on a cache miss in Nearest. PaletteCodeOf then turns the mapped colour back
 * into a number by exact comparison.
 */
#include "ColorPalettes.h"

#include "OkLab.h"

namespace vantrel {

namespace {

constexpr ColorValue Hex(std::uint32_t rrggbb) {
    // PackColor keeps the low eight bits of each argument, so the shifted values need no masks.
    // The byte order flips: Hex(0xFF8C00) gives 0x008CFF, with red in the low byte.
    return PackColor(rrggbb >> 16, rrggbb >> 8, rrggbb);
}

// mIRC's 99 colours, 0 to 98.
constexpr std::array<ColorValue, 99> kIrc = {
    Hex(0xFFFFFF), Hex(0x000000), Hex(0x00007F), Hex(0x009300), Hex(0xFF0000), Hex(0x7F0000),
    Hex(0x9C009C), Hex(0xFC7F00), Hex(0xFFFF00), Hex(0x00FC00), Hex(0x009393), Hex(0x00FFFF),
    Hex(0x0000FC), Hex(0xFF00FF), Hex(0x7F7F7F), Hex(0xD2D2D2), Hex(0x470000), Hex(0x472100),
    Hex(0x474700), Hex(0x324700), Hex(0x004700), Hex(0x00472C), Hex(0x004747), Hex(0x002747),
    Hex(0x000047), Hex(0x2E0047), Hex(0x470047), Hex(0x47002A), Hex(0x740000), Hex(0x743A00),
    Hex(0x747400), Hex(0x517400), Hex(0x007400), Hex(0x007449), Hex(0x007474), Hex(0x004074),
    Hex(0x000074), Hex(0x4B0074), Hex(0x740074), Hex(0x740045), Hex(0xB50000), Hex(0xB56300),
    Hex(0xB5B500), Hex(0x7DB500), Hex(0x00B500), Hex(0x00B571), Hex(0x00B5B5), Hex(0x0063B5),
    Hex(0x0000B5), Hex(0x7500B5), Hex(0xB500B5), Hex(0xB5006B), Hex(0xFF0000), Hex(0xFF8C00),
    Hex(0xFFFF00), Hex(0xB2FF00), Hex(0x00FF00), Hex(0x00FFA0), Hex(0x00FFFF), Hex(0x008CFF),
    Hex(0x0000FF), Hex(0xA500FF), Hex(0xFF00FF), Hex(0xFF0098), Hex(0xFF5959), Hex(0xFFB459),
    Hex(0xFFFF71), Hex(0xCFFF60), Hex(0x6FFF6F), Hex(0x65FFC9), Hex(0x6DFFFF), Hex(0x59B4FF),
    Hex(0x5959FF), Hex(0xC459FF), Hex(0xFF66FF), Hex(0xFF59BC), Hex(0xFF9C9C), Hex(0xFFD39C),
    Hex(0xFFFF9C), Hex(0xE2FF9C), Hex(0x9CFF9C), Hex(0x9CFFDB), Hex(0x9CFFFF), Hex(0x9CD3FF),
    Hex(0x9C9CFF), Hex(0xDC9CFF), Hex(0xFF9CFF), Hex(0xFF94D3), Hex(0x000000), Hex(0x131313),
    Hex(0x282828), Hex(0x363636), Hex(0x4D4D4D), Hex(0x656565), Hex(0x818181), Hex(0x9F9F9F),
    Hex(0xBCBCBC), Hex(0xE2E2E2), Hex(0xFFFFFF)};

// xterm's default 16.
constexpr std::array<ColorValue, 16> kXterm16 = {
    Hex(0x000000), Hex(0xCD0000), Hex(0x00CD00), Hex(0xCDCD00), Hex(0x0000EE), Hex(0xCD00CD),
    Hex(0x00CDCD), Hex(0xE5E5E5), Hex(0x7F7F7F), Hex(0xFF0000), Hex(0x00FF00), Hex(0xFFFF00),
    Hex(0x5C5CFF), Hex(0xFF00FF), Hex(0x00FFFF), Hex(0xFFFFFF)};

// xterm's 16 to 255: the 6x6x6 cube, then 24 greys.
constexpr std::array<ColorValue, 240> kXterm256 = [] {
    constexpr unsigned kLevels[] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
    std::array<ColorValue, 240> table{};
    std::size_t i = 0;
    for (unsigned r = 0; r < 6; ++r) {
        for (unsigned g = 0; g < 6; ++g) {
            // Blue must vary fastest, because an entry's position is its number: 16 + 36r + 6g +
            // b, so pure red (r = 5) lands at index 180, code 196.
            for (unsigned b = 0; b < 6; ++b) {
                table[i++] = PackColor(kLevels[r], kLevels[g], kLevels[b]);
            }
        }
    }
    // The cube filled indices 0 to 215, so the greys take 216 to 239, codes 232 to 255, with
    // levels from 8 to 238.
    for (unsigned grey = 0; grey < 24; ++grey) {
        const unsigned level = 8 + 10 * grey;
        table[i++] = PackColor(level, level, level);
    }
    return table;
}();

// The eight colours a Discord ansi block shows, codes 30 to 37.
constexpr std::array<ColorValue, 8> kDiscord = {Hex(0x4F545C), Hex(0xDC322F), Hex(0x859900),
                                                Hex(0xB58900), Hex(0x268BD2), Hex(0xD33682),
                                                Hex(0x2AA198), Hex(0xFFFFFF)};

// Each palette only views its table; the tables are static, so copies of a palette stay valid too.
const ColorPalette kIrcPalette{kIrc, 0};
const ColorPalette kXterm16Palette{kXterm16, 0};
const ColorPalette kXterm256Palette{kXterm256, 16};
const ColorPalette kDiscordPalette{kDiscord, 30};

std::array<double, 3> LabOf(ColorValue color) {
    const OkLabColor lab = OkLabFromColor(color);
    return {lab.L, lab.a, lab.b};
}

}  // namespace

const ColorPalette* PaletteOf(OutputFormat format) {
    switch (format) {
        case OutputFormat::Irc:
            return &kIrcPalette;
        case OutputFormat::Ansi256:
            return &kXterm256Palette;
        case OutputFormat::Ansi16:
            return &kXterm16Palette;
        case OutputFormat::Discord:
            return &kDiscordPalette;
        default:
            return nullptr;
    }
}

PaletteMapper::PaletteMapper(const ColorPalette& palette)
    : m_palette(palette), m_cache(std::size_t{1} << kCacheBits) {
    // Keeps m_labs in step with palette.colors, since Search returns an index into one that Map
    // uses on the other.
    for (const ColorValue entry : palette.colors) {
        m_labs.push_back(LabOf(entry));
    }
}

std::size_t PaletteMapper::Search(ColorValue color) const {
    const std::array<double, 3> lab = LabOf(color);
    std::size_t best = 0;
    double bestDistance = 0;
    for (std::size_t i = 0; i < m_labs.size(); ++i) {
        const double dL = lab[0] - m_labs[i][0];
        const double da = lab[1] - m_labs[i][1];
        const double db = lab[2] - m_labs[i][2];
        // The squared distance orders entries just as the distance does, so no square root is
        // needed.
        const double distance = dL * dL + da * da + db * db;
        // The first entry is taken unconditionally, which is why bestDistance can start at 0. In
        // the IRC table red stands at 4 and 52, and the strict comparison keeps 4.
        if (i == 0 || distance < bestDistance) {  // strictly nearer: ties keep the lower index
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

unsigned PaletteCodeOf(const ColorPalette& palette, ColorValue entry) {
    // Table entries have a zero top byte, so it is cleared here before the exact comparison.
    const ColorValue rgb = entry & 0xFFFFFFu;
    for (std::size_t i = 0; i < palette.colors.size(); ++i) {
        if (palette.colors[i] == rgb) {
            return palette.firstCode + static_cast<unsigned>(i);
        }
    }
    // A colour that is not in the palette gets the first entry's number, so pass a colour that Map
    // returned.
    return palette.firstCode;
}

}  // namespace vantrel
