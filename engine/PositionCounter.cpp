#include "PositionCounter.h"

namespace vantrel {

PositionCounter::PositionCounter(TextMode mode, bool skipWhitespace, bool perLine)
    : scanner_(mode), skip_(skipWhitespace), perLine_(perLine) {}

std::size_t PositionCounter::Feed(const unsigned char* bytes, std::size_t size, bool atEnd) {
    std::size_t at = 0;
    while (at < size) {
        const std::size_t length = scanner_.Next(bytes + at, size - at, atEnd);
        if (length == 0) {
            break;
        }
        const unsigned char* p = bytes + at;
        at += length;
        const bool counts = !(skip_ && IsBlankPosition(p, length));
        total_ += counts ? 1 : 0;
        if (!perLine_) {
            continue;
        }
        const bool isLF = length == 1 && p[0] == '\n';
        if (afterCR_ && !isLF) {
            EndLine();  // a lone CR ended the line before this position
        }
        lineOpen_ = true;
        line_ += counts ? 1 : 0;
        afterCR_ = length == 1 && p[0] == '\r';
        if (isLF) {
            EndLine();
        }
    }
    return atEnd ? size : at;
}

void PositionCounter::Finish() {
    if (perLine_ && lineOpen_) {
        EndLine();
    }
}

void PositionCounter::EndLine() {
    lines_.push_back(line_);
    line_ = 0;
    lineOpen_ = false;
    afterCR_ = false;
}

std::int64_t PositionCounter::TakeLine() {
    const std::int64_t count = lines_.front();
    lines_.pop_front();
    return count;
}

}  // namespace vantrel
