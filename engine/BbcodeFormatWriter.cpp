/*
 * Writes nested BBCode tags: Begin opens font, size and effects in that order, the colour elements
 * follow, and End closes everything in reverse.
 */
#include "BbcodeFormatWriter.h"

#include <utility>

namespace vantrel {

BbcodeFormatWriter::BbcodeFormatWriter(const FadeOptions& options, const TextEffects& effects,
                                       SinkBuffer& out, bool merge)
    : FormatWriter(out, merge), m_options(options) {
    static constexpr std::string_view kTags[4] = {"b", "i", "u", "s"};
    EffectTags tags = NestedEffectTags(effects, kTags, "[]");
    m_effectsOpen = std::move(tags.open);
    m_effectsClose = std::move(tags.close);
    // The 8 is where the six digits start, right after "[color=#"; the black given here only holds
    // their place.
    m_element.Set("[color=#000000]", "[/color]", 8);
}

char* BbcodeFormatWriter::ColoredOther(char* cursor, const unsigned char* bytes,
                                       std::size_t length) {
    if (length == 1 && IsBreak(bytes[0])) {
        return Uncolored(cursor, bytes, length);  // line breaks stay outside the elements
    }
    // When merging, After leaves the run open for the next character of that colour; otherwise
    // each call writes its own head and tail.
    return After(Text(Before(cursor), bytes, length));
}

void BbcodeFormatWriter::Begin() {
    if (!m_options.bbcodeFont.empty()) {
        m_out.Write("[font=" + m_options.bbcodeFont + "]");
    }
    if (!m_options.bbcodeSize.empty()) {
        m_out.Write("[size=" + m_options.bbcodeSize + "]");
    }
    m_out.Write(m_effectsOpen);
}

void BbcodeFormatWriter::End() {
    // An open colour run must close before the effects do, or the tags would overlap instead of
    // nesting.
    m_out.SetCursor(CloseRun(m_out.Room(SinkBuffer::kSlack)));
    m_out.Write(m_effectsClose);
    if (!m_options.bbcodeSize.empty()) {
        m_out.Write("[/size]");
    }
    if (!m_options.bbcodeFont.empty()) {
        m_out.Write("[/font]");
    }
}

}  // namespace vantrel
