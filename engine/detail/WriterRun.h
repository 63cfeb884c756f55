#pragma once
// The fade of one writer: the loops over the positions of a segment, compiled for each writer
// and for whether the sink wants each position's colour. FadeSegment picks the loop: a replayed
// line's prepared elements (detail/WriterRunLines.h), the loops over runs of colour
// (detail/WriterRunLoops.h), or the reference loop below.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>

#include "AsciiSet.h"
#include "Assert.h"
#include "FadeRun.h"
#include "FormatWriter.h"
#include "PositionCounter.h"
#include "PreparedLine.h"
#include "WriterContract.h"

namespace vantrel::detail {

template <class Writer, bool kColors>
class WriterRun final : public FadeRun {
    static_assert(KeepsWriterContract<Writer>());

  public:
    // `make(buffer)` gives the writer, which writes into this run's buffer.
    template <class MakeWriter>
    WriterRun(const RunSetup& setup, MakeWriter make) : FadeRun(setup), m_writer(make(Buffer())) {
        m_writer.SetColor(m_shown, true);
        std::array<bool, 256> joins{}, copied{}, chosen{};
        for (unsigned byte = 0; byte < 0x80; ++byte) {
            const auto b = static_cast<unsigned char>(byte);
            if constexpr (Writer::kFastPaths.joinRuns) {
                joins[b] = Writer::JoinsRun(b) && !(SkipsBlanks() && IsBlankByte(b));
            }
            if constexpr (Writer::kFastPaths.preparedElements) {
                copied[b] = Writer::Plain(b) && !(SkipsBlanks() && IsBlankByte(b));
            }
            if constexpr (Writer::kFastPaths.chooseBlanks) {
                chosen[b] = Writer::Plain(b);
            }
        }
        m_joins = AsciiSet(joins);
        m_copied = AsciiSet(copied);
        m_chosen = AsciiSet(chosen);
    }

  protected:
    std::size_t FadeSegment(const unsigned char* text, std::size_t size, bool atEnd, std::size_t at,
                            bool& ranOut) override;
    void WriteUncolored(const unsigned char* bytes, std::size_t length) override {
        Buffer().SetCursor(m_writer.Uncolored(Buffer().Room(SinkBuffer::kSlack), bytes, length));
    }
    void BeginOutput() override { m_writer.Begin(); }
    void EndOutput() override { m_writer.End(); }

  private:
    // The two kinds of position of the loops, where the loops keep the cursor and the limit.
    char* PutBlank(char* cursor, const char*& limit, const unsigned char* bytes,
                   std::size_t length) {
        if (cursor > limit) {
            Buffer().SetCursor(cursor);
            cursor = Buffer().Room(SinkBuffer::kSlack);
            limit = Buffer().Limit();
        }
        VANTREL_ASSERT(length <= SinkBuffer::kShortPosition);
        char* const next = m_writer.Uncolored(cursor, bytes, length);
        VANTREL_ASSERT(next >= cursor && next <= limit + SinkBuffer::kSlack);
        return next;
    }
    char* PutColored(char* cursor, const char*& limit, const unsigned char* bytes,
                     std::size_t length) {
        if (length <= SinkBuffer::kShortPosition && cursor <= limit) [[likely]] {
            char* const next = m_writer.Colored(cursor, bytes, length);
            VANTREL_ASSERT(next >= cursor && next <= limit + SinkBuffer::kSlack);
            return next;
        }
        cursor = LongPosition(cursor, bytes, length);
        limit = Buffer().Limit();
        return cursor;
    }
    // Skipping blanks, after a stretch of plain bytes, which a CR ends at most lines' ends:
    // that CR, while the run goes on. It is a blank and always a position of its own, so it is
    // written as the loop would write it, without the round through the scanner.
    char* PutCarriageReturn(char* cursor, const char*& limit, const unsigned char* text,
                            std::size_t size, std::size_t& at, std::int64_t left) {
        if (left <= 0 || at == size || text[at] != '\r') {
            return cursor;
        }
        return PutBlank(cursor, limit, text + at++, 1);
    }
    void AddColor(std::size_t at, std::size_t length, ColorValue color) {
        if constexpr (kColors) {
            Buffer().AddColor({at,
                               static_cast<std::uint32_t>(std::min<std::size_t>(
                                   length, std::numeric_limits<std::uint32_t>::max())),
                               color});
        }
    }
    // The loop over runs of colour, compiled apart for what only some writers and modes do.
    enum class Loop { EachPosition, ChooseBlanks, MergeRuns };
    // The reference loop (FadeLoops::Reference): one position at a time.
    std::size_t FadeEachAlone(const unsigned char* text, std::size_t size, bool atEnd,
                              std::size_t at, std::int64_t budget, std::int64_t& done);
    template <Loop kLoop>
    std::size_t FadeRuns(const unsigned char* text, std::size_t size, bool atEnd, std::size_t at,
                         std::int64_t budget, std::int64_t& done);
    char* LongPosition(char* cursor, const unsigned char* bytes, std::size_t length);
    const PreparedLine* PreparedForLine();
    static void KeepTailsOnly(PreparedLine& line);
    std::size_t FadePrepared(const PreparedLine& line, const unsigned char* text, std::size_t size,
                             bool atEnd, std::size_t at, bool& ranOut);
    WholeLine MatchWholeLine(const unsigned char* text, std::size_t size, std::size_t at,
                             std::size_t count) const;
    template <PreparedLine::Layout kLayout>
    std::size_t FadeLines(const PreparedLine* line, const unsigned char* text, std::size_t size,
                          bool atEnd, std::size_t at, bool& ranOut);

    Writer m_writer;
    ColorValue m_shown = 0;               // the colour the writer was last given
    std::deque<PreparedLine> m_prepared;  // a line stays where it is while more are added
    std::size_t m_preparedBytes = 0;
    // The ASCII bytes that the loops take in stretches, without the scanner: with merging
    // those that go on with an open element, per line those whose prepared element is
    // copied, and skipping blanks those the writer chooses for itself.
    AsciiSet m_joins;
    AsciiSet m_copied;
    AsciiSet m_chosen;
};

// Picks the loop for the positions: a recorded line's prepared elements, or the runs of colour.
template <class Writer, bool kColors>
std::size_t WriterRun<Writer, kColors>::FadeSegment(const unsigned char* text, std::size_t size,
                                                    bool atEnd, std::size_t at, bool& ranOut) {
    if constexpr (Writer::kFastPaths.preparedElements) {
        if (ReplayedLine() != nullptr && m_writer.Prepares()) {
            if (const PreparedLine* line = PreparedForLine()) {
                return FadePrepared(*line, text, size, atEnd, at, ranOut);
            }
        }
    }
    const std::int64_t budget = Budget();
    std::int64_t done = 0;
    const std::size_t next = [&] {
        if (UsesReferenceLoop()) {
            return FadeEachAlone(text, size, atEnd, at, budget, done);
        }
        if constexpr (Writer::kFastPaths.chooseBlanks) {
            if (SkipsBlanks() && m_writer.ChoosesBlanks()) {
                return FadeRuns<Loop::ChooseBlanks>(text, size, atEnd, at, budget, done);
            }
        }
        if constexpr (Writer::kFastPaths.joinRuns && !kColors) {
            if (m_writer.Merges()) {
                return FadeRuns<Loop::MergeRuns>(text, size, atEnd, at, budget, done);
            }
        }
        return FadeRuns<Loop::EachPosition>(text, size, atEnd, at, budget, done);
    }();
    ranOut = Book(text, at, next, budget, done);
    return next;
}

// The reference loop: each position alone, its colour asked of the segment, written through
// the writer's general members only. Nothing is taken in stretches, kept or prepared, so the
// fast loops can be checked against it byte for byte.
template <class Writer, bool kColors>
std::size_t WriterRun<Writer, kColors>::FadeEachAlone(const unsigned char* text, std::size_t size,
                                                      bool atEnd, std::size_t at,
                                                      std::int64_t budget, std::int64_t& done) {
    PositionScanner& scanner = Scanner();
    done = 0;
    while (done < budget && at < size) {
        const std::size_t length = scanner.Next(text + at, size - at, atEnd);
        if (length == 0) {
            break;
        }
        const unsigned char* position = text + at;
        char* cursor = Buffer().Room(SinkBuffer::kSlack);
        const char* limit = Buffer().Limit();
        if (SkipsBlanks() && IsBlankPosition(position, length)) {
            Buffer().SetCursor(PutBlank(cursor, limit, position, length));
            at += length;
            continue;
        }
        ColorRun run;
        NextRuns(&run, 1, 1);
        if (run.color != m_shown) {
            m_shown = run.color;
            m_writer.SetColor(run.color, false);
        }
        Buffer().SetCursor(PutColored(cursor, limit, position, length));
        AddColor(Offset() + at, length, run.color);
        SkipRuns(1);
        at += length;
        ++done;
    }
    return at;
}

// A position at a cursor past the limit, or one too long for the slack: written in parts,
// with room made for each.
template <class Writer, bool kColors>
char* WriterRun<Writer, kColors>::LongPosition(char* cursor, const unsigned char* bytes,
                                               std::size_t length) {
    constexpr std::size_t kPiece = 4096;
    Buffer().SetCursor(cursor);
    if (length <= SinkBuffer::kShortPosition) {
        return m_writer.Colored(Buffer().Room(SinkBuffer::kSlack), bytes, length);
    }
    Buffer().SetCursor(m_writer.Before(Buffer().Room(SinkBuffer::kSlack)));
    for (std::size_t from = 0; from < length; from += kPiece) {
        const std::size_t piece = std::min(kPiece, length - from);
        Buffer().SetCursor(
            m_writer.Text(Buffer().Room(6 * piece + SinkBuffer::kSlack), bytes + from, piece));
    }
    return m_writer.After(Buffer().Room(SinkBuffer::kSlack));
}

}  // namespace vantrel::detail

#include "WriterRunLines.h"
#include "WriterRunLoops.h"
