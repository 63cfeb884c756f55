#pragma once
// WriterRun's fade per line over prepared elements: a recorded line's elements are made once
// and copied for every later line with the same count (included by detail/WriterRun.h).

#include <algorithm>
#include <cstring>

#include "WriterRun.h"

namespace vantrel::detail {

// The elements of the recorded line being faded, made when it is first met.
template <class Writer, bool kColors>
const PreparedLine* WriterRun<Writer, kColors>::PreparedForLine() {
    if constexpr (Writer::kFastPaths.preparedElements) {
        RecordedLine& recorded = *ReplayedLine();
        if (recorded.prepared != nullptr || m_preparedBytes >= kMostPreparedBytes) {
            return recorded.prepared;
        }
        const auto count = static_cast<std::size_t>(ReplayedCount());
        constexpr std::size_t kCopy = Writer::kElementCopy;
        PreparedLine line;
        line.elements.resize(count * kCopy);
        line.shapes.reserve(count);
        line.colors.reserve(count);
        char* element = line.elements.data();
        bool sameShapes = true;
        for (const ColorRun& run : ReplayedRuns()) {
            const PreparedElement::Shape shape = m_writer.Render(run.color, element);
            for (std::int64_t i = 0; i < run.length; ++i, element += kCopy) {
                if (i > 0) {
                    std::memcpy(element, element - kCopy, kCopy);
                }
                sameShapes =
                    sameShapes && (line.shapes.empty() || (shape.head == line.shapes[0].head &&
                                                           shape.size == line.shapes[0].size));
                line.shapes.push_back(shape);
                line.colors.push_back(run.color);
            }
        }
        line.layout = sameShapes ? PreparedLine::Layout::SameShapes : PreparedLine::Layout::Mixed;
        KeepTailsOnly(line);
        m_preparedBytes += line.elements.size() + line.shapes.size() * 6;
        m_prepared.push_back(std::move(line));
        recorded.prepared = &m_prepared.back();
        return &m_prepared.back();
    } else {
        return nullptr;
    }
}

// Keeps only the tails of a line's elements when that is all they differ in (Layout::Tails).
template <class Writer, bool kColors>
void WriterRun<Writer, kColors>::KeepTailsOnly(PreparedLine& line) {
    constexpr std::size_t kCopy = Writer::kElementCopy;
    constexpr std::size_t kTail = PreparedLine::kTail;
    const std::size_t size = line.shapes[0].size;
    if (line.layout != PreparedLine::Layout::SameShapes || size < kTail || size > 2 * kTail ||
        kCopy < 2 * kTail) {
        return;
    }
    const std::size_t tailAt = size - kTail;
    const std::size_t count = line.shapes.size();
    for (std::size_t i = 1; i < count; ++i) {
        if (std::memcmp(line.elements.data() + i * kCopy, line.elements.data(), tailAt) != 0) {
            return;
        }
    }
    TailShape& shape = line.tailShape;
    std::memcpy(&shape.prefix, line.elements.data(), kTail);
    shape.head = line.shapes[0].head;
    shape.size = size;
    // The byte beside the character in its 16-bit word, when the character is in the tail and
    // every element has the same byte there.
    shape.beside = -1;
    if (shape.head >= tailAt) {
        const std::size_t beside = tailAt + ((shape.head - tailAt) ^ 1);
        shape.beside = static_cast<unsigned char>(line.elements[beside]);
        for (std::size_t i = 1; i < count && shape.beside >= 0; ++i) {
            if (line.elements[i * kCopy + beside] != line.elements[beside]) {
                shape.beside = -1;
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {  // forward: each tail moves towards the front
        std::memmove(line.elements.data() + i * kTail, line.elements.data() + i * kCopy + tailAt,
                     kTail);
    }
    line.elements.resize(count * kTail);
    line.elements.shrink_to_fit();
    line.layout = PreparedLine::Layout::Tails;
}

// The loop of FadeSegment for a line whose elements are made: a plain one-byte position is a
// copy of its element with the character put in. A line that ends with an LF is followed by
// the next one in the same loop when that one can begin at once (NextLineAtOnce): most texts'
// lines are short, and going back to Feed for each would cost more than the line.
template <class Writer, bool kColors>
std::size_t WriterRun<Writer, kColors>::FadePrepared(const PreparedLine& line,
                                                     const unsigned char* text, std::size_t size,
                                                     bool atEnd, std::size_t at, bool& ranOut) {
    if constexpr (Writer::kFastPaths.preparedElements) {
        using Layout = PreparedLine::Layout;
        switch (line.layout) {
            case Layout::Tails:
                return FadeLines<Layout::Tails>(&line, text, size, atEnd, at, ranOut);
            case Layout::SameShapes:
                return FadeLines<Layout::SameShapes>(&line, text, size, atEnd, at, ranOut);
            case Layout::Mixed:
                break;
        }
        return FadeLines<Layout::Mixed>(&line, text, size, atEnd, at, ranOut);
    } else {
        (void)line, (void)text, (void)size, (void)atEnd;
        ranOut = false;
        return at;
    }
}

template <class Writer, bool kColors>
template <PreparedLine::Layout kLayout>
std::size_t WriterRun<Writer, kColors>::FadeLines(const PreparedLine* line,
                                                  const unsigned char* text, std::size_t size,
                                                  bool atEnd, std::size_t at, bool& ranOut) {
    using Layout = PreparedLine::Layout;
    constexpr std::size_t kCopy = Writer::kElementCopy;
    constexpr std::size_t kTail = PreparedLine::kTail;
    // Bytes kept for each element.
    constexpr std::size_t kStride = kLayout == Layout::Tails ? kTail : kCopy;
    char* cursor = Buffer().Cursor();
    const char* limit = Buffer().Limit();
    PositionScanner scanner = Scanner();
    ColorValue shown = m_shown;
    const bool skip = SkipsBlanks();
    const std::uint64_t offset = Offset();
    bool copied = false;  // elements were copied since the writer last saw a position
    // Lines taken whole: the formats whose line breaks are prepared elements.
    constexpr bool kWholeLines =
        kLayout == Layout::Tails && Writer::kFastPaths.preparedBreaks && !kColors;
    const auto catchUp = [&] {
        if (copied) {
            m_writer.AfterPlain();
            copied = false;
        }
    };
    for (;;) {
        const std::int64_t budget = Budget();
        const std::size_t lineFrom = at;
        const std::size_t head = line->shapes[0].head;
        const std::size_t elementSize = line->shapes[0].size;
        // Where the line has got to. The loop walks the elements by pointer and finds a
        // position's shape and colour from it: few values stay live, so they all fit in
        // registers.
        const auto first = static_cast<std::size_t>(ReplayedDone());
        VANTREL_ASSERT(budget >= 1 && budget <= ReplayedCount() - ReplayedDone());
        const char* const start = line->elements.data() + first * kStride;
        const char* const stop = start + static_cast<std::size_t>(budget) * kStride;
        const PreparedElement::Shape* const shapes = line->shapes.data() + first;
        const ColorValue* const colors = line->colors.data() + first;
        const auto index = [&](const char* element) {
            return static_cast<std::size_t>(element - start) / kStride;
        };
        // The element kept at `element` with `byte` in it, at the cursor (kCopy bytes written).
        const auto put = [&](char* to, const char* element, unsigned char byte) {
            if constexpr (kLayout == Layout::Tails) {
                return PutTails(to, element, &byte, 1, line->tailShape);
            } else if constexpr (kLayout == Layout::SameShapes) {
                std::memcpy(to, element, kCopy);
                to[head] = static_cast<char>(byte);
                return to + elementSize;
            } else {
                const PreparedElement::Shape shape = shapes[index(element)];  // before the writes
                std::memcpy(to, element, kCopy);
                to[shape.head] = static_cast<char>(byte);
                return to + shape.size;
            }
        };
        const char* element = start;
        if constexpr (kWholeLines) {
            // The line at once when it is only copied bytes and its break.
            if (first == 0 && budget == ReplayedCount() && !skip && cursor <= limit &&
                static_cast<std::size_t>(limit - cursor) >=
                    static_cast<std::size_t>(budget) * kCopy + kMostBeforeBreak) {
                const WholeLine whole =
                    MatchWholeLine(text, size, at, static_cast<std::size_t>(budget));
                if (whole.count > 0) {
                    cursor = PutWholeLine<Writer>(cursor, start, text + at, whole, line->tailShape);
                    at += whole.count;
                    scanner.ForgetState();
                    element = stop;
                    copied = true;
                }
            }
        }
        while (element != stop) {
            if constexpr (!kColors) {
                if (at < size && cursor <= limit) {
                    // Plain ASCII bytes one after another: their elements are copied in a
                    // loop of their own.
                    const std::size_t room = ElementsBeforeLimit(cursor, limit, kCopy);
                    const std::size_t plain = scanner.AsciiStretch(
                        text + at, size - at, atEnd,
                        std::min(static_cast<std::size_t>(stop - element) / kStride, room),
                        m_copied);
                    if (plain > 0) {
                        const unsigned char* bytes = text + at;
                        if constexpr (kLayout == Layout::Tails) {
                            cursor = PutTails(cursor, element, bytes, plain, line->tailShape);
                            element += plain * kStride;
                        } else {
                            for (std::size_t i = 0; i < plain; ++i, element += kStride) {
                                cursor = put(cursor, element, bytes[i]);
                            }
                        }
                        scanner.ForgetState();
                        at += plain;
                        copied = true;
                        if (element == stop) {
                            break;
                        }
                        // The stretch ended before a position it does not take (a line
                        // break, most often): straight to it, without a second look.
                    }
                }
            }
            const std::size_t length = at < size ? scanner.Next(text + at, size - at, atEnd) : 0;
            if (length == 0) {
                break;
            }
            const unsigned char* position = text + at;
            if (skip && IsBlankPosition(position, length)) {
                catchUp();
                cursor = PutBlank(cursor, limit, position, length);
                at += length;
                continue;
            }
            if (length == 1 && cursor <= limit && Writer::Plain(position[0])) [[likely]] {
                cursor = put(cursor, element, position[0]);
                copied = true;
            } else {
                bool written = false;
                if constexpr (Writer::kFastPaths.preparedBreaks) {
                    if (length == 1 && cursor <= limit && Writer::BreakIsPrepared(position[0])) {
                        // A line break whose output is its prepared element after a tag.
                        cursor =
                            put(Writer::PutBeforeBreak(cursor, position[0]), element, position[0]);
                        written = true;
                    }
                }
                if (!written) {
                    catchUp();
                    const ColorValue color = colors[index(element)];
                    if (color != shown) {
                        shown = color;
                        m_writer.SetColor(shown, false);
                    }
                    cursor = PutColored(cursor, limit, position, length);
                }
            }
            AddColor(offset + at, length, colors[index(element)]);
            at += length;
            element += kStride;
            if constexpr (Writer::kFastPaths.preparedBreaks && !kColors) {
                // The LF of a CR LF at once, as a stretch of one byte would take it: such a
                // stretch at the end of every line costs more than its element.
                if (length == 1 && position[0] == '\r' && at + 1 < size && text[at] == '\n' &&
                    text[at + 1] < 0x80 && element != stop && cursor <= limit &&
                    m_copied.Has('\n')) {
                    cursor = put(cursor, element, '\n');
                    scanner.ForgetState();
                    copied = true;
                    at += 1;
                    element += kStride;
                }
            }
        }
        catchUp();
        const auto faded = static_cast<std::int64_t>(index(element));
        if (faded == budget && at > lineFrom && text[at - 1] == '\n' && at < size) {
            // The line is done: the next one, if it can begin at once and its count is known
            // already, in the same loop without writing back the loop's state.
            const std::int64_t count = KnownNextLineCount(faded);
            if (RecordedLine* next = count > 0 ? RecordedLineOf(count) : nullptr) {
                if (next->prepared != nullptr && next->prepared->layout == kLayout) {
                    BeginLineAtOnce(faded, next, count);
                    line = next->prepared;
                    continue;
                }
            }
        }
        SkipRuns(faded);
        Buffer().SetCursor(cursor);
        Scanner() = scanner;
        m_shown = shown;
        ranOut = Book(text, lineFrom, at, budget, faded);
        return at;
    }
}

// The line from text[at] on, of `count` positions, when it is taken whole: its copied bytes,
// then an LF that is copied too, or a CR LF whose CR is a prepared break; with an ASCII byte
// after it, which ends its last position in every mode.
template <class Writer, bool kColors>
WholeLine WriterRun<Writer, kColors>::MatchWholeLine(const unsigned char* text, std::size_t size,
                                                     std::size_t at, std::size_t count) const {
    if constexpr (Writer::kFastPaths.preparedBreaks) {
        const unsigned char* bytes = text + at;
        const std::size_t readable = size - at;
        if (!m_copied.Has('\n') || count < 2 || readable <= count || bytes[count - 1] != '\n') {
            return {};
        }
        const bool crlf =
            bytes[count - 2] == '\r' && !m_copied.Has('\r') && Writer::BreakIsPrepared('\r');
        const WholeLine line{count, crlf ? count - 2 : count, crlf};
        if (m_copied.Prefix(bytes, line.copied, readable) != line.copied ||
            bytes[line.count] >= 0x80) {
            return {};
        }
        return line;
    } else {
        (void)text, (void)size, (void)at, (void)count;
        return {};
    }
}

}  // namespace vantrel::detail
