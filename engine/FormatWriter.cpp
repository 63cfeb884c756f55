#include "FormatWriter.h"

#include "HexDigits.h"

namespace vantrel {

namespace {
constexpr std::size_t kFlushAt = 64 * 1024;
}

FormatWriter::FormatWriter(FadeSink& sink, bool merge) : sink_(sink), merge_(merge) {
    buffer_.reserve(kFlushAt + 256);
}

void FormatWriter::Begin() {
    Header();
}

void FormatWriter::Position(const unsigned char* bytes, std::size_t length, bool colored,
                            ColorValue color) {
    const bool isBreak = length == 1 && (bytes[0] == '\r' || bytes[0] == '\n');
    if (isBreak) {
        CloseRun();
        Break(bytes[0], afterCR_, colored, color);
        afterCR_ = bytes[0] == '\r';
    } else {
        afterCR_ = false;
        if (!colored) {
            CloseRun();
            Plain(bytes, length);
        } else {
            if (!(open_ && merge_ && color == openColor_)) {
                CloseRun();
                Open(color);
                open_ = true;
                openColor_ = color;
            }
            Text(bytes, length);
        }
    }
    if (buffer_.size() >= kFlushAt) {
        Flush();
    }
}

void FormatWriter::End() {
    CloseRun();
    Footer();
    Flush();
}

void FormatWriter::CloseRun() {
    if (open_) {
        Close();
        open_ = false;
    }
}

void FormatWriter::Flush() {
    if (!buffer_.empty()) {
        sink_.OnHtml(buffer_);
        buffer_.clear();
    }
}

void FormatWriter::Put(std::string_view text) {
    if (text.size() > kFlushAt) {
        // A very long position (a character with thousands of marks) goes through unbuffered.
        Flush();
        sink_.OnHtml(text);
        return;
    }
    buffer_.append(text);
}

void FormatWriter::PutHex(ColorValue color) {
    char digits[6];
    WriteHexPair(digits, RedOf(color));
    WriteHexPair(digits + 2, GreenOf(color));
    WriteHexPair(digits + 4, BlueOf(color));
    buffer_.append(digits, 6);
}

void FormatWriter::PutEscaped(const unsigned char* bytes, std::size_t length) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < length; ++i) {
        std::string_view entity;
        switch (bytes[i]) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = "&quot;";
                break;
            default:
                continue;
        }
        Raw(bytes + plain, i - plain);
        Put(entity);
        plain = i + 1;
    }
    Raw(bytes + plain, length - plain);
}

}  // namespace vantrel
