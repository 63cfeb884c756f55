#pragma once
// The state of one fade that does not depend on the output format: the segments and their
// colours, the lines of the fade per line and their counts, what follows the counted positions
// (uncounted blanks, line ends), and progress. The loops over the positions of a segment are
// compiled for each writer (detail/WriterRun.h), which derives from this and reaches the state
// only through the protected functions below.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Assert.h"
#include "ColorGroups.h"
#include "ColorPalettes.h"
#include "ColorSpace.h"
#include "FadeEngine.h"
#include "FadePipeline.h"
#include "LineCountSource.h"
#include "LineEnds.h"
#include "OutputFormat.h"
#include "PositionScanner.h"
#include "RecordedLines.h"
#include "SegmentColors.h"
#include "SinkBuffer.h"

namespace vantrel::detail {

// What a fade is asked to do.
struct RunSetup {
    std::span<const ColorValue> colors;
    const FadeOptions& options;
    const FormatOptions& format;
    FadeSink& sink;
    LineCountSource* lines;
    FadeLoops loops;
};

class FadeRun {
  public:
    explicit FadeRun(const RunSetup& setup);
    virtual ~FadeRun() = default;
    FadeRun(const FadeRun&) = delete;
    FadeRun& operator=(const FadeRun&) = delete;

    void Begin(std::int64_t count);
    std::size_t Feed(std::string_view bytes, bool atEnd);
    bool Finish();

  protected:
    // Fades positions of the current segment from text[at] on (with the uncounted blanks
    // among them), at least up to the next progress report or the segment's end unless the
    // bytes run out (`ranOut`), and books them (Book). Returns where it stopped.
    virtual std::size_t FadeSegment(const unsigned char* text, std::size_t size, bool atEnd,
                                    std::size_t at, bool& ranOut) = 0;
    // A position without colour, outside the loop of FadeSegment.
    virtual void WriteUncolored(const unsigned char* bytes, std::size_t length) = 0;
    virtual void BeginOutput() = 0;
    virtual void EndOutput() = 0;

    SinkBuffer& Buffer() { return m_buffer; }
    // Where the scanner of positions is: a loop takes a copy and gives it back when it stops.
    PositionScanner& Scanner() { return m_scanner; }
    bool SkipsBlanks() const { return m_skip; }
    bool UsesReferenceLoop() const { return m_loops == FadeLoops::Reference; }
    // Bytes of the text consumed before the current piece.
    std::uint64_t Offset() const { return m_offset; }

    // The colours of the next positions of the current segment, as runs: from a recorded
    // line without a copy, or from the segment into `scratch`.
    std::span<const ColorRun> NextRuns(ColorRun* scratch, std::size_t capacity,
                                       std::int64_t positions) {
        VANTREL_ASSERT(positions >= 1 && positions <= m_segmentLeft && capacity >= 1);
        if (m_replay.empty()) {
            if (m_grouped) [[unlikely]] {
                return {scratch, m_groups->Peek(scratch, capacity, m_fadeAt, positions)};
            }
            const std::size_t got = m_segment.Peek(scratch, capacity, positions);
            if (m_palette) [[unlikely]] {
                ShowInPalette(scratch, got);
            }
            return {scratch, got};
        }
        if (m_replayInRun == 0 && positions >= m_replayLeft) {
            return m_replay.subspan(m_replayRun);  // the rest of the line, as recorded
        }
        // Part of the line: a run at a time.
        scratch[0] = {m_replay[m_replayRun].color,
                      std::min(m_replay[m_replayRun].length - m_replayInRun, positions)};
        return {scratch, 1};
    }
    // Moves past positions of the current segment.
    void SkipRuns(std::int64_t positions) {
        if (m_replay.empty()) {
            if (m_grouped) [[unlikely]] {
                m_fadeAt += positions;
                return;
            }
            m_segment.Skip(positions);
            return;
        }
        m_replayLeft -= positions;
        VANTREL_ASSERT(m_replayLeft >= 0);
        if (m_replayLeft == 0) {
            m_replayRun = m_replay.size();  // the line is done
            return;
        }
        m_replayInRun += positions;
        while (m_replayRun < m_replay.size() && m_replayInRun >= m_replay[m_replayRun].length) {
            m_replayInRun -= m_replay[m_replayRun++].length;
        }
    }

    // The positions a loop may fade in one go: up to the segment's end or the next progress
    // report.
    [[gnu::always_inline]] std::int64_t Budget() const {
        return std::min(m_segmentLeft, std::max<std::int64_t>(m_nextProgress - m_positionsDone, 1));
    }
    // Books `done` positions of `budget` faded from text[from] to text[to]; true when the
    // bytes ran out before the budget.
    bool Book(const unsigned char* text, std::size_t from, std::size_t to, std::int64_t budget,
              std::int64_t done);

    // The recorded line being faded (the fade per line replays a line's recorded colours for
    // every line with its count), or nullptr.
    RecordedLine* ReplayedLine() const { return m_replay.empty() ? nullptr : m_replayLine; }
    std::span<const ColorRun> ReplayedRuns() const { return m_replay; }
    std::int64_t ReplayedCount() const { return m_replayCount; }
    // Its positions faded so far.
    std::int64_t ReplayedDone() const { return m_replayCount - m_replayLeft; }

    // At the end of a replayed line that has faded `faded` positions in one go (its budget)
    // and ended with its LF, with bytes after it: the next line's count when it is known
    // already (else -1), and whether that line may begin at once, in the same loop, without
    // a progress report falling due. Change nothing.
    [[gnu::always_inline]] std::int64_t KnownNextLineCount(std::int64_t faded) const {
        if (!m_perLine || m_skip || m_lines == nullptr || faded != m_segmentLeft ||
            m_positionsDone + faded >= m_nextProgress) {
            return -1;
        }
        return m_lines->KnownLineCount();
    }
    // The recorded line of that count, if there is one.
    RecordedLine* RecordedLineOf(std::int64_t count) { return m_recorded.Find(count); }
    // Then books the line and begins the next one, of the `count` KnownNextLineCount gave,
    // with its recorded `line`, as Book, AfterFade and StartFade would.
    [[gnu::always_inline]] void BeginLineAtOnce(std::int64_t faded, RecordedLine* line,
                                                std::int64_t count) {
        VANTREL_ASSERT(faded == m_segmentLeft && line != nullptr);
        m_positionsDone += faded;
        m_lines->NextLineCount();  // the count known before
        m_fadeLeft = count;
        Replay(line, count);
        m_last = LastOfLine::None;
    }

  private:
    // The colours of `count` runs as the format's palette shows them.
    void ShowInPalette(ColorRun* runs, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            runs[i].color = m_palette->Map(runs[i].color);
        }
    }
    void StartFade(std::int64_t count);
    // Begins a line with the next count; false (a mismatch) when there is none.
    bool BeginLine();
    // The fade of `count` positions is the recorded `line`, faded as one piece.
    void Replay(RecordedLine* line, std::int64_t count) {
        m_replayLine = line;
        m_replay = line->runs;
        m_replayRun = 0;
        m_replayInRun = 0;
        m_replayLeft = count;
        m_replayCount = count;
        m_segmentLeft = count;
        m_sequence = SegmentSequence();
    }
    void NextSegment();
    std::vector<ColorRun> RecordFade(std::int64_t count);
    // Handles what follows the counted positions of a fade: blanks, the end of the line and
    // the start of the next one. False when it cannot go on (more bytes needed, the text
    // ended, or the text does not match the counts).
    bool AfterFade(const unsigned char* text, std::size_t size, bool atEnd, std::size_t& at);
    void Progress();

    SinkBuffer m_buffer;
    PositionScanner m_scanner;
    const bool m_skip;
    const FadeLoops m_loops;
    std::uint64_t m_offset = 0;
    FadeSink& m_sink;
    std::vector<ColorValue> m_colors;
    std::vector<SpacePoint> m_points;
    const ColorSpace m_space;
    const bool m_perLine;
    LineCountSource* m_lines;
    const bool m_fading;                     // two colours or more
    std::optional<PaletteMapper> m_palette;  // for a format that shows a palette's colours
    // With FormatOptions::colorRuns: the colours of the runs, and the position of the fade
    // they have got to.
    std::optional<ColorGroups> m_groups;
    bool m_grouped = false;  // the current fade has fewer runs than positions
    std::int64_t m_fadeAt = 0;

    RecordedLines m_recorded;  // per line only
    RecordedLine* m_replayLine = nullptr;
    std::span<const ColorRun> m_replay;  // a recorded line being faded
    std::size_t m_replayRun = 0;
    std::int64_t m_replayInRun = 0;
    std::int64_t m_replayLeft = 0;   // its positions still to come
    std::int64_t m_replayCount = 0;  // and all its positions

    SegmentColors m_segment;
    SegmentSequence m_sequence;
    std::size_t m_nextSegment = 0;   // index of the segment m_sequence gives next
    std::int64_t m_segmentLeft = 0;  // positions of the current segment still to come
    std::int64_t m_fadeLeft = 0;     // counted positions of the current fade still to come
    bool m_lineActive = false;
    LastOfLine m_last = LastOfLine::None;  // the last position of the line so far
    bool m_mismatch = false;
    std::int64_t m_positionsDone = 0;
    std::int64_t m_nextProgress;
};

}  // namespace vantrel::detail
