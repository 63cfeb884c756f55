#include "BbcodeFormatWriter.h"

#include <utility>

namespace vantrel {

BbcodeFormatWriter::BbcodeFormatWriter(const FadeOptions& options, const TextEffects& effects,
                                       SinkBuffer& out, bool merge)
    : FormatWriter(out, merge), m_options(options) {
    const std::pair<bool, std::string_view> tags[] = {{effects.bold, "b"},
                                                      {effects.italic, "i"},
                                                      {effects.underline, "u"},
                                                      {effects.strikethrough, "s"}};
    for (const auto& [on, tag] : tags) {
        if (on) {
            m_effectsOpen += "[" + std::string(tag) + "]";
            m_effectsClose.insert(0, "[/" + std::string(tag) + "]");
        }
    }
    m_element.Set("[color=#000000]", "[/color]", 8);
}

char* BbcodeFormatWriter::ColoredOther(char* cursor, const unsigned char* bytes,
                                       std::size_t length) {
    if (length == 1 && IsBreak(bytes[0])) {
        return Uncolored(cursor, bytes, length);  // line breaks stay outside the elements
    }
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
