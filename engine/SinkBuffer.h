#pragma once
// Collects what a fade gives its sink, the output bytes and the colour of every position,
// and hands both over in pieces, colours first, so that a position's colour has always
// arrived before the output that holds it. The bytes go into memory the sink lends (when it
// keeps the output itself) or into a buffer of our own; writers put them straight at the
// cursor, which the per-position loop keeps in a register.

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "FadeEngine.h"

namespace vantrel {

class SinkBuffer {
  public:
    // Room that there always is behind Limit(): enough for what one position of at most
    // kShortPosition bytes can give in any format (escaped, with its tags and a line break).
    static constexpr std::size_t kSlack = 512;
    static constexpr std::size_t kShortPosition = 64;

    SinkBuffer(FadeSink& sink, bool wantsColors, std::size_t capacity = 128 * 1024);
    // The cursor points into the buffer itself (or memory it was lent): never copied or moved.
    SinkBuffer(const SinkBuffer&) = delete;
    SinkBuffer& operator=(const SinkBuffer&) = delete;

    char* Cursor() const { return cursor_; }
    // Output of a short position may start at any cursor up to the limit.
    const char* Limit() const { return limit_; }
    void SetCursor(char* cursor) { cursor_ = cursor; }
    // Makes room for `size` bytes at the cursor, handing over what is written if need be,
    // and returns the cursor.
    char* Room(std::size_t size);
    void Write(std::string_view text);

    void AddColor(const PositionColor& color) {
        colors_[pendingColors_++] = color;
        if (pendingColors_ == colors_.size()) {
            FlushColors();
        }
    }

    // Hands everything collected so far to the sink.
    void Flush();

  private:
    void FlushColors();
    void UseSpace(char* begin, std::size_t size);
    void Idle();

    FadeSink& sink_;
    std::unique_ptr<char[]> own_;  // used when the sink lends no memory
    std::size_t ownSize_ = 0;
    bool lent_ = false;
    char idle_[1] = {};
    char* begin_;
    char* cursor_;
    char* limit_;  // elements start at or before it; the slack lies behind it
    char* end_;
    std::size_t capacity_;
    std::vector<PositionColor> colorStore_;
    std::span<PositionColor> colors_;
    std::size_t pendingColors_ = 0;
};

}  // namespace vantrel
