#pragma once
// Writes the per-position FONT COLOR elements into a buffer (its own, or one the sink lends)
// and hands it to the sink in pieces. This runs once for every position, so it copies a
// prepared element, patched only when the colour changes, instead of formatting anything.

#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "ColorValue.h"
#include "HexDigits.h"

namespace vantrel {

class FadeSink;

class HtmlWriter {
  public:
    HtmlWriter(bool quote, FadeSink& sink, std::size_t capacity = 128 * 1024);

    // The colour of the following elements.
    void SetColor(ColorValue color) {
        WriteHexPair(element_ + digitsAt_, RedOf(color));
        WriteHexPair(element_ + digitsAt_ + 2, GreenOf(color));
        WriteHexPair(element_ + digitsAt_ + 4, BlueOf(color));
    }
    // Text written as it stands (the opening and the closing tag).
    void Write(std::string_view text);
    // One position's element, with "<BR>" in front of a carriage return.
    void Element(const unsigned char* chars, std::size_t length) {
        if (length > kShortPosition) {
            LongElement(chars, length);
            return;
        }
        if (cursor_ > limit_) {
            Reserve(kSlack);
        }
        cursor_ = PutShortElement(cursor_, chars, length);
    }

    // For the per-position loop, which keeps the cursor in a register: a short element
    // (at most kShortPosition bytes) may be put at any cursor up to Limit().
    static constexpr std::size_t kShortPosition = 64;
    char* Cursor() const { return cursor_; }
    const char* Limit() const { return limit_; }
    void SetCursor(char* cursor) { cursor_ = cursor; }
    char* PutShortElement(char* cursor, const unsigned char* chars, std::size_t length) const {
        // The whole prepared element is copied in one go; a character of more than one byte
        // then overwrites its placeholder and the rest, and "</FONT>" follows it.
        if (length == 1) {
            if (chars[0] == '\r') {
                std::memcpy(cursor, "<BR>", 4);
                cursor += 4;
            }
            std::memcpy(cursor, element_, sizeof element_);
            cursor[head_] = static_cast<char>(chars[0]);
            return cursor + head_ + 8;
        }
        std::memcpy(cursor, element_, sizeof element_);
        std::memcpy(cursor + head_, chars, length);
        std::memcpy(cursor + head_ + length, "</FONT>", 8);
        return cursor + head_ + length + 7;
    }

    // Hands everything written so far to the sink.
    void Flush();

  private:
    static constexpr std::size_t kSlack = 128;  // room for one short element past the limit

    void LongElement(const unsigned char* chars, std::size_t length);
    // Makes room for `size` bytes at the cursor, handing over what is written if need be.
    void Reserve(std::size_t size);
    void UseSpace(char* begin, std::size_t size);
    void Idle();

    FadeSink& sink_;
    std::vector<char> own_;  // used when the sink lends no memory
    bool lent_ = false;
    char idle_[1] = {};
    char* begin_;
    char* cursor_;
    char* limit_;  // elements start at or before it; the slack lies behind it
    char* end_;
    std::size_t capacity_;
    std::size_t head_;  // length of "<FONT COLOR=#RRGGBB>" (with or without quotes)
    std::size_t digitsAt_;
    // head, one placeholder character, "</FONT>", padding
    alignas(32) char element_[32] = {};
};

}  // namespace vantrel
