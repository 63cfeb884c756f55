#pragma once
// Where a line ends: the one rule of the counter and the fade alike. A line ends after its line
// break, which is an LF, a CR that no LF follows, or the LF of a CR LF pair; so a line break
// belongs to the line it ends, a CR LF is one break, and the end of the text ends the last line.

#include <cstddef>

namespace vantrel {

constexpr bool IsLineBreakByte(unsigned char byte) {
    return byte == '\r' || byte == '\n';
}

// Whether a line ends right after `byte` when `next` follows it. For one byte, and with vector
// types for a block of bytes lane by lane (`next`: the block one byte further on).
template <class Bytes>
constexpr auto LineEndsAfter(Bytes byte, Bytes next) {
    return (byte == '\n') | ((byte == '\r') & (next != '\n'));
}

// At a line break whose next byte is known: how many bytes it takes to the line's end.
constexpr std::size_t LineBreakLength(const unsigned char* bytes) {
    return bytes[0] == '\r' && bytes[1] == '\n' ? 2 : 1;
}

// The same rule position by position, for the positions of a text mode (a CR and an LF are
// always positions of their own): what the last position of a line so far was.
enum class LastOfLine : unsigned char { None, Other, CR, LF };

constexpr LastOfLine LastOfLineAfter(const unsigned char* position, std::size_t length) {
    if (length != 1) {
        return LastOfLine::Other;
    }
    return position[0] == '\n'   ? LastOfLine::LF
           : position[0] == '\r' ? LastOfLine::CR
                                 : LastOfLine::Other;
}
// The line has ended, whatever follows (its LF has come).
constexpr bool LineHasEnded(LastOfLine last) {
    return last == LastOfLine::LF;
}
// The line ended before a position that is (`nextIsLF`) or is not an LF.
constexpr bool LineEndedBefore(LastOfLine last, bool nextIsLF) {
    return last == LastOfLine::LF || (last == LastOfLine::CR && !nextIsLF);
}

}  // namespace vantrel
