#include "FadePipeline.h"

#include <algorithm>
#include <concepts>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "AnsiFormatWriter.h"
#include "BbcodeFormatWriter.h"
#include "ByteBlocks.h"
#include "ColorListWriter.h"
#include "FontFormatWriter.h"
#include "KeptTails.h"
#include "OutputSink.h"
#include "PositionCounter.h"
#include "PositionScanner.h"
#include "SegmentColors.h"
#include "SinkBuffer.h"
#include "SpanFormatWriter.h"

namespace vantrel {

namespace {
// What a fade is asked to do.
struct RunSetup {
    std::span<const ColorValue> colors;
    const FadeOptions& options;
    const FormatOptions& format;
    FadeSink& sink;
    LineCountSource* lines;
};
}  // namespace

namespace {
// Lines up to this many counted positions are kept.
constexpr std::int64_t kLongestKeptLine = 4096;

// What a fade per line keeps about the lines it has met, by the line's count: lines with as
// many counted positions have the same colours. Found by the count itself, as the lookup
// comes for every line; it stops taking lines once they cost `kMostCost` in all.
template <class Line, std::size_t kMostCost>
class LineTable {
  public:
    const Line* Find(std::int64_t count) const {
        return count >= 1 && count < static_cast<std::int64_t>(m_byCount.size())
                   ? m_byCount[static_cast<std::size_t>(count)]
                   : nullptr;
    }
    bool Full() const { return m_cost >= kMostCost; }
    // 1 <= `count` <= kLongestKeptLine.
    const Line* Add(std::int64_t count, Line line, std::size_t cost) {
        if (m_byCount.empty()) {
            m_byCount.assign(kLongestKeptLine + 1, nullptr);
        }
        m_cost += cost;
        m_lines.push_back(std::move(line));
        m_byCount[static_cast<std::size_t>(count)] = &m_lines.back();
        return &m_lines.back();
    }

  private:
    std::vector<const Line*> m_byCount;  // by count, once a line is added
    std::deque<Line> m_lines;            // a line stays where it is while more are added
    std::size_t m_cost = 0;
};

// The colours of a line as runs, and what the writer made of them (its own type, kept by the
// writer's fade); at most 2^18 runs (4 MB) in all.
struct RecordedLine {
    std::vector<ColorRun> runs;
    mutable const void* prepared = nullptr;
};
using RecordedLines = LineTable<RecordedLine, std::size_t{1} << 18>;
}  // namespace

// The state of the fade that does not depend on the output format: segments, lines, counts,
// what follows the counted positions, progress. The loop over the positions of a segment is
// compiled for each writer (WriterRun below).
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

    // The colours of the next positions of the current segment, as runs: from a recorded
    // line without a copy, or from the segment into `scratch`.
    std::span<const ColorRun> NextRuns(ColorRun* scratch, std::size_t capacity,
                                       std::int64_t positions) {
        if (m_replay.empty()) {
            return {scratch, m_segment.Peek(scratch, capacity, positions)};
        }
        if (m_replayInRun == 0 && positions >= m_replayLeft) {
            return m_replay.subspan(m_replayRun);  // the rest of the line, as recorded
        }
        // Part of the line: a run at a time.
        scratch[0] = {m_replay[m_replayRun].color,
                      std::min(m_replay[m_replayRun].length - m_replayInRun, positions)};
        return {scratch, 1};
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

    // Per line without skipping, at the end of a recorded line that has faded `faded`
    // positions in one go (its budget) and ended with its LF, with bytes after it: whether
    // the next line's count is wanted there (KnownLineCount and the like), and whether the
    // next line may then begin at once, in the same loop (no progress report is due), once
    // its count is known and recorded. Change nothing.
    [[gnu::always_inline]] bool LineEndsHere(std::int64_t faded) const {
        return m_perLine && !m_skip && m_lines != nullptr && faded == m_segmentLeft;
    }
    [[gnu::always_inline]] bool LineMayBeginAtOnce(std::int64_t faded) const {
        return m_positionsDone + faded < m_nextProgress;
    }
    // The count of the next line when the source of the counts knows it, else -1; and
    // whether the caller may count it itself instead (LineCountSource::Restartable).
    [[gnu::always_inline]] std::int64_t KnownLineCount() const {
        return m_linesStale ? -1 : m_lines->KnownLineCount();
    }
    [[gnu::always_inline]] bool MayCountLines() const { return m_lines->Restartable(); }
    // A line's count that the caller counted, for the line at byte `offset` of the text
    // (BeginLine takes it instead of the source's).
    void KeepCountedLine(std::uint64_t offset, std::int64_t count) {
        m_countedLine = count;
        m_countedLineAt = offset;
        m_linesStale = true;
    }
    // Then books the line and begins the next one, of `count` positions, with `line`, as
    // Book, AfterFade and StartFade would: the count is the source's (KnownLineCount), or
    // one the caller counted (`countedHere`), after which the source must move on.
    [[gnu::always_inline]] void BeginLineAtOnce(std::int64_t faded, const RecordedLine* line,
                                                std::int64_t count, bool countedHere) {
        m_positionsDone += faded;
        if (countedHere) {
            m_linesStale = true;
        } else {
            m_lines->NextLineCount();  // the count known before
        }
        m_fadeLeft = count;
        Replay(line, count);
        m_last = Last::None;
    }
    const RecordedLine* RecordedLineOf(std::int64_t count) const { return m_recorded.Find(count); }
    // The fade of `count` positions is the recorded `line`, faded as one piece.
    void Replay(const RecordedLine* line, std::int64_t count) {
        m_replayLine = line;
        m_replay = line->runs;
        m_replayRun = 0;
        m_replayInRun = 0;
        m_replayLeft = count;
        m_replayCount = count;
        m_segmentLeft = count;
        m_sequence = SegmentSequence();
    }

    // Moves past positions of the current segment.
    void SkipRuns(std::int64_t positions) {
        if (m_replay.empty()) {
            m_segment.Skip(positions);
            return;
        }
        m_replayLeft -= positions;
        if (m_replayLeft == 0) {
            m_replayRun = m_replay.size();  // the line is done
            return;
        }
        m_replayInRun += positions;
        while (m_replayRun < m_replay.size() && m_replayInRun >= m_replay[m_replayRun].length) {
            m_replayInRun -= m_replay[m_replayRun++].length;
        }
    }

    SinkBuffer m_buffer;
    PositionScanner m_scanner;
    SegmentColors m_segment;
    const RecordedLine* m_replayLine = nullptr;
    std::span<const ColorRun> m_replay;  // a recorded line being faded
    std::size_t m_replayRun = 0;
    std::int64_t m_replayInRun = 0;
    std::int64_t m_replayLeft = 0;   // its positions still to come
    std::int64_t m_replayCount = 0;  // and all its positions
    const bool m_skip;
    std::uint64_t m_offset = 0;  // bytes consumed before the current piece

  private:
    enum class Last { None, Other, CR, LF };  // the last position of the line so far

    void StartFade(std::int64_t count);
    // Begins a line, at byte `offset` of the text, with the next count; false (a mismatch)
    // when there is none.
    bool BeginLine(std::uint64_t offset);
    // The source of the line counts, moved on to byte `offset` (a line's start) when lines
    // were counted here since it last counted.
    LineCountSource& LinesAt(std::uint64_t offset) {
        if (m_linesStale) {
            m_lines->RestartAt(static_cast<std::size_t>(offset));
            m_linesStale = false;
        }
        return *m_lines;
    }
    void NextSegment();
    std::vector<ColorRun> RecordFade(std::int64_t count) const;
    // Handles what follows the counted positions of a fade: blanks, the end of the line and
    // the start of the next one. False when it cannot go on (more bytes needed, the text
    // ended, or the text does not match the counts).
    bool AfterFade(const unsigned char* text, std::size_t size, bool atEnd, std::size_t& at);
    void Progress();

    FadeSink& m_sink;
    std::vector<ColorValue> m_colors;
    std::vector<SpacePoint> m_points;
    const ColorSpace m_space;
    const bool m_perLine;
    LineCountSource* m_lines;
    bool m_linesStale = false;        // lines were counted here since the source last counted
    std::int64_t m_countedLine = -1;  // KeepCountedLine
    std::uint64_t m_countedLineAt = 0;
    const bool m_fading;  // two colours or more

    RecordedLines m_recorded;  // per line only

    SegmentSequence m_sequence;
    std::size_t m_nextSegment = 0;   // index of the segment m_sequence gives next
    std::int64_t m_segmentLeft = 0;  // positions of the current segment still to come
    std::int64_t m_fadeLeft = 0;     // counted positions of the current fade still to come
    bool m_lineActive = false;
    Last m_last = Last::None;
    bool m_mismatch = false;
    std::int64_t m_positionsDone = 0;
    std::int64_t m_nextProgress = FadePipeline::kProgressInterval;
};

FadeRun::FadeRun(const RunSetup& setup)
    : m_buffer(setup.sink, setup.sink.WantsColors()),
      m_scanner(setup.options.mode),
      m_skip(setup.format.skipWhitespace),
      m_sink(setup.sink),
      m_colors(setup.colors.begin(), setup.colors.end()),
      m_space(setup.format.space),
      m_perLine(setup.format.perLine),
      m_lines(setup.lines),
      m_fading(setup.colors.size() >= 2) {
    // Each colour of the list in the fade's space, once.
    for (const ColorValue color : m_colors) {
        m_points.push_back(SpacePointOf(m_space, color));
    }
}

void FadeRun::Begin(std::int64_t count) {
    m_sink.OnStart(m_fading ? std::max<std::int64_t>(count, 0) : 0);
    BeginOutput();
    if (m_fading && !m_perLine) {
        StartFade(count);
    }
}

void FadeRun::StartFade(std::int64_t count) {
    if (count < 0) {
        m_mismatch = true;
        count = 0;
    }
    m_sequence = SegmentSequence(count, m_colors.size());
    m_nextSegment = 0;
    m_segmentLeft = 0;
    m_fadeLeft = count;
    m_replay = {};
    if (m_perLine && count > 0 && count <= kLongestKeptLine) {
        // A line's colours depend only on its count: its runs are kept for the next line
        // with that count, and the line is faded as one piece.
        const RecordedLine* line = m_recorded.Find(count);
        if (line == nullptr && !m_recorded.Full()) {
            RecordedLine recorded{RecordFade(count)};
            const std::size_t cost = recorded.runs.size();
            line = m_recorded.Add(count, std::move(recorded), cost);
        }
        if (line != nullptr) {
            Replay(line, count);
            return;
        }
    }
    NextSegment();
}

// Every position's colour of a fade over `count` positions, as runs.
std::vector<ColorRun> FadeRun::RecordFade(std::int64_t count) const {
    std::vector<ColorRun> runs;
    SegmentSequence sequence(count, m_colors.size());
    for (std::size_t k = 0; !sequence.Done(); ++k) {
        const Segment segment = sequence.Next();
        SegmentColors colors(m_space, m_colors[k], m_colors[k + 1], m_points[k], m_points[k + 1],
                             segment.first, segment.last);
        ColorRun piece[64];
        for (std::int64_t left = segment.last - segment.first + 1; left > 0;) {
            const std::size_t got = colors.Peek(piece, std::size(piece), left);
            for (std::size_t r = 0; r < got; ++r) {
                if (!runs.empty() && runs.back().color == piece[r].color) {
                    runs.back().length += piece[r].length;
                } else {
                    runs.push_back(piece[r]);
                }
                left -= piece[r].length;
                colors.Skip(piece[r].length);
            }
        }
    }
    return runs;
}

// Moves to the next segment with positions, if the fade has one.
void FadeRun::NextSegment() {
    m_segmentLeft = 0;
    m_replay = {};
    while (!m_sequence.Done()) {
        const std::size_t k = m_nextSegment++;
        const Segment segment = m_sequence.Next();
        if (!segment.empty()) {
            m_segmentLeft = segment.last - segment.first + 1;
            m_segment = SegmentColors(m_space, m_colors[k], m_colors[k + 1], m_points[k],
                                      m_points[k + 1], segment.first, segment.last);
            return;
        }
    }
}

void FadeRun::Progress() {
    m_nextProgress = m_positionsDone + FadePipeline::kProgressInterval;
    m_sink.OnProgress(m_positionsDone);
}

std::size_t FadeRun::Feed(std::string_view bytes, bool atEnd) {
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (!m_fading) {
        return size;  // nothing to fade: the output is its beginning and end alone
    }
    std::size_t at = 0;
    while (!m_mismatch) {
        if (m_segmentLeft > 0) {
            bool ranOut = false;
            at = FadeSegment(text, size, atEnd, at, ranOut);
            if (ranOut) {
                break;
            }
            continue;
        }
        if (!AfterFade(text, size, atEnd, at)) {
            break;
        }
    }
    if (m_mismatch) {
        at = size;  // the rest does not belong to the counted text
    }
    if (at == size || atEnd) {
        m_sink.OnProgress(m_positionsDone);
    }
    m_offset += at;
    return atEnd ? size : at;
}

bool FadeRun::Book(const unsigned char* text, std::size_t from, std::size_t to, std::int64_t budget,
                   std::int64_t done) {
    if (to > from) {
        const unsigned char lastByte = text[to - 1];
        m_last = lastByte == '\n' ? Last::LF : lastByte == '\r' ? Last::CR : Last::Other;
    }
    m_positionsDone += done;
    m_segmentLeft -= done;
    m_fadeLeft -= done;
    if (m_positionsDone >= m_nextProgress) {
        Progress();
    }
    if (m_segmentLeft == 0) {
        NextSegment();
    }
    return done < budget && m_segmentLeft > 0;
}

bool FadeRun::BeginLine(std::uint64_t offset) {
    std::int64_t count = -1;
    if (m_countedLine >= 0 && m_countedLineAt == offset) {
        count = m_countedLine;  // counted already
    } else if (m_lines != nullptr) {
        count = LinesAt(offset).NextLineCount();
    }
    m_countedLine = -1;
    if (count < 0) {
        m_mismatch = true;  // more lines than counted
        return false;
    }
    StartFade(count);
    m_lineActive = true;
    m_last = Last::None;
    return true;
}

bool FadeRun::AfterFade(const unsigned char* text, std::size_t size, bool atEnd, std::size_t& at) {
    for (;;) {
        if (m_perLine && !m_lineActive) {
            // The next position, if there is one, begins a line of its own.
            if (at >= size) {
                return false;
            }
            return BeginLine(m_offset + at);
        }
        if (m_perLine && m_last == Last::LF) {
            m_lineActive = false;
            continue;
        }
        // The next position: an uncounted blank of this line, or (after a CR, or at the end
        // of the text) the start of the next line.
        PositionScanner scanner = m_scanner;
        const std::size_t length = at < size ? scanner.Next(text + at, size - at, atEnd) : 0;
        if (length == 0) {
            if (at >= size && atEnd) {
                m_lineActive = false;  // the text ends the line
            }
            return false;
        }
        const unsigned char* position = text + at;
        const bool isLF = length == 1 && position[0] == '\n';
        if (m_perLine && m_last == Last::CR && !isLF) {
            m_lineActive = false;  // a lone CR ended the line
            continue;
        }
        if (!(m_skip && IsBlankPosition(position, length))) {
            m_mismatch = true;  // a position that was not counted
            return false;
        }
        m_scanner = scanner;
        WriteUncolored(position, length);
        at += length;
        m_last = isLF ? Last::LF : position[0] == '\r' ? Last::CR : Last::Other;
    }
}

bool FadeRun::Finish() {
    bool complete = !m_mismatch && m_fadeLeft == 0;
    if (m_fading && m_perLine) {
        complete = complete && m_lines != nullptr && LinesAt(m_offset).NextLineCount() < 0;
    }
    EndOutput();
    m_buffer.Flush();
    return complete || !m_fading;
}

namespace {

// Writes nothing: for a sink that wants only the colours.
class NoOutputWriter {
  public:
    void Begin() {}
    void End() {}
    void SetColor(ColorValue, bool) {}
    char* Colored(char* cursor, const unsigned char*, std::size_t) { return cursor; }
    char* Uncolored(char* cursor, const unsigned char*, std::size_t) { return cursor; }
    char* Before(char* cursor) { return cursor; }
    char* Text(char* cursor, const unsigned char*, std::size_t) { return cursor; }
    char* After(char* cursor) { return cursor; }
};

// A line's elements, each in its colour, ready to be copied: for writers that have them
// (FormatWriter.h), in the fade per line.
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
std::size_t ElementsBeforeLimit(const char* cursor, const char* limit, std::size_t size) {
    return static_cast<std::size_t>(limit - cursor) / size + 1;
}

template <class Writer>
concept ChoosesBlanks = requires(Writer& writer, char* cursor) {
    { writer.ColoredOrBlank(cursor, static_cast<unsigned char>(0), true) } -> std::same_as<char*>;
};

template <class Writer>
concept JoinsRuns = requires(Writer& writer, char* cursor, const unsigned char* bytes) {
    { writer.RunGoesOn() } -> std::same_as<bool>;
    { writer.PutJoined(cursor, bytes, std::size_t{1}) } -> std::same_as<char*>;
    { Writer::JoinsRun(static_cast<unsigned char>(0)) } -> std::same_as<bool>;
};

template <class Writer>
concept HasPreparedElements = requires(Writer& writer, char* out) {
    { writer.Render(ColorValue{}, out) } -> std::same_as<PreparedElement::Shape>;
};

template <class Writer>
concept PreparesBreaks = requires(char* cursor) {
    { Writer::BreakIsPrepared(static_cast<unsigned char>(0)) } -> std::same_as<bool>;
    { Writer::PutBeforeBreak(cursor, static_cast<unsigned char>(0)) } -> std::same_as<char*>;
};

template <class Writer, bool kColors>
class WriterRun final : public FadeRun {
  public:
    // `make(buffer)` gives the writer, which writes into this run's buffer.
    template <class MakeWriter>
    WriterRun(const RunSetup& setup, MakeWriter make) : FadeRun(setup), m_writer(make(m_buffer)) {
        m_writer.SetColor(m_shown, true);
        std::array<bool, 256> joins{}, copied{}, chosen{}, lineBody{};
        for (unsigned byte = 0; byte < 0x80; ++byte) {
            const auto b = static_cast<unsigned char>(byte);
            if constexpr (JoinsRuns<Writer>) {
                joins[b] = Writer::JoinsRun(b) && !(m_skip && IsBlankByte(b));
            }
            if constexpr (HasPreparedElements<Writer>) {
                copied[b] = Writer::Plain(b) && !(m_skip && IsBlankByte(b));
                lineBody[b] = copied[b] && b != '\r' && b != '\n';
            }
            if constexpr (ChoosesBlanks<Writer>) {
                chosen[b] = Writer::Plain(b);
            }
        }
        m_joins = AsciiSet(joins);
        m_copied = AsciiSet(copied);
        m_chosen = AsciiSet(chosen);
        m_lineBody = AsciiSet(lineBody);
    }

  protected:
    std::size_t FadeSegment(const unsigned char* text, std::size_t size, bool atEnd, std::size_t at,
                            bool& ranOut) override;
    void WriteUncolored(const unsigned char* bytes, std::size_t length) override {
        m_buffer.SetCursor(m_writer.Uncolored(m_buffer.Room(SinkBuffer::kSlack), bytes, length));
    }
    void BeginOutput() override { m_writer.Begin(); }
    void EndOutput() override { m_writer.End(); }

  private:
    // The two kinds of position of the loops, where the loops keep the cursor and the limit.
    char* PutBlank(char* cursor, const char*& limit, const unsigned char* bytes,
                   std::size_t length) {
        if (cursor > limit) {
            m_buffer.SetCursor(cursor);
            cursor = m_buffer.Room(SinkBuffer::kSlack);
            limit = m_buffer.Limit();
        }
        return m_writer.Uncolored(cursor, bytes, length);
    }
    char* PutColored(char* cursor, const char*& limit, const unsigned char* bytes,
                     std::size_t length) {
        if (length <= SinkBuffer::kShortPosition && cursor <= limit) [[likely]] {
            return m_writer.Colored(cursor, bytes, length);
        }
        cursor = LongPosition(cursor, bytes, length);
        limit = m_buffer.Limit();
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
            m_buffer.AddColor({at,
                               static_cast<std::uint32_t>(std::min<std::size_t>(
                                   length, std::numeric_limits<std::uint32_t>::max())),
                               color});
        }
    }
    // The loop over runs of colour, compiled apart for what only some writers and modes do.
    enum class Loop { EachPosition, ChooseBlanks, MergeRuns };
    template <Loop kLoop>
    std::size_t FadeRuns(const unsigned char* text, std::size_t size, bool atEnd, std::size_t at,
                         std::int64_t budget, std::int64_t& done);
    char* LongPosition(char* cursor, const unsigned char* bytes, std::size_t length);
    const PreparedLine* PreparedForLine();
    static void KeepTailsOnly(PreparedLine& line);
    std::size_t FadePrepared(const PreparedLine& line, const unsigned char* text, std::size_t size,
                             bool atEnd, std::size_t at, bool& ranOut);
    WholeLine MatchWholeLine(const unsigned char* text, std::size_t size, std::size_t at,
                             std::int64_t count) const;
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
    AsciiSet m_lineBody;  // per line: the copied bytes but the line breaks
};

// Picks the loop for the positions: a recorded line's prepared elements, or the runs of colour.
template <class Writer, bool kColors>
std::size_t WriterRun<Writer, kColors>::FadeSegment(const unsigned char* text, std::size_t size,
                                                    bool atEnd, std::size_t at, bool& ranOut) {
    if constexpr (HasPreparedElements<Writer>) {
        if (!m_replay.empty() && m_writer.Prepares()) {
            if (const PreparedLine* line = PreparedForLine()) {
                return FadePrepared(*line, text, size, atEnd, at, ranOut);
            }
        }
    }
    const std::int64_t budget = Budget();
    std::int64_t done = 0;
    const std::size_t next = [&] {
        if constexpr (ChoosesBlanks<Writer>) {
            if (m_skip && m_writer.ChoosesBlanks()) {
                return FadeRuns<Loop::ChooseBlanks>(text, size, atEnd, at, budget, done);
            }
        }
        if constexpr (JoinsRuns<Writer> && !kColors) {
            if (m_writer.Merges()) {
                return FadeRuns<Loop::MergeRuns>(text, size, atEnd, at, budget, done);
            }
        }
        return FadeRuns<Loop::EachPosition>(text, size, atEnd, at, budget, done);
    }();
    ranOut = Book(text, at, next, budget, done);
    return next;
}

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
    char* cursor = m_buffer.Cursor();
    const char* limit = m_buffer.Limit();
    PositionScanner scanner = m_scanner;
    ColorValue shown = m_shown;
    const bool skip = m_skip;
    const std::uint64_t offset = m_offset;
    done = 0;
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
                if constexpr (kLoop == Loop::EachPosition && HasPreparedElements<Writer> &&
                              !kColors) {
                    if (at < size && cursor <= limit && m_writer.ElementReady()) {
                        // Plain ASCII bytes one after another: the colour's element for
                        // each, in a loop of their own.
                        constexpr std::size_t kCopy = Writer::kElementCopy;
                        const std::size_t room = ElementsBeforeLimit(cursor, limit, kCopy);
                        const std::size_t plain = scanner.AsciiStretch(
                            text + at, size - at, atEnd,
                            std::min(static_cast<std::size_t>(left), room), m_copied);
                        if (plain > 0) {
                            cursor = m_writer.template PutPlain<kCopy>(cursor, text + at, plain);
                            m_writer.AfterPlain();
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
                            left -= static_cast<std::int64_t>(elements);
                            scanner.ForgetState();
                            at += chosen;
                            cursor = PutCarriageReturn(cursor, limit, text, size, at, left);
                            continue;
                        }
                    }
                }
                if constexpr (kLoop == Loop::MergeRuns) {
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
            used += runs[r].length - left;
        }
        SkipRuns(used);
        done += used;
    }
    m_buffer.SetCursor(cursor);
    m_scanner = scanner;
    m_shown = shown;
    return at;
}

// The elements of the recorded line being faded, made when it is first met.
template <class Writer, bool kColors>
const PreparedLine* WriterRun<Writer, kColors>::PreparedForLine() {
    if constexpr (HasPreparedElements<Writer>) {
        if (m_replayLine->prepared != nullptr || m_preparedBytes >= kMostPreparedBytes) {
            return static_cast<const PreparedLine*>(m_replayLine->prepared);
        }
        const auto count = static_cast<std::size_t>(m_replayCount);
        constexpr std::size_t kCopy = Writer::kElementCopy;
        PreparedLine line;
        line.elements.resize(count * kCopy);
        line.shapes.reserve(count);
        line.colors.reserve(count);
        char* element = line.elements.data();
        bool sameShapes = true;
        for (const ColorRun& run : m_replay) {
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
        m_replayLine->prepared = &m_prepared.back();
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
    if constexpr (HasPreparedElements<Writer>) {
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
    char* cursor = m_buffer.Cursor();
    const char* limit = m_buffer.Limit();
    PositionScanner scanner = m_scanner;
    ColorValue shown = m_shown;
    const bool skip = m_skip;
    const std::uint64_t offset = m_offset;
    bool copied = false;  // elements were copied since the writer last saw a position
    // Lines taken whole: the formats whose line breaks are prepared elements.
    constexpr bool kWholeLines = kLayout == Layout::Tails && PreparesBreaks<Writer> && !kColors;
    WholeLine whole;  // the next line, when it was counted here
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
        const auto first = static_cast<std::size_t>(m_replayCount - m_replayLeft);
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
            if (first == 0 && budget == m_replayCount && !skip && cursor <= limit &&
                static_cast<std::size_t>(limit - cursor) >=
                    static_cast<std::size_t>(budget) * kCopy + kMostBeforeBreak) {
                if (whole.count != static_cast<std::size_t>(budget)) {
                    whole = MatchWholeLine(text, size, at, budget);
                }
                if (whole.count > 0) {
                    cursor = PutWholeLine<Writer>(cursor, start, text + at, whole, line->tailShape);
                    at += whole.count;
                    scanner.ForgetState();
                    element = stop;
                    copied = true;
                }
            }
            whole = {};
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
                if constexpr (PreparesBreaks<Writer>) {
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
            if constexpr (PreparesBreaks<Writer> && !kColors) {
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
        if (faded == budget && at > lineFrom && text[at - 1] == '\n' && at < size &&
            LineEndsHere(faded)) {
            // The line is done: the next one, if it can begin at once, in the same loop
            // without writing back the loop's state. Its count is the source's, or, when the
            // source has none ready, counted here if the line is taken whole: the count of
            // such a line is its bytes, found on the way.
            std::int64_t count = KnownLineCount();
            bool countedHere = false;
            if constexpr (kWholeLines) {
                if (count < 0 && MayCountLines()) {
                    whole = MatchWholeLine(text, size, at, -1);
                    count = whole.count > 0 ? static_cast<std::int64_t>(whole.count) : -1;
                    countedHere = whole.count > 0;
                }
            }
            if (LineMayBeginAtOnce(faded)) {
                if (const RecordedLine* next = RecordedLineOf(count)) {
                    const auto* prepared = static_cast<const PreparedLine*>(next->prepared);
                    if (prepared != nullptr && prepared->layout == kLayout) {
                        BeginLineAtOnce(faded, next, count, countedHere);
                        line = prepared;
                        continue;
                    }
                }
            }
            if (countedHere) {
                KeepCountedLine(offset + at, count);
            }
        }
        SkipRuns(faded);
        m_buffer.SetCursor(cursor);
        m_scanner = scanner;
        m_shown = shown;
        ranOut = Book(text, lineFrom, at, budget, faded);
        return at;
    }
}

// The line from text[at] on, of `count` positions (-1: not counted yet), when it is taken
// whole: its copied bytes, then an LF that is copied too, or a CR LF whose CR is a prepared
// break; with an ASCII byte after it, which ends its last position in every mode. Uncounted,
// the line's bytes are its count: each a position, as each is ASCII with an ASCII byte after.
template <class Writer, bool kColors>
WholeLine WriterRun<Writer, kColors>::MatchWholeLine(const unsigned char* text, std::size_t size,
                                                     std::size_t at, std::int64_t count) const {
    if constexpr (PreparesBreaks<Writer>) {
        const unsigned char* bytes = text + at;
        const std::size_t readable = size - at;
        if (!m_copied.Has('\n')) {
            return {};
        }
        const bool crBreaks = !m_copied.Has('\r') && Writer::BreakIsPrepared('\r');
        WholeLine line;
        if (count < 0) {
            const std::size_t bound =
                std::min(readable, static_cast<std::size_t>(kLongestKeptLine));
            const std::size_t body = m_lineBody.Prefix(bytes, bound, readable);
            if (body + 1 < readable && bytes[body] == '\n') {
                line = {body + 1, body + 1, false};
            } else if (body + 2 < readable && bytes[body] == '\r' && bytes[body + 1] == '\n' &&
                       crBreaks) {
                line = {body + 2, body, true};
            } else {
                return {};
            }
        } else {
            const auto n = static_cast<std::size_t>(count);
            if (n < 2 || readable <= n || bytes[n - 1] != '\n') {
                return {};
            }
            const bool crlf = bytes[n - 2] == '\r' && crBreaks;
            line = {n, crlf ? n - 2 : n, crlf};
            if (m_copied.Prefix(bytes, line.copied, readable) != line.copied) {
                return {};
            }
        }
        if (line.count < 2 || bytes[line.count] >= 0x80) {
            return {};
        }
        return line;
    } else {
        (void)text, (void)size, (void)at, (void)count;
        return {};
    }
}

// A position at a cursor past the limit, or one too long for the slack: written in parts,
// with room made for each.
template <class Writer, bool kColors>
char* WriterRun<Writer, kColors>::LongPosition(char* cursor, const unsigned char* bytes,
                                               std::size_t length) {
    constexpr std::size_t kPiece = 4096;
    m_buffer.SetCursor(cursor);
    if (length <= SinkBuffer::kShortPosition) {
        return m_writer.Colored(m_buffer.Room(SinkBuffer::kSlack), bytes, length);
    }
    m_buffer.SetCursor(m_writer.Before(m_buffer.Room(SinkBuffer::kSlack)));
    for (std::size_t from = 0; from < length; from += kPiece) {
        const std::size_t piece = std::min(kPiece, length - from);
        m_buffer.SetCursor(
            m_writer.Text(m_buffer.Room(6 * piece + SinkBuffer::kSlack), bytes + from, piece));
    }
    return m_writer.After(m_buffer.Room(SinkBuffer::kSlack));
}

template <bool kColors, class MakeWriter>
std::unique_ptr<FadeRun> NewRun(const RunSetup& setup, MakeWriter make) {
    using Writer = decltype(make(std::declval<SinkBuffer&>()));
    return std::make_unique<WriterRun<Writer, kColors>>(setup, make);
}

template <bool kColors>
std::unique_ptr<FadeRun> MakeRun(const RunSetup& setup) {
    const FadeOptions& options = setup.options;
    const bool merge = setup.format.merge;
    if (!setup.sink.WantsHtml()) {
        return NewRun<kColors>(setup, [](SinkBuffer&) { return NoOutputWriter(); });
    }
    switch (setup.format.format) {
        case OutputFormat::Span:
            return NewRun<kColors>(
                setup, [&](SinkBuffer& out) { return SpanFormatWriter(options, out, merge); });
        case OutputFormat::Bbcode:
            return NewRun<kColors>(
                setup, [&](SinkBuffer& out) { return BbcodeFormatWriter(options, out, merge); });
        case OutputFormat::Ansi:
            return NewRun<kColors>(setup,
                                   [&](SinkBuffer& out) { return AnsiFormatWriter(out, merge); });
        case OutputFormat::ColorList:
            return NewRun<kColors>(setup, [](SinkBuffer& out) { return ColorListWriter(out); });
        case OutputFormat::Font:
            break;
    }
    return NewRun<kColors>(setup,
                           [&](SinkBuffer& out) { return FontFormatWriter(options, out, merge); });
}

}  // namespace

FadePipeline::FadePipeline(std::span<const ColorValue> colors, const FadeOptions& options,
                           const FormatOptions& format, FadeSink& sink, std::int64_t count,
                           LineCountSource* lines) {
    const RunSetup setup{colors, options, format, sink, lines};
    m_run = sink.WantsColors() ? MakeRun<true>(setup) : MakeRun<false>(setup);
    m_run->Begin(count);
}

FadePipeline::~FadePipeline() = default;

std::size_t FadePipeline::Feed(std::string_view bytes, bool atEnd) {
    return m_run->Feed(bytes, atEnd);
}

bool FadePipeline::Finish() {
    return m_run->Finish();
}

void FormatFade(std::string_view text, std::span<const ColorValue> colors,
                const FadeOptions& options, const FormatOptions& format, FadeSink& sink) {
    const bool fading = colors.size() >= 2;
    std::int64_t count = 0;
    if (fading && !format.perLine) {
        count = PositionCounter::CountText(text, options.mode, format.skipWhitespace);
    }
    // Per line, the counts are read from the same text just ahead of the fade.
    std::optional<LineCountSource> lines;
    if (fading && format.perLine) {
        lines.emplace(text, options.mode, format.skipWhitespace);
    }
    FadePipeline fade(colors, options, format, sink, count, lines ? &*lines : nullptr);
    fade.Feed(text, true);
    fade.Finish();
}

std::string FormatFadeToString(std::string_view text, std::span<const ColorValue> colors,
                               const FadeOptions& options, const FormatOptions& format) {
    std::string out;
    OutputSink sink([&out](std::string_view piece) { out.append(piece); });
    FormatFade(text, colors, options, format, sink);
    return out;
}

}  // namespace vantrel
