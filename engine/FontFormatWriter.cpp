#include "FontFormatWriter.h"

#include <utility>

namespace vantrel {

FontFormatWriter::FontFormatWriter(const FadeOptions& options, const TextEffects& effects,
                                   SinkBuffer& out, bool merge)
    : FormatWriter(out, merge), m_info(BuildInfoHTML(options)) {
    // Nested in the order they close: <B><I><U><S> ... </S></U></I></B>.
    const std::pair<bool, std::string_view> tags[] = {{effects.bold, "B"},
                                                      {effects.italic, "I"},
                                                      {effects.underline, "U"},
                                                      {effects.strikethrough, "S"}};
    for (const auto& [on, tag] : tags) {
        if (on) {
            m_effectsOpen += "<" + std::string(tag) + ">";
            m_effectsClose.insert(0, "</" + std::string(tag) + ">");
        }
    }
    const std::string_view head =
        options.quote ? "<FONT COLOR=\"#000000\">" : "<FONT COLOR=#000000>";
    m_element.Set(head, "</FONT>", head.find('#') + 1);
}

char* FontFormatWriter::ColoredOther(char* cursor, const unsigned char* bytes, std::size_t length) {
    if (length == 1 && IsBreak(bytes[0])) {
        // Line breaks keep elements of their own, and "<BR>" goes before every CR.
        cursor = CloseRun(cursor);
        if (bytes[0] == '\r') {
            cursor = Put(cursor, kBreakTag);
        }
        return m_element.Put<kElementCopy>(cursor, bytes[0]);
    }
    return After(Text(Before(cursor), bytes, length));
}

void FontFormatWriter::Begin() {
    m_out.Write(OpeningTag(m_info));
    m_out.Write(m_effectsOpen);
}

void FontFormatWriter::End() {
    m_out.SetCursor(CloseRun(m_out.Room(SinkBuffer::kSlack)));
    m_out.Write(m_effectsClose);
    m_out.Write(ClosingTag(m_info));
}

}  // namespace vantrel
