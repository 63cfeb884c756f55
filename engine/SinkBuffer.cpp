#include "SinkBuffer.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace vantrel {

namespace {
constexpr std::size_t kColorBatch = 4096;
}

SinkBuffer::SinkBuffer(FadeSink& sink, bool wantsColors, std::size_t capacity)
    : sink_(sink), capacity_(capacity), colorStore_(wantsColors ? kColorBatch : 0) {
    colors_ = colorStore_;
    Idle();
}

// No space yet: the next element finds the cursor past the limit and asks for some.
void SinkBuffer::Idle() {
    begin_ = cursor_ = end_ = idle_ + 1;
    limit_ = idle_;
}

void SinkBuffer::UseSpace(char* begin, std::size_t size) {
    begin_ = cursor_ = begin;
    end_ = begin + size;
    limit_ = size > kSlack ? end_ - kSlack : begin;
}

char* SinkBuffer::Room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - cursor_) >= size) {
        return cursor_;
    }
    Flush();
    const std::size_t wanted = std::max(size, 2 * kSlack);
    const std::span<char> lent = sink_.HtmlSpace(wanted);
    if (lent.size() >= wanted) {
        lent_ = true;
        UseSpace(lent.data(), lent.size());
        return cursor_;
    }
    lent_ = false;
    // A buffer of our own, grown as output comes (a short text needs little), up to the
    // capacity, or more for one long position; not cleared, as it is written before read.
    if (ownSize_ < wanted || ownSize_ < capacity_ + kSlack) {
        const std::size_t grown = std::max(
            wanted, std::min(std::max<std::size_t>(2 * ownSize_, 8 * kSlack), capacity_ + kSlack));
        if (grown > ownSize_) {
            own_ = std::make_unique_for_overwrite<char[]>(grown);
            ownSize_ = grown;
        }
    }
    UseSpace(own_.get(), ownSize_);
    return cursor_;
}

void SinkBuffer::Write(std::string_view text) {
    char* cursor = Room(text.size() + kSlack);
    std::memcpy(cursor, text.data(), text.size());
    cursor_ = cursor + text.size();
}

void SinkBuffer::FlushColors() {
    if (pendingColors_ != 0) {
        sink_.OnColors(colors_.first(pendingColors_));
        pendingColors_ = 0;
    }
}

void SinkBuffer::Flush() {
    FlushColors();
    if (cursor_ == begin_) {
        return;
    }
    const std::size_t written = static_cast<std::size_t>(cursor_ - begin_);
    if (lent_) {
        sink_.HtmlWritten(written);
        Idle();  // the sink's memory is its own again
    } else {
        sink_.OnHtml(std::string_view(begin_, written));
        cursor_ = begin_;
    }
}

}  // namespace vantrel
