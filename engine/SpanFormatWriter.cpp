#include "SpanFormatWriter.h"

#include "CssFontSize.h"
#include "HexDigits.h"

namespace vantrel {

namespace {
// A CSS string in single quotes: quote, backslash and control characters as CSS escapes.
std::string CssString(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\'' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += '\\';
            out += kHexPairs[byte][0];
            out += kHexPairs[byte][1];
            out += ' ';
        } else {
            out += c;
        }
    }
    return out + "'";
}
}  // namespace

SpanFormatWriter::SpanFormatWriter(const FadeOptions& options, FadeSink& sink, bool merge)
    : FormatWriter(sink, merge), wrapperStyle_(WrapperStyle(options)) {}

std::string SpanFormatWriter::WrapperStyle(const FadeOptions& options) {
    std::string style;
    if (options.includeName) {
        style = "font-family:" + CssString(options.fontName);
    }
    if (options.includeSize) {
        const std::string size = CssFontSizeDeclaration(options.sizeText);
        if (!size.empty()) {
            style += (style.empty() ? "" : ";") + size;
        }
    }
    return style;
}

void SpanFormatWriter::Header() {
    if (!wrapperStyle_.empty()) {
        Put("<span style=\"");
        PutEscaped(reinterpret_cast<const unsigned char*>(wrapperStyle_.data()),
                   wrapperStyle_.size());
        Put("\">");
    }
}

void SpanFormatWriter::Footer() {
    if (!wrapperStyle_.empty()) {
        Put("</span>");
    }
}

void SpanFormatWriter::Open(ColorValue color) {
    Put("<span style=\"color:#");
    PutHex(color);
    Put("\">");
}

void SpanFormatWriter::Text(const unsigned char* bytes, std::size_t length) {
    PutEscaped(bytes, length);
}

void SpanFormatWriter::Close() {
    Put("</span>");
}

void SpanFormatWriter::Break(unsigned char byte, bool afterCR, bool, ColorValue) {
    // The LF of a CR LF pair already has its <br>; the break characters keep the HTML's lines
    // and render as nothing after a <br>.
    if (!(byte == '\n' && afterCR)) {
        Put("<br>");
    }
    Raw(&byte, 1);
}

}  // namespace vantrel
