#pragma once
// The codes of each colour-code format (ColorCodeWriter.h).

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "ColorPalettes.h"
#include "ColorValue.h"
#include "TextEffects.h"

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
// The effects' SGR numbers, each with its separator: "1;3;4;9;" for all four.
std::string SgrEffects(const TextEffects& effects);
// The effects' codes as one format writes them, `kCodes` holding its code for bold, italic,
// underline and strikethrough, in that order.
std::string EffectCodes(const TextEffects& effects, const std::string_view (&kCodes)[4]);

// Effects written once after a code (`PutEffects`); nothing when none is chosen.
class AfterCode {
  public:
    AfterCode() = default;
    explicit AfterCode(std::string codes) : m_codes(std::move(codes)) {}
    char* PutEffects(char* cursor) const { return PutBytes(cursor, m_codes); }

  private:
    std::string m_codes;
};

// The text as it is, nothing around it.
struct Unchanged {
    static char* PutText(char* cursor, const unsigned char* bytes, std::size_t length, bool) {
        return PutBytes(cursor, bytes, length);
    }
    static bool Plain(unsigned char) { return true; }
    static std::string_view Begin() { return ""; }
    static std::string_view End() { return ""; }
    static std::string_view Reset() { return ""; }
    static std::string_view LineStart() { return ""; }
    static std::string_view EndColor() { return ""; }
};

// §x§r§r§g§g§b§b: the game's hex form, lower-case digits as its own serializer writes them; a
// colour code ends the formats, so the effects (§l §o §n §m) follow every one.
struct Minecraft : Unchanged {
    explicit Minecraft(const TextEffects& effects);
    char* PutCode(char* cursor, ColorValue color) const;
    AfterCode effects;
    static std::string_view EndColor() { return "\xC2\xA7r"; }
};

// &#RRGGBB: the form chat plugins read; &l &o &n &m after every one.
struct MinecraftAmp : Unchanged {
    explicit MinecraftAmp(const TextEffects& effects);
    char* PutCode(char* cursor, ColorValue color) const;
    AfterCode effects;
    static std::string_view EndColor() { return "&r"; }
};

// <#rrggbb>, with \ and < escaped as MiniMessage reads them. Colour tags nest, so the effects'
// tags are written once, at the beginning, and stay open.
struct MiniMessage {
    explicit MiniMessage(const TextEffects& effects);
    static char* PutCode(char* cursor, ColorValue color);
    static char* PutText(char* cursor, const unsigned char* bytes, std::size_t length, bool);
    static bool Plain(unsigned char byte) { return byte != '\\' && byte != '<'; }
    std::string_view Begin() const { return m_begin; }
    static std::string_view End() { return ""; }
    static std::string_view Reset() { return ""; }
    static std::string_view LineStart() { return ""; }
    static std::string_view EndColor() { return "<reset>"; }

  private:
    std::string m_begin;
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
// \x0F ends a line's colour. The effects' codes (\x02 \x1D \x1F \x1E) are toggles that only
// a reset ends, so they come once at the start of every line (each line is a message of its
// own), not after every colour.
struct Irc : PaletteCodes {
    explicit Irc(const TextEffects& effects);
    char* PutCode(char* cursor, ColorValue color) const;
    static char* PutText(char* cursor, const unsigned char* bytes, std::size_t length,
                         bool afterCode);
    static bool Plain(unsigned char byte) { return byte != ','; }
    static std::string_view Begin() { return ""; }
    static std::string_view End() { return ""; }
    static std::string_view Reset() { return "\x0F"; }
    std::string_view LineStart() const { return m_lineStart; }
    static std::string_view EndColor() { return "\x0F"; }

  private:
    std::string m_lineStart;
};

// ESC[38;5;Nm, N from 16 to 255; the effects in the same sequence (ESC[1;4;38;5;Nm), as
// each line's reset ends them.
struct Ansi256 : PaletteCodes, Unchanged {
    explicit Ansi256(const TextEffects& effects);
    char* PutCode(char* cursor, ColorValue color) const;
    static std::string_view Reset() { return "\x1b[0m"; }
    static std::string_view EndColor() { return "\x1b[0m"; }

  private:
    std::string m_effects;  // "1;4;"
};

// ESC[3Xm for xterm's first eight, ESC[9Xm for the bright eight.
struct Ansi16 : PaletteCodes, Unchanged {
    explicit Ansi16(const TextEffects& effects);
    char* PutCode(char* cursor, ColorValue color) const;
    static std::string_view Reset() { return "\x1b[0m"; }
    static std::string_view EndColor() { return "\x1b[0m"; }

  private:
    std::string m_effects;
};

// ESC[3Xm of the eight colours a Discord ansi block shows, the whole in such a block; bold and
// underline only (EffectNotShown refuses the others).
struct Discord : PaletteCodes, Unchanged {
    explicit Discord(const TextEffects& effects);
    char* PutCode(char* cursor, ColorValue color) const;
    static std::string_view Begin() { return "```ansi\n"; }
    static std::string_view End() { return "\n```"; }
    static std::string_view Reset() { return "\x1b[0m"; }
    static std::string_view EndColor() { return "\x1b[0m"; }

  private:
    std::string m_effects;
};

// No colour at all: the text as it is.
struct NoColor : Unchanged {
    static char* PutCode(char* cursor, ColorValue) { return cursor; }
};

}  // namespace vantrel::codes
