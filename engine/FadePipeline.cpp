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
#include "ColorListWriter.h"
#include "FontFormatWriter.h"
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
// What a fade per line keeps about the lines it has met, by the line's count: lines with as
// many counted positions have the same colours. A table with open addressing, as the lookup
// comes for every line; it stops taking lines once they cost `kMostCost` in all.
template <class Line, std::size_t kMostCost>
class LineTable {
  public:
    const Line* Find(std::int64_t count) const {
        if (slots_.empty()) {
            return nullptr;
        }
        for (std::size_t i = Home(count);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].count == count) {
                return &lines_[slots_[i].index];
            }
            if (slots_[i].count == 0) {
                return nullptr;
            }
        }
    }
    bool Full() const { return cost_ >= kMostCost; }
    // `count` >= 1.
    const Line* Add(std::int64_t count, Line line, std::size_t cost) {
        if (2 * (lines_.size() + 1) > slots_.size()) {
            Grow();
        }
        Place({count, lines_.size()});
        cost_ += cost;
        lines_.push_back(std::move(line));
        return &lines_.back();
    }

  private:
    struct Slot {
        std::int64_t count = 0;  // 0: empty
        std::size_t index = 0;
    };
    std::size_t Home(std::int64_t count) const {
        const std::uint64_t hash = static_cast<std::uint64_t>(count) * 0x9E3779B97F4A7C15u;
        return static_cast<std::size_t>(hash >> 40) & (slots_.size() - 1);
    }
    void Place(const Slot& slot) {
        std::size_t i = Home(slot.count);
        while (slots_[i].count != 0) {
            i = (i + 1) & (slots_.size() - 1);
        }
        slots_[i] = slot;
    }
    void Grow() {
        const std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(64, 2 * old.size()), Slot{});
        for (const Slot& slot : old) {
            if (slot.count != 0) {
                Place(slot);
            }
        }
    }

    std::vector<Slot> slots_;
    std::deque<Line> lines_;  // a line stays where it is while more are added
    std::size_t cost_ = 0;
};

// Lines up to this many counted positions are kept.
constexpr std::int64_t kLongestKeptLine = 4096;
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
    // Fades up to `budget` positions of the current segment from text[at] on (with the
    // uncounted blanks among them) and returns where it stopped; `done` is the number of
    // positions faded. It stops early only when the bytes run out.
    virtual std::size_t FadeSegment(const unsigned char* text, std::size_t size, bool atEnd,
                                    std::size_t at, std::int64_t budget, std::int64_t& done) = 0;
    // A position without colour, outside the loop of FadeSegment.
    virtual void WriteUncolored(const unsigned char* bytes, std::size_t length) = 0;
    virtual void BeginOutput() = 0;
    virtual void EndOutput() = 0;

    // The colours of the next positions of the current segment, as runs: from a recorded
    // line without a copy, or from the segment into `scratch`.
    std::span<const ColorRun> NextRuns(ColorRun* scratch, std::size_t capacity,
                                       std::int64_t positions) {
        if (replay_.empty()) {
            return {scratch, segment_.Peek(scratch, capacity, positions)};
        }
        if (replayInRun_ == 0 && positions >= replayLeft_) {
            return replay_.subspan(replayRun_);  // the rest of the line, as recorded
        }
        // Part of the line: a run at a time.
        scratch[0] = {replay_[replayRun_].color,
                      std::min(replay_[replayRun_].length - replayInRun_, positions)};
        return {scratch, 1};
    }
    // Moves past positions of the current segment.
    void SkipRuns(std::int64_t positions) {
        if (replay_.empty()) {
            segment_.Skip(positions);
            return;
        }
        replayLeft_ -= positions;
        if (replayLeft_ == 0) {
            replayRun_ = replay_.size();  // the line is done
            return;
        }
        replayInRun_ += positions;
        while (replayRun_ < replay_.size() && replayInRun_ >= replay_[replayRun_].length) {
            replayInRun_ -= replay_[replayRun_++].length;
        }
    }

    SinkBuffer buffer_;
    PositionScanner scanner_;
    SegmentColors segment_;
    const RecordedLine* replayLine_ = nullptr;
    std::span<const ColorRun> replay_;  // a recorded line being faded
    std::size_t replayRun_ = 0;
    std::int64_t replayInRun_ = 0;
    std::int64_t replayLeft_ = 0;   // its positions still to come
    std::int64_t replayCount_ = 0;  // and all its positions
    const bool skip_;
    std::uint64_t offset_ = 0;  // bytes consumed before the current piece

  private:
    enum class Last { None, Other, CR, LF };  // the last position of the line so far

    void StartFade(std::int64_t count);
    void NextSegment();
    std::vector<ColorRun> RecordFade(std::int64_t count) const;
    // Handles what follows the counted positions of a fade: blanks, the end of the line and
    // the start of the next one. False when it cannot go on (more bytes needed, the text
    // ended, or the text does not match the counts).
    bool AfterFade(const unsigned char* text, std::size_t size, bool atEnd, std::size_t& at);
    void Progress();

    FadeSink& sink_;
    std::vector<ColorValue> colors_;
    std::vector<SpacePoint> points_;
    const ColorSpace space_;
    const bool perLine_;
    LineCountSource* lines_;
    const bool fading_;  // two colours or more

    RecordedLines recorded_;  // per line only

    SegmentSequence sequence_;
    std::size_t nextSegment_ = 0;   // index of the segment sequence_ gives next
    std::int64_t segmentLeft_ = 0;  // positions of the current segment still to come
    std::int64_t fadeLeft_ = 0;     // counted positions of the current fade still to come
    bool lineActive_ = false;
    Last last_ = Last::None;
    bool mismatch_ = false;
    std::int64_t positionsDone_ = 0;
    std::int64_t nextProgress_ = FadePipeline::kProgressInterval;
};

FadeRun::FadeRun(const RunSetup& setup)
    : buffer_(setup.sink, setup.sink.WantsColors()),
      scanner_(setup.options.mode),
      skip_(setup.format.skipWhitespace),
      sink_(setup.sink),
      colors_(setup.colors.begin(), setup.colors.end()),
      space_(setup.format.space),
      perLine_(setup.format.perLine),
      lines_(setup.lines),
      fading_(setup.colors.size() >= 2) {
    // Each colour of the list in the fade's space, once.
    for (const ColorValue color : colors_) {
        points_.push_back(SpacePointOf(space_, color));
    }
}

void FadeRun::Begin(std::int64_t count) {
    sink_.OnStart(fading_ ? std::max<std::int64_t>(count, 0) : 0);
    BeginOutput();
    if (fading_ && !perLine_) {
        StartFade(count);
    }
}

void FadeRun::StartFade(std::int64_t count) {
    if (count < 0) {
        mismatch_ = true;
        count = 0;
    }
    sequence_ = SegmentSequence(count, colors_.size());
    nextSegment_ = 0;
    segmentLeft_ = 0;
    fadeLeft_ = count;
    replay_ = {};
    if (perLine_ && count > 0 && count <= kLongestKeptLine) {
        // A line's colours depend only on its count: its runs are kept for the next line
        // with that count, and the line is faded as one piece.
        const RecordedLine* line = recorded_.Find(count);
        if (line == nullptr && !recorded_.Full()) {
            RecordedLine recorded{RecordFade(count)};
            const std::size_t cost = recorded.runs.size();
            line = recorded_.Add(count, std::move(recorded), cost);
        }
        if (line != nullptr) {
            replayLine_ = line;
            replay_ = line->runs;
            replayRun_ = 0;
            replayInRun_ = 0;
            replayLeft_ = count;
            replayCount_ = count;
            segmentLeft_ = count;
            sequence_ = SegmentSequence();
            return;
        }
    }
    NextSegment();
}

// Every position's colour of a fade over `count` positions, as runs.
std::vector<ColorRun> FadeRun::RecordFade(std::int64_t count) const {
    std::vector<ColorRun> runs;
    SegmentSequence sequence(count, colors_.size());
    for (std::size_t k = 0; !sequence.Done(); ++k) {
        const Segment segment = sequence.Next();
        SegmentColors colors(space_, colors_[k], colors_[k + 1], points_[k], points_[k + 1],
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
    segmentLeft_ = 0;
    replay_ = {};
    while (!sequence_.Done()) {
        const std::size_t k = nextSegment_++;
        const Segment segment = sequence_.Next();
        if (!segment.empty()) {
            segmentLeft_ = segment.last - segment.first + 1;
            segment_ = SegmentColors(space_, colors_[k], colors_[k + 1], points_[k], points_[k + 1],
                                     segment.first, segment.last);
            return;
        }
    }
}

void FadeRun::Progress() {
    nextProgress_ = positionsDone_ + FadePipeline::kProgressInterval;
    sink_.OnProgress(positionsDone_);
}

std::size_t FadeRun::Feed(std::string_view bytes, bool atEnd) {
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (!fading_) {
        return size;  // nothing to fade: the output is its beginning and end alone
    }
    std::size_t at = 0;
    while (!mismatch_) {
        if (segmentLeft_ > 0) {
            const std::int64_t budget =
                std::min(segmentLeft_, std::max<std::int64_t>(nextProgress_ - positionsDone_, 1));
            std::int64_t done = 0;
            const std::size_t next = FadeSegment(text, size, atEnd, at, budget, done);
            if (next > at) {
                const unsigned char lastByte = text[next - 1];
                last_ = lastByte == '\n' ? Last::LF : lastByte == '\r' ? Last::CR : Last::Other;
            }
            at = next;
            positionsDone_ += done;
            segmentLeft_ -= done;
            fadeLeft_ -= done;
            if (positionsDone_ >= nextProgress_) {
                Progress();
            }
            if (segmentLeft_ == 0) {
                NextSegment();
            }
            if (done < budget && segmentLeft_ > 0) {
                break;  // the bytes ran out
            }
            continue;
        }
        if (!AfterFade(text, size, atEnd, at)) {
            break;
        }
    }
    if (mismatch_) {
        at = size;  // the rest does not belong to the counted text
    }
    if (at == size || atEnd) {
        sink_.OnProgress(positionsDone_);
    }
    offset_ += at;
    return atEnd ? size : at;
}

bool FadeRun::AfterFade(const unsigned char* text, std::size_t size, bool atEnd, std::size_t& at) {
    for (;;) {
        if (perLine_ && !lineActive_) {
            // The next position, if there is one, begins a line of its own.
            if (at >= size) {
                return false;
            }
            const std::int64_t count = lines_ != nullptr ? lines_->NextLineCount() : -1;
            if (count < 0) {
                mismatch_ = true;  // more lines than counted
                return false;
            }
            StartFade(count);
            lineActive_ = true;
            last_ = Last::None;
            return true;
        }
        if (perLine_ && last_ == Last::LF) {
            lineActive_ = false;
            continue;
        }
        // The next position: an uncounted blank of this line, or (after a CR, or at the end
        // of the text) the start of the next line.
        PositionScanner scanner = scanner_;
        const std::size_t length = at < size ? scanner.Next(text + at, size - at, atEnd) : 0;
        if (length == 0) {
            if (at >= size && atEnd) {
                lineActive_ = false;  // the text ends the line
            }
            return false;
        }
        const unsigned char* position = text + at;
        const bool isLF = length == 1 && position[0] == '\n';
        if (perLine_ && last_ == Last::CR && !isLF) {
            lineActive_ = false;  // a lone CR ended the line
            continue;
        }
        if (!(skip_ && IsBlankPosition(position, length))) {
            mismatch_ = true;  // a position that was not counted
            return false;
        }
        scanner_ = scanner;
        WriteUncolored(position, length);
        at += length;
        last_ = isLF ? Last::LF : position[0] == '\r' ? Last::CR : Last::Other;
    }
}

bool FadeRun::Finish() {
    bool complete = !mismatch_ && fadeLeft_ == 0;
    if (fading_ && perLine_) {
        complete = complete && lines_ != nullptr && lines_->NextLineCount() < 0;
    }
    EndOutput();
    buffer_.Flush();
    return complete || !fading_;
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
    std::vector<char> elements;  // one after another, the writer's kElementCopy bytes each
    std::vector<PreparedElement::Shape> shapes;
    std::vector<ColorValue> colors;
    bool sameShapes = true;  // every element has the shape of the first
};
// At most this many bytes of them in all.
constexpr std::size_t kMostPreparedBytes = std::size_t{8} << 20;

template <class Writer>
concept HasPreparedElements = requires(Writer& writer, char* out) {
    { writer.Render(ColorValue{}, out) } -> std::same_as<PreparedElement::Shape>;
};

template <class Writer, bool kColors>
class WriterRun final : public FadeRun {
  public:
    // `make(buffer)` gives the writer, which writes into this run's buffer.
    template <class MakeWriter>
    WriterRun(const RunSetup& setup, MakeWriter make) : FadeRun(setup), writer_(make(buffer_)) {
        writer_.SetColor(shown_, true);
    }

  protected:
    std::size_t FadeSegment(const unsigned char* text, std::size_t size, bool atEnd, std::size_t at,
                            std::int64_t budget, std::int64_t& done) override;
    void WriteUncolored(const unsigned char* bytes, std::size_t length) override {
        buffer_.SetCursor(writer_.Uncolored(buffer_.Room(SinkBuffer::kSlack), bytes, length));
    }
    void BeginOutput() override { writer_.Begin(); }
    void EndOutput() override { writer_.End(); }

  private:
    // The two kinds of position of the loops, where the loops keep the cursor and the limit.
    char* PutBlank(char* cursor, const char*& limit, const unsigned char* bytes,
                   std::size_t length) {
        if (cursor > limit) {
            buffer_.SetCursor(cursor);
            cursor = buffer_.Room(SinkBuffer::kSlack);
            limit = buffer_.Limit();
        }
        return writer_.Uncolored(cursor, bytes, length);
    }
    char* PutColored(char* cursor, const char*& limit, const unsigned char* bytes,
                     std::size_t length) {
        if (length <= SinkBuffer::kShortPosition && cursor <= limit) [[likely]] {
            return writer_.Colored(cursor, bytes, length);
        }
        cursor = LongPosition(cursor, bytes, length);
        limit = buffer_.Limit();
        return cursor;
    }
    void AddColor(std::size_t at, std::size_t length, ColorValue color) {
        if constexpr (kColors) {
            buffer_.AddColor({at,
                              static_cast<std::uint32_t>(std::min<std::size_t>(
                                  length, std::numeric_limits<std::uint32_t>::max())),
                              color});
        }
    }
    char* LongPosition(char* cursor, const unsigned char* bytes, std::size_t length);
    const PreparedLine* PreparedForLine();
    std::size_t FadePrepared(const PreparedLine& line, const unsigned char* text, std::size_t size,
                             bool atEnd, std::size_t at, std::int64_t budget, std::int64_t& done);
    template <bool kSameShapes>
    std::size_t FadeLine(const PreparedLine& line, const unsigned char* text, std::size_t size,
                         bool atEnd, std::size_t at, std::int64_t budget, std::int64_t& done);

    Writer writer_;
    ColorValue shown_ = 0;               // the colour the writer was last given
    std::deque<PreparedLine> prepared_;  // a line stays where it is while more are added
    std::size_t preparedBytes_ = 0;
};

// The loop that runs once for every position. The cursor, the scanner and the colour stay in
// locals (registers): writes through the output pointer could otherwise alias them and force
// a reload for every position.
template <class Writer, bool kColors>
std::size_t WriterRun<Writer, kColors>::FadeSegment(const unsigned char* text, std::size_t size,
                                                    bool atEnd, std::size_t at, std::int64_t budget,
                                                    std::int64_t& done) {
    if constexpr (HasPreparedElements<Writer>) {
        if (!replay_.empty() && writer_.Prepares()) {
            if (const PreparedLine* line = PreparedForLine()) {
                return FadePrepared(*line, text, size, atEnd, at, budget, done);
            }
        }
    }
    constexpr std::size_t kRuns = 64;
    ColorRun scratch[kRuns];
    char* cursor = buffer_.Cursor();
    const char* limit = buffer_.Limit();
    PositionScanner scanner = scanner_;
    ColorValue shown = shown_;
    const bool skip = skip_;
    const std::uint64_t offset = offset_;
    done = 0;
    bool stopped = false;
    while (done < budget && !stopped) {
        const std::span<const ColorRun> runs = NextRuns(scratch, kRuns, budget - done);
        std::int64_t used = 0;
        for (std::size_t r = 0; r < runs.size() && !stopped; ++r) {
            const ColorValue color = runs[r].color;
            if (color != shown) {
                shown = color;
                writer_.SetColor(color, runs[r].length > 1);
            }
            std::int64_t left = runs[r].length;
            while (left > 0) {
                const std::size_t length =
                    at < size ? scanner.Next(text + at, size - at, atEnd) : 0;
                if (length == 0) {
                    stopped = true;
                    break;
                }
                const unsigned char* position = text + at;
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
    buffer_.SetCursor(cursor);
    scanner_ = scanner;
    shown_ = shown;
    return at;
}

// The elements of the recorded line being faded, made when it is first met.
template <class Writer, bool kColors>
const PreparedLine* WriterRun<Writer, kColors>::PreparedForLine() {
    if constexpr (HasPreparedElements<Writer>) {
        if (replayLine_->prepared != nullptr || preparedBytes_ >= kMostPreparedBytes) {
            return static_cast<const PreparedLine*>(replayLine_->prepared);
        }
        const auto count = static_cast<std::size_t>(replayCount_);
        constexpr std::size_t kCopy = Writer::kElementCopy;
        PreparedLine line;
        line.elements.resize(count * kCopy);
        line.shapes.reserve(count);
        line.colors.reserve(count);
        char* element = line.elements.data();
        for (const ColorRun& run : replay_) {
            const PreparedElement::Shape shape = writer_.Render(run.color, element);
            for (std::int64_t i = 0; i < run.length; ++i, element += kCopy) {
                if (i > 0) {
                    std::memcpy(element, element - kCopy, kCopy);
                }
                line.sameShapes =
                    line.sameShapes && (line.shapes.empty() || (shape.head == line.shapes[0].head &&
                                                                shape.size == line.shapes[0].size));
                line.shapes.push_back(shape);
                line.colors.push_back(run.color);
            }
        }
        preparedBytes_ += line.elements.size() + line.shapes.size() * 6;
        prepared_.push_back(std::move(line));
        replayLine_->prepared = &prepared_.back();
        return &prepared_.back();
    } else {
        return nullptr;
    }
}

// The loop of FadeSegment for a line whose elements are made: a plain one-byte position is a
// copy of its element with the character put in.
template <class Writer, bool kColors>
std::size_t WriterRun<Writer, kColors>::FadePrepared(const PreparedLine& line,
                                                     const unsigned char* text, std::size_t size,
                                                     bool atEnd, std::size_t at,
                                                     std::int64_t budget, std::int64_t& done) {
    if constexpr (HasPreparedElements<Writer>) {
        // Most formats' elements all have one shape: then the cursor moves by a constant.
        return line.sameShapes ? FadeLine<true>(line, text, size, atEnd, at, budget, done)
                               : FadeLine<false>(line, text, size, atEnd, at, budget, done);
    } else {
        (void)line, (void)text, (void)size, (void)atEnd, (void)budget;
        done = 0;
        return at;
    }
}

template <class Writer, bool kColors>
template <bool kSameShapes>
std::size_t WriterRun<Writer, kColors>::FadeLine(const PreparedLine& line,
                                                 const unsigned char* text, std::size_t size,
                                                 bool atEnd, std::size_t at, std::int64_t budget,
                                                 std::int64_t& done) {
    constexpr std::size_t kCopy = Writer::kElementCopy;
    char* cursor = buffer_.Cursor();
    const char* limit = buffer_.Limit();
    PositionScanner scanner = scanner_;
    ColorValue shown = shown_;
    const bool skip = skip_;
    const std::uint64_t offset = offset_;
    const PreparedElement::Shape* shapes = line.shapes.data();
    const std::size_t head = shapes[0].head;
    const std::size_t elementSize = shapes[0].size;
    // Where the line has got to.
    const std::int64_t first = replayCount_ - replayLeft_;
    const char* elements = line.elements.data() + static_cast<std::size_t>(first) * kCopy;
    const ColorValue* colors = line.colors.data() + first;
    shapes += first;
    bool copied = false;  // elements were copied since the writer last saw a position
    const auto catchUp = [&] {
        if (copied) {
            writer_.AfterPlain();
            copied = false;
        }
    };
    std::int64_t faded = 0;  // a local: `done` could alias the output
    while (faded < budget) {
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
            std::memcpy(cursor, elements + static_cast<std::size_t>(faded) * kCopy, kCopy);
            if constexpr (kSameShapes) {
                cursor[head] = static_cast<char>(position[0]);
                cursor += elementSize;
            } else {
                const PreparedElement::Shape shape = shapes[faded];  // read before the writes
                cursor[shape.head] = static_cast<char>(position[0]);
                cursor += shape.size;
            }
            copied = true;
        } else {
            catchUp();
            if (colors[faded] != shown) {
                shown = colors[faded];
                writer_.SetColor(shown, false);
            }
            cursor = PutColored(cursor, limit, position, length);
        }
        AddColor(offset + at, length, colors[faded]);
        at += length;
        ++faded;
    }
    catchUp();
    SkipRuns(faded);
    done = faded;
    buffer_.SetCursor(cursor);
    scanner_ = scanner;
    shown_ = shown;
    return at;
}

// A position at a cursor past the limit, or one too long for the slack: written in parts,
// with room made for each.
template <class Writer, bool kColors>
char* WriterRun<Writer, kColors>::LongPosition(char* cursor, const unsigned char* bytes,
                                               std::size_t length) {
    constexpr std::size_t kPiece = 4096;
    buffer_.SetCursor(cursor);
    if (length <= SinkBuffer::kShortPosition) {
        return writer_.Colored(buffer_.Room(SinkBuffer::kSlack), bytes, length);
    }
    buffer_.SetCursor(writer_.Before(buffer_.Room(SinkBuffer::kSlack)));
    for (std::size_t from = 0; from < length; from += kPiece) {
        const std::size_t piece = std::min(kPiece, length - from);
        buffer_.SetCursor(
            writer_.Text(buffer_.Room(6 * piece + SinkBuffer::kSlack), bytes + from, piece));
    }
    return writer_.After(buffer_.Room(SinkBuffer::kSlack));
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
    run_ = sink.WantsColors() ? MakeRun<true>(setup) : MakeRun<false>(setup);
    run_->Begin(count);
}

FadePipeline::~FadePipeline() = default;

std::size_t FadePipeline::Feed(std::string_view bytes, bool atEnd) {
    return run_->Feed(bytes, atEnd);
}

bool FadePipeline::Finish() {
    return run_->Finish();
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
        lines.emplace(LineCountSource::TextReader(text), options.mode, format.skipWhitespace);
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
