#include "FontFormatWriter.h"

namespace vantrel {

FontFormatWriter::FontFormatWriter(const FadeOptions& options, SinkBuffer& out, bool merge)
    : FormatWriter(out, merge), info_(BuildInfoHTML(options)) {
    const std::string_view head =
        options.quote ? "<FONT COLOR=\"#000000\">" : "<FONT COLOR=#000000>";
    digitsAt_ = head.find('#') + 1;
    element_.Set(head, "</FONT>");
}

void FontFormatWriter::End() {
    out_.SetCursor(CloseRun(out_.Room(SinkBuffer::kSlack)));
    out_.Write(ClosingTag(info_));
}

}  // namespace vantrel
