#include "BbcodeFormatWriter.h"

namespace vantrel {

BbcodeFormatWriter::BbcodeFormatWriter(const FadeOptions& options, SinkBuffer& out, bool merge)
    : FormatWriter(out, merge), options_(options) {
    element_.Set("[color=#000000]", "[/color]", 8);
}

char* BbcodeFormatWriter::ColoredOther(char* cursor, const unsigned char* bytes,
                                       std::size_t length) {
    if (length == 1 && IsBreak(bytes[0])) {
        return Uncolored(cursor, bytes, length);  // line breaks stay outside the elements
    }
    return After(Text(Before(cursor), bytes, length));
}

void BbcodeFormatWriter::Begin() {
    if (options_.includeName) {
        out_.Write("[font=" + options_.fontName + "]");
    }
    if (options_.includeSize) {
        out_.Write("[size=" + options_.sizeText + "]");
    }
}

void BbcodeFormatWriter::End() {
    out_.SetCursor(CloseRun(out_.Room(SinkBuffer::kSlack)));
    if (options_.includeSize) {
        out_.Write("[/size]");
    }
    if (options_.includeName) {
        out_.Write("[/font]");
    }
}

}  // namespace vantrel
