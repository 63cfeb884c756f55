#pragma once
// Writes the per-position FONT COLOR elements into a buffer and hands it to the sink in
// pieces. This runs once for every position, so it copies a prepared element (patched only
// when the colour changes) instead of formatting anything.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "ColorValue.h"

namespace vantrel {

class FadeSink;

class HtmlWriter {
  public:
    HtmlWriter(bool quote, FadeSink& sink, std::size_t capacity = 128 * 1024);

    // The colour of the following elements.
    void SetColor(ColorValue color);
    // Text written as it stands (the opening and the closing tag).
    void Write(std::string_view text);
    // One position's element, with "<BR>" in front of a carriage return.
    void Element(const unsigned char* chars, std::size_t length) {
        if (length > kShortPosition) {
            LongElement(chars, length);
            return;
        }
        if (cursor_ > limit_) {
            Flush();
        }
        // The whole prepared element is copied in one go; a character of more than one byte
        // then overwrites its placeholder and the rest, and "</FONT>" follows it.
        if (length == 1) {
            if (chars[0] == '\r') {
                std::memcpy(cursor_, "<BR>", 4);
                cursor_ += 4;
            }
            std::memcpy(cursor_, element_, sizeof element_);
            cursor_[head_] = static_cast<char>(chars[0]);
            cursor_ += head_ + 8;
        } else {
            std::memcpy(cursor_, element_, sizeof element_);
            std::memcpy(cursor_ + head_, chars, length);
            std::memcpy(cursor_ + head_ + length, "</FONT>", 8);
            cursor_ += head_ + length + 7;
        }
    }
    // Hands everything written so far to the sink.
    void Flush();

  private:
    static constexpr std::size_t kShortPosition = 64;  // longer ones bypass the buffer
    static constexpr std::size_t kSlack = 256;         // room for one element past the limit

    void LongElement(const unsigned char* chars, std::size_t length);

    FadeSink& sink_;
    // Left uninitialised: zeroing 128 KB for every request (a pass of a few characters
    // included) cost more than the fade itself.
    std::unique_ptr<char[]> buffer_;
    char* cursor_;
    char* limit_;
    std::size_t head_;  // length of "<FONT COLOR=#RRGGBB>" (with or without quotes)
    std::size_t digitsAt_;
    // head, one placeholder character, "</FONT>", padding
    alignas(32) char element_[32] = {};
};

}  // namespace vantrel
