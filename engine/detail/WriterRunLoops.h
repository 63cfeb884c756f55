/*
 * Writes a segment's positions by walking runs of colour and text side by side: each coloured
 * position uses up one unit of the current run, while a skipped blank moves the text on and uses
 * none. A pass over a run first tries a stretch of ASCII bytes when its kind of loop has one, and
 * otherwise takes a single position from the scanner. FadeSegment picks the kind and later books
 * the count left in `done`. The buffer's cursor, the scanner and the shown colour are worked on as
 * local copies, so they must be written back before returning.
 */
#pragma once
// WriterRun's loops over runs of colour (included by detail/WriterRun.h).

#include <algorithm>
#include <span>

#include "WriterRun.h"

namespace vantrel::detail {

// The loop that runs once for every position, over runs of colour. The cursor, the scanner
// and the colour stay in locals (registers): writes through the output pointer could
// otherwise alias them and force a reload for every position. Each kind of Loop is a copy of
// its own, so the others pay nothing for it: with ChooseBlanks the writer picks blanks among
// one-byte positions itself; with MergeRuns the plain ASCII bytes that go on with an open
// merged element are copied together.
template <class Writer, bool kColors>
template <typename WriterRun<Writer, kColors>::Loop kLoop>
std::size_t WriterRun<Writer, kColors>::FadeRuns(const unsigned char* text, std::size_t size,
                                                 bool atEnd, std::size_t at, std::int64_t budget,
                                                 std::int64_t& done) {
    constexpr std::size_t kRuns = 64;
    ColorRun scratch[kRuns];
    char* cursor = Buffer().Cursor();
    const char* limit = Buffer().Limit();
    PositionScanner scanner = Scanner();
    ColorValue shown = m_shown;
    const bool skip = SkipsBlanks();
    const std::uint64_t offset = Offset();
    done = 0;
    // Set when no whole position can be taken from the text, which ends all three loops; `done`
    // may then be below the budget.
    bool stopped = false;
    while (done < budget && !stopped) {
        const std::span<const ColorRun> runs = NextRuns(scratch, kRuns, budget - done);
        std::int64_t used = 0;
        for (std::size_t r = 0; r < runs.size() && !stopped; ++r) {
            const ColorValue color = runs[r].color;
            if (color != shown) {
                shown = color;
                m_writer.SetColor(color, runs[r].length > 1);
            }
            std::int64_t left = runs[r].length;
            while (left > 0) {
                // Left out when the sink wants colours, because a stretch records none for its
                // positions.
                if constexpr (kLoop == Loop::EachPosition && Writer::kFastPaths.preparedElements &&
                              !kColors) {
                    if (at < size && cursor <= limit && m_writer.ElementReady()) {
                        // Plain ASCII bytes one after another: the colour's element for
                        // each, in a loop of their own.
                        constexpr std::size_t kCopy = Writer::kElementCopy;
                        const std::size_t room = ElementsBeforeLimit(cursor, limit, kCopy);
                        // The stretch is held to both the run and the room: with 10 positions left
                        // and room for 4 elements, at most 4 bytes are taken. When blanks are
                        // skipped, m_copied holds none, so every byte taken here counts against
                        // the run.
                        const std::size_t plain = scanner.AsciiStretch(
                            text + at, size - at, atEnd,
                            std::min(static_cast<std::size_t>(left), room), m_copied);
                        if (plain > 0) {
                            cursor = m_writer.template PutPlain<kCopy>(cursor, text + at, plain);
                            m_writer.AfterPlain();
                            // The scanner did not step through these bytes one by one, so what it
                            // remembers of the text before them no longer applies.
                            scanner.ForgetState();
                            at += plain;
                            left -= static_cast<std::int64_t>(plain);
                            continue;
                        }
                    }
                }
                if constexpr (kLoop == Loop::ChooseBlanks && !kColors) {
                    if (at < size && cursor <= limit) {
                        const std::size_t room =
                            ElementsBeforeLimit(cursor, limit, Writer::kElementCopy);
                        const std::size_t chosen = scanner.AsciiStretch(
                            text + at, size - at, atEnd,
                            std::min(static_cast<std::size_t>(left), room), m_chosen);
                        if (chosen > 0) {
                            std::size_t elements = 0;
                            cursor =
                                m_writer.ColoredOrBlankEach(cursor, text + at, chosen, elements);
                            // Only the coloured elements count against the run: if 1 of 5 chosen
                            // bytes is a blank, `at` moves by 5 and `left` drops by 4.
                            left -= static_cast<std::int64_t>(elements);
                            scanner.ForgetState();
                            at += chosen;
                            cursor = PutCarriageReturn(cursor, limit, text, size, at, left);
                            continue;
                        }
                    }
                }
                if constexpr (kLoop == Loop::MergeRuns) {
                    // Strictly below the limit, since the distance to it caps the number of bytes
                    // joined.
                    if (at < size && cursor < limit && m_writer.RunGoesOn()) {
                        const std::size_t joined =
                            scanner.AsciiStretch(text + at, size - at, atEnd,
                                                 std::min(static_cast<std::size_t>(left),
                                                          static_cast<std::size_t>(limit - cursor)),
                                                 m_joins);
                        if (joined > 0) {
                            cursor = m_writer.PutJoined(cursor, text + at, joined);
                            scanner.ForgetState();
                            at += joined;
                            left -= static_cast<std::int64_t>(joined);
                            continue;
                        }
                    }
                }
                const std::size_t length =
                    at < size ? scanner.Next(text + at, size - at, atEnd) : 0;
                if (length == 0) {
                    stopped = true;
                    break;
                }
                const unsigned char* position = text + at;
                // Takes the plain bytes that no stretch took, which is all of them when the sink
                // wants colours. A blank gets no colour entry and leaves `left` as it was.
                if constexpr (kLoop == Loop::ChooseBlanks) {
                    if (length == 1 && cursor <= limit && Writer::Plain(position[0])) {
                        const bool blank = IsBlankByte(position[0]);
                        cursor = m_writer.ColoredOrBlank(cursor, position[0], blank);
                        if constexpr (kColors) {
                            if (!blank) {
                                AddColor(offset + at, length, color);
                            }
                        }
                        at += 1;
                        left -= static_cast<std::int64_t>(!blank);
                        continue;
                    }
                }
                // `left` stays unchanged, so the next coloured position gets the colour this blank
                // passed over. Blanks after the last position of the budget are not reached here
                // and stay in the text.
                if (skip && IsBlankPosition(position, length)) {
                    cursor = PutBlank(cursor, limit, position, length);
                    at += length;
                    continue;
                }
                cursor = PutColored(cursor, limit, position, length);
                AddColor(offset + at, length, color);
                at += length;
                --left;
            }
            // Counts a run that was cut short only as far as it got: after a full run of 5, a run
            // of 10 stopped with 3 left brings `used` to 12.
            used += runs[r].length - left;
        }
        // Comes before the next NextRuns, which goes on from the first position not yet skipped.
        SkipRuns(used);
        done += used;
    }
    Buffer().SetCursor(cursor);
    Scanner() = scanner;
    // Must match the colour the writer was last given, because the next segment calls SetColor
    // only when its colour differs from this one.
    m_shown = shown;
    return at;
}

}  // namespace vantrel::detail
