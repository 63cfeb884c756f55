#pragma once
// The formats whose colour is a code written before the text and in force until the next one:
// game chat (§x and &# hex codes, MiniMessage), IRC and terminals with a fixed palette, and the
// text with no colour at all. One writer, with each format's codes in a small class (Codes):
//   std::string_view Begin(), End()      around the whole output
//   std::string_view Reset()             ends the colour of a line that set one, before its
//                                        break and at the end ("" where a line break does)
//   std::string_view LineStart()         before the first position of every line (effects
//                                        that only a line's end ends), usually ""
//   std::string_view EndColor()          ends the colour within a line, before an uncoloured
//                                        character of a text written with given colours
//   char* PutCode(char* cursor, ColorValue color) const    the colour's code, at most 47 bytes
//   char* PutText(char* cursor, const unsigned char* bytes, std::size_t length, bool afterCode)
//       the characters, escaped as the format needs (at most 6 bytes out for each in);
//       `afterCode`: right after a code, where some formats must keep a character from being
//       read as part of it
//   static bool Plain(unsigned char byte)   PutText writes this ASCII byte as it is, in any
//                                           place
// Without merging every coloured position gets its code (a plain byte's element is the code
// and the byte, copied whole); with merging only a change of colour does, and every line
// begins with a code of its own.

#include <cstddef>
#include <string_view>
#include <utility>

#include "ColorValue.h"
#include "FormatWriter.h"
#include "SinkBuffer.h"
#include "WriterContract.h"

namespace vantrel {

template <class Codes>
class ColorCodeWriter : public FormatWriter {
  public:
    static constexpr FastPaths kFastPaths{.preparedElements = true, .joinRuns = true};
    static constexpr std::size_t kElementCopy = 48;  // a code with every effect, and the byte

    ColorCodeWriter(SinkBuffer& out, bool merge, Codes codes)
        : FormatWriter(out, merge),
          m_codes(std::move(codes)),
          m_hasLineStart(!m_codes.LineStart().empty()),
          m_lineBegun(!m_hasLineStart) {}

    void Begin() { m_out.Write(m_codes.Begin()); }
    void End() {
        m_out.SetCursor(EndLine(m_out.Room(SinkBuffer::kSlack)));
        m_out.Write(m_codes.End());
    }
    void SetColor(ColorValue color, bool lasting) {
        m_color = color;
        m_direct = !lasting;
        if (lasting) {
            char code[kElementCopy];
            const char* end = m_codes.PutCode(code, color);
            m_element.Set(std::string_view(code, static_cast<std::size_t>(end - code)), "", 0);
        }
    }

    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && !m_merge) {
            if (IsBreak(bytes[0])) {
                return Break(cursor, bytes[0]);
            }
            if (!m_direct && Codes::Plain(bytes[0]) && m_lineBegun) {
                m_lineSet = true;
                return m_element.Put<kElementCopy>(cursor, bytes[0]);
            }
        }
        return ColoredOther(cursor, bytes, length);
    }
    char* Uncolored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && IsBreak(bytes[0])) {
            return Break(cursor, bytes[0]);
        }
        return Text(BeginLine(cursor), bytes, length);
    }
    char* Before(char* cursor) {
        if (m_merge && m_open && m_openColor == m_color) {
            return cursor;
        }
        cursor = BeginLine(cursor);
        m_open = true;
        m_openColor = m_color;
        m_lineSet = true;
        m_afterCode = true;
        return m_direct ? m_codes.PutCode(cursor, m_color) : m_element.PutHead(cursor);
    }
    char* Text(char* cursor, const unsigned char* bytes, std::size_t length) {
        cursor = m_codes.PutText(cursor, bytes, length, m_afterCode);
        m_afterCode = false;
        return cursor;
    }
    char* After(char* cursor) { return cursor; }
    // Before an uncoloured character that must not show the colour in force (GivenColors.h).
    char* EndColor(char* cursor) {
        if (m_lineSet) {
            cursor = Put(cursor, m_codes.EndColor());
            m_lineBegun = !m_hasLineStart;  // the end of a colour ends the line's effects too
        }
        m_lineSet = false;
        m_open = false;
        m_afterCode = false;
        return cursor;
    }

    // The fast paths: the element of a plain byte is its code and the byte.
    PreparedElement::Shape Render(ColorValue color, char* out) const {
        const auto head = static_cast<std::uint8_t>(m_codes.PutCode(out, color) - out);
        return {head, static_cast<std::uint8_t>(head + 1)};
    }
    bool Prepares() const { return !m_merge && !m_hasLineStart; }
    static bool Plain(unsigned char byte) { return !IsBreak(byte) && Codes::Plain(byte); }
    void AfterPlain() {
        m_lineSet = true;
        m_afterCode = false;
    }
    bool ElementReady() const { return !m_merge && !m_direct && m_lineBegun; }
    static bool JoinsRun(unsigned char byte) { return Plain(byte); }

  private:
    char* ColoredOther(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && IsBreak(bytes[0])) {
            return Break(cursor, bytes[0]);
        }
        return Text(Before(cursor), bytes, length);
    }
    // The end of a line's colour: the reset where a code was written on it.
    char* EndLine(char* cursor) {
        if (m_lineSet) {
            m_lineSet = false;
            cursor = Put(cursor, m_codes.Reset());
        }
        m_open = false;
        m_afterCode = false;
        return cursor;
    }
    char* BeginLine(char* cursor) {
        if (m_lineBegun) {
            return cursor;
        }
        m_lineBegun = true;
        return Put(cursor, m_codes.LineStart());
    }
    char* Break(char* cursor, unsigned char byte) {
        cursor = EndLine(cursor);
        m_lineBegun = !m_hasLineStart;
        *cursor = static_cast<char>(byte);
        return cursor + 1;
    }

    Codes m_codes;
    const bool m_hasLineStart;  // the codes begin every line
    bool m_lineBegun;           // this line's start is written (or there is none)
    bool m_direct = false;      // the colour is for one position: its code written directly
    bool m_lineSet = false;     // a code was written on this line
    bool m_afterCode = false;   // the last thing written is a code
};

}  // namespace vantrel
