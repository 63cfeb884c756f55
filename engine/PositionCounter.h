#pragma once
// Counts the positions that take a fade step (all of them, or all but whitespace), in the
// whole text and, for the per-line fade, line by line (where a line ends: LineEnds.h). Fed in
// pieces like the fade itself; the one counter of the engine, the command-line tool and the window.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "LineEnds.h"
#include "PositionScanner.h"

namespace vantrel {

// Whitespace for --skip-whitespace: a position that is exactly one space, tab, CR or LF.
// The byte test has no branch: blanks come where the text puts them.
constexpr bool IsBlankByte(unsigned char byte) {
    constexpr std::uint64_t kBlanks = (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') |
                                      (std::uint64_t{1} << '\r') | (std::uint64_t{1} << '\n');
    return (byte < 64) & ((kBlanks >> (byte & 63)) & 1);
}
inline bool IsBlankPosition(const unsigned char* bytes, std::size_t length) {
    return length == 1 && IsBlankByte(bytes[0]);
}

class PositionCounter {
  public:
    PositionCounter(TextMode mode, bool skipWhitespace, bool perLine);

    // The positions of a whole text in memory that take a fade step.
    static std::int64_t CountText(std::string_view text, TextMode mode,
                                  bool skipWhitespace = false);

    // Counts the positions wholly in `bytes`; returns how many bytes they take (the rest must
    // come again at the front of the next piece). With `atEnd` everything is consumed.
    std::size_t Feed(const unsigned char* bytes, std::size_t size, bool atEnd);
    // The text has ended: completes its last line.
    void Finish();

    std::int64_t Total() const { return m_total; }
    // Counts of completed lines, oldest first (per-line only). The queue holds at most one
    // entry per position of the pieces fed since they were taken, so it stays bounded when
    // the caller takes them as it goes.
    bool HasLine() const { return m_taken < m_lines.size(); }
    // The count TakeLine would give, while HasLine().
    std::int64_t NextLine() const { return m_lines[m_taken]; }
    std::int64_t TakeLine() {
        const std::int64_t count = m_lines[m_taken++];
        if (m_taken == m_lines.size()) {
            m_lines.clear();  // all taken: the storage is used again from the start
            m_taken = 0;
        }
        return count;
    }

  private:
    void CountPosition(const unsigned char* bytes, std::size_t length);
    void EndLine();
    // One-byte positions eight at a time, ending the lines it meets when counting lines;
    // returns how many bytes it took (0: the next position needs a closer look).
    std::size_t CountWords(const unsigned char* bytes, std::size_t size);
    // For CountWords per line: blocks of 64 ASCII bytes, ending every line that ends in them;
    // returns how many bytes it took.
    std::size_t CountLineBlocks(const unsigned char* bytes, std::size_t size);
    // For CountWords: blocks of sixteen ASCII bytes, into `counted`, up to the first line
    // break when counting lines (`atBreak`: the bytes taken end before one, whose next byte
    // is checked); returns how many bytes it took.
    std::size_t CountBlocks(const unsigned char* bytes, std::size_t size, std::int64_t& counted,
                            bool& atBreak) const;

    PositionScanner m_scanner;
    TextMode m_mode;
    bool m_skip;
    bool m_perLine;
    bool m_shuffleBlanks;  // blanks found with the processor's byte shuffle
    std::int64_t m_total = 0;
    std::int64_t m_line = 0;
    bool m_lineOpen = false;
    LastOfLine m_last = LastOfLine::None;  // of the open line, position by position
    std::vector<std::int64_t> m_lines;     // from m_taken on: not yet taken
    std::size_t m_taken = 0;
};

}  // namespace vantrel
