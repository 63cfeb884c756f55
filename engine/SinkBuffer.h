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

#include "Assert.h"
#include "FadeEngine.h"

namespace vantrel {

class SinkBuffer {
  public:
    // Room that there always is behind Limit(): enough for what one position of at most
    // kShortPosition bytes can give in any format (escaped, with its tags and a line break).
    static constexpr std::size_t kSlack = 1024;
    static constexpr std::size_t kShortPosition = 64;

    SinkBuffer(FadeSink& sink, bool wantsColors, std::size_t capacity = 128 * 1024);
    // The cursor points into the buffer itself (or memory it was lent): never copied or moved.
    SinkBuffer(const SinkBuffer&) = delete;
    SinkBuffer& operator=(const SinkBuffer&) = delete;

    char* Cursor() const { return m_cursor; }
    // Output of a short position may start at any cursor up to the limit.
    const char* Limit() const { return m_limit; }
    void SetCursor(char* cursor) {
        // What was written at the cursor stayed within the buffer: at most the spare room
        // past the limit.
        VANTREL_ASSERT(cursor >= m_begin && cursor <= m_end);
        m_cursor = cursor;
    }
    // Makes room for `size` bytes at the cursor, handing over what is written if need be,
    // and returns the cursor.
    char* Room(std::size_t size);
    void Write(std::string_view text);

    void AddColor(const PositionColor& color) {
        m_colors[m_pendingColors++] = color;
        if (m_pendingColors == m_colors.size()) {
            FlushColors();
        }
    }

    // Hands everything collected so far to the sink.
    void Flush();

  private:
    void FlushColors();
    void UseSpace(char* begin, std::size_t size);
    void Idle();

    FadeSink& m_sink;
    std::unique_ptr<char[]> m_own;  // used when the sink lends no memory
    std::size_t m_ownSize = 0;
    bool m_lent = false;
    char m_idle[1] = {};
    char* m_begin;
    char* m_cursor;
    char* m_limit;  // elements start at or before it; the slack lies behind it
    char* m_end;
    std::size_t m_capacity;
    std::vector<PositionColor> m_colorStore;
    std::span<PositionColor> m_colors;
    std::size_t m_pendingColors = 0;
};

}  // namespace vantrel
