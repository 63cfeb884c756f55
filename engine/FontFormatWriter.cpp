/*
 * Prepares one FONT element with black as placeholder digits, which each colour later overwrites.
 * Begin writes the outer tag and then the effects' tags; End closes an open run first and then
 * those two in reverse order, so the nesting stays valid.
 */
#include "FontFormatWriter.h"

#include <utility>

namespace vantrel {

FontFormatWriter::FontFormatWriter(const FadeOptions& options, const TextEffects& effects,
                                   SinkBuffer& out, bool merge)
    : FormatWriter(out, merge), m_info(BuildInfoHTML(options)) {
    static constexpr std::string_view kTags[4] = {"B", "I", "U", "S"};
    EffectTags tags = NestedEffectTags(effects, kTags, "<>");
    m_effectsOpen = std::move(tags.open);
    m_effectsClose = std::move(tags.close);
    const std::string_view head =
        options.quote ? "<FONT COLOR=\"#000000\">" : "<FONT COLOR=#000000>";
    // The digits start right after the '#'. With quotes the element takes 22 + 1 + 7 = 30 bytes,
    // which fits the 32 that kElementCopy copies.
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
