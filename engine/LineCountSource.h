#pragma once
// Where the per-line fade learns how many positions (taking a fade step) the next line has,
// before it fades that line. Read from a second pass over the same text running ahead of
// the fade by at most a line plus a piece, so memory stays bounded however long a line is.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "PositionCounter.h"

namespace vantrel {

class LineCountSource {
  public:
    // `read(buffer, capacity)` fills the buffer with the next bytes of the text and returns
    // how many; 0 at the end. It may throw; the exception reaches the fade's caller.
    using Reader = std::function<std::size_t(char* buffer, std::size_t capacity)>;

    LineCountSource(Reader read, TextMode mode, bool skipWhitespace);
    // Counts a text in memory (which must outlive it) where it lies, without copying it.
    LineCountSource(std::string_view text, TextMode mode, bool skipWhitespace);

    // A reader of a text in memory (which must outlive it), at most `piece` bytes a call.
    static Reader TextReader(std::string_view text,
                             std::size_t piece = std::numeric_limits<std::size_t>::max());

    // The count of the next line, or -1 when the text has no more lines.
    std::int64_t NextLineCount() {
        return m_counter.HasLine() ? m_counter.TakeLine() : CountMore();
    }
    // The count of the next line when it is already known (-1 when not), without taking it:
    // the next NextLineCount gives it.
    std::int64_t KnownLineCount() const { return m_counter.HasLine() ? m_counter.NextLine() : -1; }

  private:
    // NextLineCount when no count is waiting: counts on, from the text or what is read.
    std::int64_t CountMore();
    std::int64_t CountFromText();

    Reader m_read;
    std::string_view m_text;  // without a reader: the rest of the text, from where the
                              // count has got to
    PositionCounter m_counter;
    std::vector<char> m_buffer;
    std::size_t m_kept = 0;  // unconsumed bytes at the front of m_buffer
    bool m_ended = false;
};

}  // namespace vantrel
