#pragma once
// 24-bit terminal colour: ESC[38;2;R;G;Bm before each element (with merging only where the
// colour changes), ESC[0m at the end of every line that set a colour (before its CR or LF)
// and at the end of the output when a colour is still set. Uncoloured positions are written
// as they are; font name and size have no meaning in a terminal.

#include <string>

#include "FormatWriter.h"
#include "TextEffects.h"

namespace vantrel {

class AnsiFormatWriter : public FormatWriter {
  public:
    // The effects go in every colour's sequence: a line's reset ends them too.
    AnsiFormatWriter(const TextEffects& effects, SinkBuffer& out, bool merge);

    void Begin() {}
    void End();
    void SetColor(ColorValue color, bool lasting);
    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && !m_merge) {
            if (IsBreak(bytes[0])) {
                return Break(cursor, bytes[0]);  // here, as every line has one or two
            }
            if (!m_direct) {
                if (!m_active) [[unlikely]] {  // a test instead of a store at every position
                    m_active = true;
                }
                return m_element.Put<kElementCopy>(cursor, bytes[0]);
            }
        }
        if (length == 1 && m_merge && m_open && m_color == m_openColor && !IsBreak(bytes[0])) {
            *cursor = static_cast<char>(bytes[0]);
            return cursor + 1;
        }
        return ColoredOther(cursor, bytes, length);
    }
    char* Uncolored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && IsBreak(bytes[0])) {
            return Break(cursor, bytes[0]);
        }
        m_open = false;
        return Put(cursor, bytes, length);
    }
    char* Before(char* cursor) {
        if (m_merge && m_open && m_color == m_openColor) {
            return cursor;
        }
        m_open = true;
        m_openColor = m_color;
        // An uncoloured blank between two runs of one colour leaves the colour set.
        if (m_merge && m_active && m_color == m_activeColor) {
            return cursor;
        }
        m_active = true;
        m_activeColor = m_color;
        return m_direct ? PutSequence(cursor, m_color) : m_element.PutHead(cursor);
    }
    char* Text(char* cursor, const unsigned char* bytes, std::size_t length) {
        return Put(cursor, bytes, length);
    }
    char* After(char* cursor) { return cursor; }
    // Before an uncoloured character that must not show the colour in force (GivenColors.h).
    char* EndColor(char* cursor) {
        m_open = false;
        return Reset(cursor);
    }

    static constexpr FastPaths kFastPaths{.preparedElements = true, .joinRuns = true};
    static constexpr std::size_t kElementCopy = 32;
    PreparedElement::Shape Render(ColorValue color, char* out) const {
        const auto head = static_cast<std::uint8_t>(PutSequence(out, color) - out);
        return {head, static_cast<std::uint8_t>(head + 1)};
    }
    bool Prepares() const { return !m_merge; }
    static bool JoinsRun(unsigned char byte) { return GoesOnAsItIs(byte, false); }
    static bool Plain(unsigned char byte) { return !IsBreak(byte); }
    void AfterPlain() { m_active = true; }
    bool ElementReady() const { return !m_merge && !m_direct; }

  private:
    // The rare cases, out of the loop that calls Colored.
    char* ColoredOther(char* cursor, const unsigned char* bytes, std::size_t length);

    // ESC[38;2;R;G;Bm, the effects' numbers first
    char* PutSequence(char* cursor, ColorValue color) const;

    char* Break(char* cursor, unsigned char byte) {
        m_open = false;
        cursor = Reset(cursor);
        *cursor = static_cast<char>(byte);
        return cursor + 1;
    }
    char* Reset(char* cursor) {
        if (!m_active) {
            return cursor;
        }
        m_active = false;
        return Put(cursor, "\x1b[0m");
    }

    std::string m_effects;  // "1;4;" for bold and underline
    bool m_direct = false;  // the colour is for one position: written without the element
    bool m_active = false;  // a colour is set since the last reset
    ColorValue m_activeColor = 0;
};

}  // namespace vantrel
