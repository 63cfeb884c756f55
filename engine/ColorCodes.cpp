#include "ColorCodes.h"

#include "HexDigits.h"

namespace vantrel::codes {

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

char* Minecraft::PutCode(char* cursor, ColorValue color) {
    static constexpr std::string_view kSection = "\xC2\xA7";  // §
    char hex[6];
    PutHex(hex, color, false);
    cursor = PutBytes(PutBytes(cursor, kSection), "x");
    for (const char digit : hex) {
        cursor = PutBytes(cursor, kSection);
        *cursor++ = digit;
    }
    return cursor;
}

char* MinecraftAmp::PutCode(char* cursor, ColorValue color) {
    return PutHex(PutBytes(cursor, "&#"), color, true);
}

char* MiniMessage::PutCode(char* cursor, ColorValue color) {
    cursor = PutHex(PutBytes(cursor, "<#"), color, false);
    *cursor++ = '>';
    return cursor;
}

char* MiniMessage::PutText(char* cursor, const unsigned char* bytes, std::size_t length, bool) {
    for (std::size_t i = 0; i < length; ++i) {
        if (bytes[i] == '\\' || bytes[i] == '<') {
            *cursor++ = '\\';
        }
        *cursor++ = static_cast<char>(bytes[i]);
    }
    return cursor;
}

Irc::Irc() : PaletteCodes(*PaletteOf(OutputFormat::Irc)) {}

char* Irc::PutCode(char* cursor, ColorValue color) const {
    *cursor++ = '\x03';
    return PutNumber(cursor, CodeOf(color), 2);
}

char* Irc::PutText(char* cursor, const unsigned char* bytes, std::size_t length, bool afterCode) {
    if (afterCode && length > 0 && bytes[0] == ',') {
        cursor = PutBytes(cursor, "\x02\x02");
    }
    return PutBytes(cursor, bytes, length);
}

Ansi256::Ansi256() : PaletteCodes(*PaletteOf(OutputFormat::Ansi256)) {}

char* Ansi256::PutCode(char* cursor, ColorValue color) const {
    cursor = PutNumber(PutBytes(cursor, "\x1b[38;5;"), CodeOf(color));
    *cursor++ = 'm';
    return cursor;
}

Ansi16::Ansi16() : PaletteCodes(*PaletteOf(OutputFormat::Ansi16)) {}

char* Ansi16::PutCode(char* cursor, ColorValue color) const {
    const unsigned index = CodeOf(color);
    cursor = PutNumber(PutBytes(cursor, "\x1b["), index < 8 ? 30 + index : 90 + index - 8);
    *cursor++ = 'm';
    return cursor;
}

Discord::Discord() : PaletteCodes(*PaletteOf(OutputFormat::Discord)) {}

char* Discord::PutCode(char* cursor, ColorValue color) const {
    cursor = PutNumber(PutBytes(cursor, "\x1b["), CodeOf(color));
    *cursor++ = 'm';
    return cursor;
}

}  // namespace vantrel::codes
