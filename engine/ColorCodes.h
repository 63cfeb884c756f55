#pragma once
// The codes of each colour-code format (ColorCodeWriter.h).

#include <cstddef>
#include <cstring>
#include <string_view>

#include "ColorPalettes.h"
#include "ColorValue.h"

namespace vantrel::codes {

inline char* PutBytes(char* cursor, std::string_view bytes) {
    if (bytes.empty()) {
        return cursor;  // (an empty view may hold no pointer, which memcpy must not get)
    }
    std::memcpy(cursor, bytes.data(), bytes.size());
    return cursor + bytes.size();
}
inline char* PutBytes(char* cursor, const unsigned char* bytes, std::size_t length) {
    std::memcpy(cursor, bytes, length);
    return cursor + length;
}
// Decimal digits of a number below 1000, `width` at least.
char* PutNumber(char* cursor, unsigned value, int width = 1);
// RRGGBB or rrggbb.
char* PutHex(char* cursor, ColorValue color, bool upper);

// The text as it is, nothing around it.
struct Unchanged {
    static char* PutText(char* cursor, const unsigned char* bytes, std::size_t length, bool) {
        return PutBytes(cursor, bytes, length);
    }
    static bool Plain(unsigned char) { return true; }
    static std::string_view Begin() { return ""; }
    static std::string_view End() { return ""; }
    static std::string_view Reset() { return ""; }
    static std::string_view EndColor() { return ""; }
};

// §x§r§r§g§g§b§b: the game's hex form, lower-case digits as its own serializer writes them.
struct Minecraft : Unchanged {
    static char* PutCode(char* cursor, ColorValue color);
    static std::string_view EndColor() { return "\xC2\xA7r"; }
};

// &#RRGGBB: the form chat plugins read.
struct MinecraftAmp : Unchanged {
    static char* PutCode(char* cursor, ColorValue color);
    static std::string_view EndColor() { return "&r"; }
};

// <#rrggbb>, with \ and < escaped as MiniMessage reads them.
struct MiniMessage {
    static char* PutCode(char* cursor, ColorValue color);
    static char* PutText(char* cursor, const unsigned char* bytes, std::size_t length, bool);
    static bool Plain(unsigned char byte) { return byte != '\\' && byte != '<'; }
    static std::string_view Begin() { return ""; }
    static std::string_view End() { return ""; }
    static std::string_view Reset() { return ""; }
    static std::string_view EndColor() { return "<reset>"; }
};

// A palette's number for a colour the fade gives (already one of the palette's).
class PaletteCodes {
  public:
    explicit PaletteCodes(const ColorPalette& palette) : m_palette(palette) {}
    unsigned CodeOf(ColorValue color) const {
        if (color != m_lastColor || !m_known) {
            m_lastColor = color;
            m_lastCode = PaletteCodeOf(m_palette, color);
            m_known = true;
        }
        return m_lastCode;
    }

  private:
    const ColorPalette& m_palette;
    // The last colour asked for (a cache: asking changes nothing else).
    mutable ColorValue m_lastColor = 0;
    mutable unsigned m_lastCode = 0;
    mutable bool m_known = false;
};

// \x03NN: two digits always, so a digit after it is never read as a third; a comma right after
// it would start a background colour, so it is kept apart by \x02\x02 (bold on and off).
// \x0F ends a line's colour.
struct Irc : PaletteCodes {
    Irc();
    char* PutCode(char* cursor, ColorValue color) const;
    static char* PutText(char* cursor, const unsigned char* bytes, std::size_t length,
                         bool afterCode);
    static bool Plain(unsigned char byte) { return byte != ','; }
    static std::string_view Begin() { return ""; }
    static std::string_view End() { return ""; }
    static std::string_view Reset() { return "\x0F"; }
    static std::string_view EndColor() { return "\x0F"; }
};

// ESC[38;5;Nm, N from 16 to 255.
struct Ansi256 : PaletteCodes, Unchanged {
    Ansi256();
    char* PutCode(char* cursor, ColorValue color) const;
    static std::string_view Reset() { return "\x1b[0m"; }
    static std::string_view EndColor() { return "\x1b[0m"; }
};

// ESC[3Xm for xterm's first eight, ESC[9Xm for the bright eight.
struct Ansi16 : PaletteCodes, Unchanged {
    Ansi16();
    char* PutCode(char* cursor, ColorValue color) const;
    static std::string_view Reset() { return "\x1b[0m"; }
    static std::string_view EndColor() { return "\x1b[0m"; }
};

// ESC[3Xm of the eight colours a Discord ansi block shows, the whole in such a block.
struct Discord : PaletteCodes, Unchanged {
    Discord();
    char* PutCode(char* cursor, ColorValue color) const;
    static std::string_view Begin() { return "```ansi\n"; }
    static std::string_view End() { return "\n```"; }
    static std::string_view Reset() { return "\x1b[0m"; }
    static std::string_view EndColor() { return "\x1b[0m"; }
};

// No colour at all: the text as it is.
struct NoColor : Unchanged {
    static char* PutCode(char* cursor, ColorValue) { return cursor; }
};

}  // namespace vantrel::codes
