#pragma once
// The template format: the user's element (ElementTemplate.h) for each element, the characters
// unchanged inside it; with merging one element per run of equal colour within a line. Line
// breaks and uncoloured blanks are written as they are, outside any element; the user's texts
// come before and after the whole.

#include <cstring>
#include <string>

#include "ColorValue.h"
#include "ElementTemplate.h"
#include "SinkBuffer.h"
#include "WriterContract.h"

namespace vantrel {

class TemplateFormatWriter {
  public:
    static constexpr FastPaths kFastPaths{};

    TemplateFormatWriter(SinkBuffer& out, bool merge, ElementTemplate element, std::string begin,
                         std::string end)
        : m_out(out),
          m_merge(merge),
          m_element(std::move(element)),
          m_begin(std::move(begin)),
          m_end(std::move(end)) {}

    void Begin() { m_out.Write(m_begin); }
    void End() {
        m_out.SetCursor(Close(m_out.Room(SinkBuffer::kSlack)));
        m_out.Write(m_end);
    }
    void SetColor(ColorValue color, bool /*lasting*/) { m_color = color; }
    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && (bytes[0] == '\r' || bytes[0] == '\n')) {
            return Uncolored(cursor, bytes, length);
        }
        return After(Text(Before(cursor), bytes, length));
    }
    char* Uncolored(char* cursor, const unsigned char* bytes, std::size_t length) {
        return Text(Close(cursor), bytes, length);
    }
    char* Before(char* cursor) {
        if (m_merge && m_open && m_openColor == m_color) {
            return cursor;
        }
        cursor = Close(cursor);
        m_open = true;
        m_openColor = m_color;
        return m_element.PutHead(cursor, m_color);
    }
    char* Text(char* cursor, const unsigned char* bytes, std::size_t length) {
        std::memcpy(cursor, bytes, length);
        return cursor + length;
    }
    char* After(char* cursor) { return m_merge ? cursor : Close(cursor); }

  private:
    char* Close(char* cursor) {
        if (!m_open) {
            return cursor;
        }
        m_open = false;
        return m_element.PutTail(cursor, m_openColor);
    }

    SinkBuffer& m_out;
    const bool m_merge;
    ElementTemplate m_element;
    std::string m_begin;
    std::string m_end;
    ColorValue m_color = 0;
    bool m_open = false;
    ColorValue m_openColor = 0;
};

}  // namespace vantrel
