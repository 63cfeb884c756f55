#include "HtmlWriter.h"

#include "FadeEngine.h"
#include "HexDigits.h"

namespace vantrel {

HtmlWriter::HtmlWriter(bool quote, FadeSink& sink, std::size_t capacity)
    : sink_(sink), buffer_(std::make_unique_for_overwrite<char[]>(capacity + kSlack)) {
    cursor_ = buffer_.get();
    limit_ = buffer_.get() + capacity;
    const std::string_view head = quote ? std::string_view("<FONT COLOR=\"#000000\">")
                                        : std::string_view("<FONT COLOR=#000000>");
    head_ = head.size();
    digitsAt_ = quote ? 14 : 13;
    std::memcpy(element_, head.data(), head.size());
    element_[head_] = ' ';
    std::memcpy(element_ + head_ + 1, "</FONT>", 7);
}

void HtmlWriter::SetColor(ColorValue color) {
    WriteHexPair(element_ + digitsAt_, RedOf(color));
    WriteHexPair(element_ + digitsAt_ + 2, GreenOf(color));
    WriteHexPair(element_ + digitsAt_ + 4, BlueOf(color));
}

void HtmlWriter::Write(std::string_view text) {
    Flush();
    if (!text.empty()) {
        sink_.OnHtml(text);
    }
}

void HtmlWriter::Flush() {
    if (cursor_ != buffer_.get()) {
        sink_.OnHtml(std::string_view(buffer_.get(), cursor_ - buffer_.get()));
        cursor_ = buffer_.get();
    }
}

void HtmlWriter::LongElement(const unsigned char* chars, std::size_t length) {
    Flush();
    sink_.OnHtml(std::string_view(element_, head_));
    sink_.OnHtml(std::string_view(reinterpret_cast<const char*>(chars), length));
    std::memcpy(cursor_, "</FONT>", 7);
    cursor_ += 7;
}

}  // namespace vantrel
