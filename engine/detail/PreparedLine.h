#pragma once
// The fade per line's elements of a recorded line, made once by the writer and copied for
// every later line with the same count (detail/WriterRunLines.h).

#include <cstddef>
#include <vector>

#include "Assert.h"
#include "ColorValue.h"
#include "FormatWriter.h"
#include "KeptTails.h"

namespace vantrel::detail {

// A line's elements, each in its colour, ready to be copied: for writers that have them
// (WriterContract.h: preparedElements), in the fade per line.
struct PreparedLine {
    // How the elements are kept. Most formats' elements all have one shape, so the cursor
    // moves by a constant; and when they differ only in their last sixteen bytes and are at
    // most 32 long, only those are kept (`Tails`): an element is then the line's common
    // prefix, which stays in a register, and its tail, half the bytes to read.
    enum class Layout { Tails, SameShapes, Mixed };
    static constexpr std::size_t kTail = TailShape::kTail;

    std::vector<char> elements;  // one after another: kTail bytes each with Tails, else the
                                 // writer's kElementCopy
    std::vector<PreparedElement::Shape> shapes;
    std::vector<ColorValue> colors;
    Layout layout = Layout::Mixed;
    TailShape tailShape;  // with Tails
};
// At most this many bytes of them in all.
constexpr std::size_t kMostPreparedBytes = std::size_t{8} << 20;

// A line taken whole in the fade per line (WriterRun::MatchWholeLine): its copied bytes, each
// a copy of its element, then with `crlf` a CR LF whose CR is a prepared break.
struct WholeLine {
    std::size_t count = 0;  // its positions, one a byte; 0 when it is not taken whole
    std::size_t copied = 0;
    bool crlf = false;
};
// The most bytes a writer puts before a prepared break's element.
constexpr std::size_t kMostBeforeBreak = 16;

// Such a line's elements, kept as tails from `tails`, for its bytes from `bytes`.
template <class Writer>
char* PutWholeLine(char* cursor, const char* tails, const unsigned char* bytes,
                   const WholeLine& line, const TailShape& shape) {
    constexpr std::size_t kTail = PreparedLine::kTail;
    cursor = PutTails(cursor, tails, bytes, line.copied, shape);
    if (line.crlf) {
        static constexpr unsigned char kCRLF[] = {'\r', '\n'};
        cursor = Writer::PutBeforeBreak(cursor, '\r');
        cursor = PutTails(cursor, tails + line.copied * kTail, kCRLF, 2, shape);
    }
    return cursor;
}

// How many elements of at most `size` bytes may follow one another from `cursor` (at or
// before the limit) with each starting at or before the limit: the slack behind it takes
// what the last one writes past it.
inline std::size_t ElementsBeforeLimit(const char* cursor, const char* limit, std::size_t size) {
    VANTREL_ASSERT(cursor <= limit && size > 0);
    return static_cast<std::size_t>(limit - cursor) / size + 1;
}

}  // namespace vantrel::detail
