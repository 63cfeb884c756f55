/*
 * Turns one colour, or a stretch of text, into the bytes each colour-code format expects. The
 * constructors build the chosen effects' codes once as a string, so writing a colour later only
 * copies them. PutCode and PutText write at the cursor and return the position just past their
 * last byte, which is why the calls nest. Nothing here checks for room or writes a terminator, so
 * the caller must have the space ready.
 */
#include "ColorCodes.h"

#include "HexDigits.h"

namespace vantrel::codes {

// Digits come out lowest first, so they are collected in `digits`, padded with zeros and then
// copied in reverse: 7 with width 2 is stored as '7', '0' and written as "07". The do-while gives
// zero its one digit. `width` must not pass 3, the size of the buffer.
char* PutNumber(char* cursor, unsigned value, int width) {
    char digits[3];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < 3);
    while (count < width) {
        digits[count++] = '0';
    }
    while (count > 0) {
        *cursor++ = digits[--count];
    }
    return cursor;
}

char* PutHex(char* cursor, ColorValue color, bool upper) {
    const HexPairTable& pairs = upper ? kHexPairs : kLowerHexPairs;
    for (const std::uint8_t component : {RedOf(color), GreenOf(color), BlueOf(color)}) {
        std::memcpy(cursor, pairs[component].data(), 2);
        cursor += 2;
    }
    return cursor;
}

std::string SgrEffects(const TextEffects& effects) {
    static constexpr std::string_view kNumbers[4] = {"1;", "3;", "4;", "9;"};
    return EffectCodes(effects, kNumbers);
}

// The order of `chosen` must match that of every table passed in, since only the index links an
// effect to its code. No effect chosen gives an empty string.
std::string EffectCodes(const TextEffects& effects, const std::string_view (&kCodes)[4]) {
    std::string codes;
    const bool chosen[4] = {effects.bold, effects.italic, effects.underline, effects.strikethrough};
    for (int i = 0; i < 4; ++i) {
        if (chosen[i]) {
            codes += kCodes[i];
        }
    }
    return codes;
}

namespace {
constexpr std::string_view kSection = "\xC2\xA7";  // §
constexpr std::string_view kSectionEffects[4] = {"\xC2\xA7l", "\xC2\xA7o", "\xC2\xA7n",
                                                 "\xC2\xA7m"};
constexpr std::string_view kAmpersandEffects[4] = {"&l", "&o", "&n", "&m"};
constexpr std::string_view kMiniMessageEffects[4] = {"<bold>", "<italic>", "<underlined>",
                                                     "<strikethrough>"};
constexpr std::string_view kIrcEffects[4] = {"\x02", "\x1D", "\x1F", "\x1E"};
}  // namespace

Minecraft::Minecraft(const TextEffects& chosen) : effects(EffectCodes(chosen, kSectionEffects)) {}

// The longest result is 33 bytes: 3 for the opening, 18 for six digits with a two-byte sign before
// each, and 12 for four effects. That stays within the writer's limit of 47.
char* Minecraft::PutCode(char* cursor, ColorValue color) const {
    char hex[6];
    PutHex(hex, color, false);
    cursor = PutBytes(PutBytes(cursor, kSection), "x");
    for (const char digit : hex) {
        cursor = PutBytes(cursor, kSection);
        *cursor++ = digit;
    }
    return effects.PutEffects(cursor);
}

MinecraftAmp::MinecraftAmp(const TextEffects& chosen)
    : effects(EffectCodes(chosen, kAmpersandEffects)) {}

char* MinecraftAmp::PutCode(char* cursor, ColorValue color) const {
    return effects.PutEffects(PutHex(PutBytes(cursor, "&#"), color, true));
}

MiniMessage::MiniMessage(const TextEffects& effects)
    : m_begin(EffectCodes(effects, kMiniMessageEffects)) {}

char* MiniMessage::PutCode(char* cursor, ColorValue color) {
    cursor = PutHex(PutBytes(cursor, "<#"), color, false);
    *cursor++ = '>';
    return cursor;
}

// The backslash is escaped too, or one in the text would join the escape written for a following
// '<'. Plain must name the same two bytes.
char* MiniMessage::PutText(char* cursor, const unsigned char* bytes, std::size_t length, bool) {
    for (std::size_t i = 0; i < length; ++i) {
        if (bytes[i] == '\\' || bytes[i] == '<') {
            *cursor++ = '\\';
        }
        *cursor++ = static_cast<char>(bytes[i]);
    }
    return cursor;
}

Irc::Irc(const TextEffects& effects)
    : PaletteCodes(*PaletteOf(OutputFormat::Irc)), m_lineStart(EffectCodes(effects, kIrcEffects)) {}

char* Irc::PutCode(char* cursor, ColorValue color) const {
    *cursor++ = '\x03';
    return PutNumber(cursor, CodeOf(color), 2);
}

char* Irc::PutText(char* cursor, const unsigned char* bytes, std::size_t length, bool afterCode) {
    // Only the first byte can touch the code's digits, so later commas go out as they are.
    if (afterCode && length > 0 && bytes[0] == ',') {
        cursor = PutBytes(cursor, "\x02\x02");
    }
    return PutBytes(cursor, bytes, length);
}

Ansi256::Ansi256(const TextEffects& effects)
    : PaletteCodes(*PaletteOf(OutputFormat::Ansi256)), m_effects(SgrEffects(effects)) {}

// Each effect brings its own semicolon, so bold with code 196 gives ESC[1;38;5;196m, and no
// effects leave no stray separator.
char* Ansi256::PutCode(char* cursor, ColorValue color) const {
    cursor = PutBytes(PutBytes(cursor, "\x1b["), m_effects);
    cursor = PutNumber(PutBytes(cursor, "38;5;"), CodeOf(color));
    *cursor++ = 'm';
    return cursor;
}

Ansi16::Ansi16(const TextEffects& effects)
    : PaletteCodes(*PaletteOf(OutputFormat::Ansi16)), m_effects(SgrEffects(effects)) {}

char* Ansi16::PutCode(char* cursor, ColorValue color) const {
    const unsigned index = CodeOf(color);
    cursor = PutBytes(PutBytes(cursor, "\x1b["), m_effects);
    // Index 1 gives 31, and index 9 gives 90 + 9 - 8 = 91.
    cursor = PutNumber(cursor, index < 8 ? 30 + index : 90 + index - 8);
    *cursor++ = 'm';
    return cursor;
}

Discord::Discord(const TextEffects& effects)
    : PaletteCodes(*PaletteOf(OutputFormat::Discord)), m_effects(SgrEffects(effects)) {}

char* Discord::PutCode(char* cursor, ColorValue color) const {
    cursor = PutBytes(PutBytes(cursor, "\x1b["), m_effects);
    // The palette's code is written as the complete SGR number, with no offset added as in Ansi16.
    cursor = PutNumber(cursor, CodeOf(color));
    *cursor++ = 'm';
    return cursor;
}

}  // namespace vantrel::codes
