#include "AnsiFormatWriter.h"

#include <array>
#include <string>

namespace vantrel {

namespace {
const std::array<std::string, 256>& DecimalTexts() {
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> t;
        for (int i = 0; i < 256; ++i) {
            t[i] = std::to_string(i);
        }
        return t;
    }();
    return texts;
}
}  // namespace

void AnsiFormatWriter::Open(ColorValue color) {
    if (merging() && active_ && color == activeColor_) {
        return;  // an uncoloured blank between two runs of one colour
    }
    const auto& decimal = DecimalTexts();
    Put("\x1b[38;2;");
    Put(decimal[RedOf(color)]);
    Put(";");
    Put(decimal[GreenOf(color)]);
    Put(";");
    Put(decimal[BlueOf(color)]);
    Put("m");
    active_ = true;
    activeColor_ = color;
}

void AnsiFormatWriter::Text(const unsigned char* bytes, std::size_t length) {
    Raw(bytes, length);
}

void AnsiFormatWriter::Break(unsigned char byte, bool, bool, ColorValue) {
    Reset();
    Raw(&byte, 1);
}

void AnsiFormatWriter::Footer() {
    Reset();
}

void AnsiFormatWriter::Reset() {
    if (active_) {
        Put("\x1b[0m");
        active_ = false;
    }
}

}  // namespace vantrel
