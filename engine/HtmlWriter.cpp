/*
 * Manages the memory that the FONT elements are written into and prepares the element that is
 * copied for each position. Reserve hands over what is written, then takes a region from the sink
 * if it lends enough, or else uses the writer's own vector. Flush reports lent memory by byte
 * count and own memory as a view.
 */
#include "HtmlWriter.h"

#include "FadeEngine.h"
#include "HexDigits.h"

namespace vantrel {

HtmlWriter::HtmlWriter(bool quote, FadeSink& sink, std::size_t capacity)
    : sink_(sink), capacity_(capacity) {
    const std::string_view head = quote ? std::string_view("<FONT COLOR=\"#000000\">")
                                        : std::string_view("<FONT COLOR=#000000>");
    head_ = head.size();
    // "<FONT COLOR=" takes 12 characters; the # and, when quoted, the quote mark before it push
    // the first digit to 13 or 14.
    digitsAt_ = quote ? 14 : 13;
    std::memcpy(element_, head.data(), head.size());
    element_[head_] = ' ';
    std::memcpy(element_ + head_ + 1, "</FONT>", 7);
    Idle();
}

// No space yet: the next element finds the cursor past the limit and asks for some.
void HtmlWriter::Idle() {
    begin_ = cursor_ = end_ = idle_ + 1;
    limit_ = idle_;
}

void HtmlWriter::UseSpace(char* begin, std::size_t size) {
    begin_ = cursor_ = begin;
    end_ = begin + size;
    limit_ = size > kSlack ? end_ - kSlack : begin;
}

void HtmlWriter::Reserve(std::size_t size) {
    if (static_cast<std::size_t>(end_ - cursor_) >= size) {
        return;
    }
    Flush();
    // Twice the slack keeps the limit at least kSlack bytes past the start, so a fresh region has
    // room for more than one short element.
    const std::size_t wanted = std::max(size, 2 * kSlack);
    const std::span<char> lent = sink_.HtmlSpace(wanted);
    if (lent.size() >= wanted) {
        lent_ = true;
        UseSpace(lent.data(), lent.size());
        return;
    }
    lent_ = false;
    if (own_.size() < std::max(wanted, capacity_ + kSlack)) {
        own_.resize(std::max(wanted, capacity_ + kSlack));
    }
    UseSpace(own_.data(), own_.size());
}

void HtmlWriter::Write(std::string_view text) {
    Reserve(text.size() + kSlack);
    std::memcpy(cursor_, text.data(), text.size());
    cursor_ += text.size();
}

void HtmlWriter::Flush() {
    if (cursor_ == begin_) {
        return;
    }
    const std::size_t written = static_cast<std::size_t>(cursor_ - begin_);
    if (lent_) {
        sink_.HtmlWritten(written);
        Idle();  // the sink's memory is its own again
    } else {
        sink_.OnHtml(std::string_view(begin_, written));
        // Own memory is reused from its start, so later elements overwrite the bytes just shown to
        // the sink.
        cursor_ = begin_;
    }
}

void HtmlWriter::LongElement(const unsigned char* chars, std::size_t length) {
    Reserve(head_ + length + 8 + kSlack);
    std::memcpy(cursor_, element_, head_);
    std::memcpy(cursor_ + head_, chars, length);
    std::memcpy(cursor_ + head_ + length, "</FONT>", 7);
    cursor_ += head_ + length + 7;
}

}  // namespace vantrel
