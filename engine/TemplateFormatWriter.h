#pragma once
// The template format: the user's element (ElementTemplate.h) for each element, the characters
// unchanged inside it; with merging one element per run of equal colour within a line. Line
// breaks and uncoloured blanks are written as they are, outside any element; the user's texts
// come before and after the whole. Without merging, an element short enough to be copied whole
// is prepared once for each lasting colour, as the built-in formats' are.

#include <cstring>
#include <string>

#include "ColorValue.h"
#include "ElementTemplate.h"
#include "FormatWriter.h"
#include "SinkBuffer.h"
#include "WriterContract.h"

namespace vantrel {

class TemplateFormatWriter {
  public:
    static constexpr FastPaths kFastPaths{.preparedElements = true};
    static constexpr std::size_t kElementCopy = 64;

    TemplateFormatWriter(SinkBuffer& out, bool merge, ElementTemplate element, std::string begin,
                         std::string end)
        : m_out(out),
          m_merge(merge),
          m_element(std::move(element)),
          m_begin(std::move(begin)),
          m_end(std::move(end)),
          // White has the longest numbers: no element is longer than its.
          m_fits(!m_merge && ElementSize(0xFFFFFF) <= kElementCopy) {}

    void Begin() { m_out.Write(m_begin); }
    void End() {
        m_out.SetCursor(Close(m_out.Room(SinkBuffer::kSlack)));
        m_out.Write(m_end);
    }
    void SetColor(ColorValue color, bool lasting) {
        m_color = color;
        m_lasting = lasting && m_fits;
        if (m_lasting) {
            char head[kElementCopy];
            char tail[kElementCopy];
            const char* headEnd = m_element.PutHead(head, color);
            const char* tailEnd = m_element.PutTail(tail, color);
            m_prepared.Set(std::string_view(head, static_cast<std::size_t>(headEnd - head)),
                           std::string_view(tail, static_cast<std::size_t>(tailEnd - tail)), 0);
        }
    }
    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && m_lasting && Plain(bytes[0])) {
            return m_prepared.Put<kElementCopy>(cursor, bytes[0]);
        }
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

    // The fast paths: an element of one character copied whole.
    PreparedElement::Shape Render(ColorValue color, char* out) const {
        VANTREL_ASSERT(m_fits);
        char* cursor = m_element.PutHead(out, color);
        const auto head = static_cast<std::uint8_t>(cursor - out);
        *cursor++ = ' ';
        return {head, static_cast<std::uint8_t>(m_element.PutTail(cursor, color) - out)};
    }
    bool Prepares() const { return m_fits; }
    static bool Plain(unsigned char byte) { return byte != '\r' && byte != '\n'; }
    bool ElementReady() const { return m_lasting; }
    template <std::size_t kCopy>
    char* PutPlain(char* cursor, const unsigned char* bytes, std::size_t count) const {
        return m_prepared.PutEach<kCopy>(cursor, bytes, count);
    }
    void AfterPlain() {}

  private:
    std::size_t ElementSize(ColorValue color) const {
        char bytes[2 * ElementTemplate::kMostBytes];
        return static_cast<std::size_t>(m_element.PutHead(bytes, color) - bytes) + 1 +
               static_cast<std::size_t>(m_element.PutTail(bytes, color) - bytes);
    }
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
    const bool m_fits;       // without merging, and an element fits a copy
    bool m_lasting = false;  // m_prepared is the current colour's element
    PreparedElement m_prepared;
};

}  // namespace vantrel
