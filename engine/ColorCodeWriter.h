#pragma once
// The formats whose colour is a code written before the text and in force until the next one:
// game chat (§x and &# hex codes, MiniMessage), IRC and terminals with a fixed palette, and the
// text with no colour at all. One writer, with each format's codes in a small class (Codes):
//   std::string_view Begin(), End()      around the whole output
//   std::string_view Reset()             ends the colour of a line that set one, before its
//                                        break and at the end ("" where a line break does)
//   char* PutCode(char* cursor, ColorValue color)          the colour's code, at most 64 bytes
//   char* PutText(char* cursor, const unsigned char* bytes, std::size_t length, bool afterCode)
//       the characters, escaped as the format needs (at most 6 bytes out for each in);
//       `afterCode`: right after a code, where some formats must keep a character from being
//       read as part of it
// Without merging every coloured position gets its code; with merging only a change of colour
// does, and every line begins with a code of its own.

#include <cstddef>
#include <string_view>

#include "ColorValue.h"
#include "SinkBuffer.h"
#include "WriterContract.h"

namespace vantrel {

template <class Codes>
class ColorCodeWriter {
  public:
    static constexpr FastPaths kFastPaths{};

    ColorCodeWriter(SinkBuffer& out, bool merge, Codes codes)
        : m_out(out), m_merge(merge), m_codes(std::move(codes)) {}

    void Begin() { m_out.Write(m_codes.Begin()); }
    void End() {
        char* cursor = m_out.Room(SinkBuffer::kSlack);
        m_out.SetCursor(EndLine(cursor));
        m_out.Write(m_codes.End());
    }
    void SetColor(ColorValue color, bool /*lasting*/) { m_color = color; }

    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && IsBreak(bytes[0])) {
            return Break(cursor, bytes[0]);
        }
        return Text(Before(cursor), bytes, length);
    }
    char* Uncolored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && IsBreak(bytes[0])) {
            return Break(cursor, bytes[0]);
        }
        return Text(cursor, bytes, length);
    }
    char* Before(char* cursor) {
        if (m_merge && m_lineSet && m_codeColor == m_color) {
            return cursor;
        }
        m_lineSet = true;
        m_codeColor = m_color;
        m_afterCode = true;
        return m_codes.PutCode(cursor, m_color);
    }
    char* Text(char* cursor, const unsigned char* bytes, std::size_t length) {
        cursor = m_codes.PutText(cursor, bytes, length, m_afterCode);
        m_afterCode = false;
        return cursor;
    }
    char* After(char* cursor) { return cursor; }

  private:
    static bool IsBreak(unsigned char byte) { return byte == '\r' || byte == '\n'; }
    // The end of a line's colour: the reset where one was set.
    char* EndLine(char* cursor) {
        if (m_lineSet) {
            m_lineSet = false;
            const std::string_view reset = m_codes.Reset();
            std::memcpy(cursor, reset.data(), reset.size());
            cursor += reset.size();
        }
        m_afterCode = false;
        return cursor;
    }
    char* Break(char* cursor, unsigned char byte) {
        cursor = EndLine(cursor);
        *cursor = static_cast<char>(byte);
        return cursor + 1;
    }

    SinkBuffer& m_out;
    const bool m_merge;
    Codes m_codes;
    ColorValue m_color = 0;
    ColorValue m_codeColor = 0;  // the colour of the code in force
    bool m_lineSet = false;      // a code was written on this line
    bool m_afterCode = false;    // the last thing written is a code
};

}  // namespace vantrel
