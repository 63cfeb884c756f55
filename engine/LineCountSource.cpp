#include "LineCountSource.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

namespace {
constexpr std::size_t kPiece = 64 * 1024;
}

LineCountSource::LineCountSource(Reader read, TextMode mode, bool skipWhitespace)
    : read_(std::move(read)), counter_(mode, skipWhitespace, true), buffer_(kPiece) {}

LineCountSource::Reader LineCountSource::TextReader(std::string_view text, std::size_t piece) {
    return [text, piece, read = std::size_t{0}](char* buffer, std::size_t capacity) mutable {
        const std::size_t n = std::min({capacity, piece, text.size() - read});
        std::memcpy(buffer, text.data() + read, n);
        read += n;
        return n;
    };
}

std::int64_t LineCountSource::NextLineCount() {
    while (!counter_.HasLine() && !ended_) {
        if (kept_ == buffer_.size()) {
            buffer_.resize(buffer_.size() * 2);  // one position longer than the buffer
        }
        const std::size_t got = read_(buffer_.data() + kept_, buffer_.size() - kept_);
        const std::size_t size = kept_ + got;
        ended_ = got == 0;
        const std::size_t used =
            counter_.Feed(reinterpret_cast<const unsigned char*>(buffer_.data()), size, ended_);
        kept_ = size - used;
        std::memmove(buffer_.data(), buffer_.data() + used, kept_);
        if (ended_) {
            counter_.Finish();
        }
    }
    return counter_.HasLine() ? counter_.TakeLine() : -1;
}

}  // namespace vantrel
