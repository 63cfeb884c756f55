#include "BbcodeFormatWriter.h"

namespace vantrel {

BbcodeFormatWriter::BbcodeFormatWriter(const FadeOptions& options, SinkBuffer& out, bool merge)
    : FormatWriter(out, merge), m_options(options) {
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
}

void BbcodeFormatWriter::End() {
    m_out.SetCursor(CloseRun(m_out.Room(SinkBuffer::kSlack)));
    if (!m_options.bbcodeSize.empty()) {
        m_out.Write("[/size]");
    }
    if (!m_options.bbcodeFont.empty()) {
        m_out.Write("[/font]");
    }
}

}  // namespace vantrel
