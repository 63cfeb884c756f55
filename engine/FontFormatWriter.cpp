#include "FontFormatWriter.h"

namespace vantrel {

FontFormatWriter::FontFormatWriter(const FadeOptions& options, FadeSink& sink, bool merge)
    : FormatWriter(sink, merge), info_(BuildInfoHTML(options)), quote_(options.quote) {}

void FontFormatWriter::Header() {
    Put(OpeningTag(info_));
}

void FontFormatWriter::Footer() {
    Put(ClosingTag(info_));
}

void FontFormatWriter::Open(ColorValue color) {
    Put(quote_ ? "<FONT COLOR=\"#" : "<FONT COLOR=#");
    PutHex(color);
    Put(quote_ ? "\">" : ">");
}

void FontFormatWriter::Text(const unsigned char* bytes, std::size_t length) {
    if (merging()) {
        PutEscaped(bytes, length);
    } else {
        Raw(bytes, length);
    }
}

void FontFormatWriter::Close() {
    Put("</FONT>");
}

void FontFormatWriter::Break(unsigned char byte, bool, bool colored, ColorValue color) {
    // As in the classic output: "<BR>" before every CR, none for an LF; the break characters
    // keep their own elements when they have a colour.
    if (byte == '\r') {
        Put("<BR>");
    }
    if (colored) {
        Open(color);
        Raw(&byte, 1);
        Close();
    } else {
        Raw(&byte, 1);
    }
}

}  // namespace vantrel
