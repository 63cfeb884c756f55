#include "BbcodeFormatWriter.h"

namespace vantrel {

BbcodeFormatWriter::BbcodeFormatWriter(const FadeOptions& options, FadeSink& sink, bool merge)
    : FormatWriter(sink, merge), options_(options) {}

void BbcodeFormatWriter::Header() {
    if (options_.includeName) {
        Put("[font=" + options_.fontName + "]");
    }
    if (options_.includeSize) {
        Put("[size=" + options_.sizeText + "]");
    }
}

void BbcodeFormatWriter::Footer() {
    if (options_.includeSize) {
        Put("[/size]");
    }
    if (options_.includeName) {
        Put("[/font]");
    }
}

void BbcodeFormatWriter::Open(ColorValue color) {
    Put("[color=#");
    PutHex(color);
    Put("]");
}

void BbcodeFormatWriter::Text(const unsigned char* bytes, std::size_t length) {
    Raw(bytes, length);
}

void BbcodeFormatWriter::Close() {
    Put("[/color]");
}

void BbcodeFormatWriter::Break(unsigned char byte, bool, bool, ColorValue) {
    Raw(&byte, 1);
}

}  // namespace vantrel
