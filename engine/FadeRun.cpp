#include "detail/FadeRun.h"

#include "FadePipeline.h"
#include "PositionCounter.h"

namespace vantrel::detail {

FadeRun::FadeRun(const RunSetup& setup)
    : m_buffer(setup.sink, setup.sink.WantsColors()),
      m_scanner(setup.options.mode),
      m_skip(setup.format.skipWhitespace),
      m_loops(setup.loops),
      m_sink(setup.sink),
      m_colors(setup.colors.begin(), setup.colors.end()),
      m_space(setup.format.space),
      m_perLine(setup.format.perLine),
      m_lines(setup.lines),
      m_fading(setup.colors.size() >= 2),
      m_nextProgress(FadePipeline::kProgressInterval) {
    const FormatOptions& format = setup.format;
    const bool showsOther =
        format.format == OutputFormat::ColorList || format.format == OutputFormat::Span;
    if (const ColorPalette* palette = PaletteOf(showsOther ? format.colorsOf : format.format)) {
        m_palette.emplace(*palette);
    }
    // Each colour of the list in the fade's space, once.
    for (const ColorValue color : m_colors) {
        m_points.push_back(SpacePointOf(m_space, color));
    }
    if (m_fading && format.colorRuns > 0) {
        m_groups.emplace(format.colorRuns, m_space, m_colors, m_points,
                         m_palette ? &*m_palette : nullptr);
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
    if (m_perLine && count > 0 && count <= kLongestKeptLine && !UsesReferenceLoop()) {
        // A line's colours depend only on its count: its runs are kept for the next line
        // with that count, and the line is faded as one piece.
        RecordedLine* line = m_recorded.Find(count);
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
    if (m_groups) {
        // Over the whole text the line counts tell each run where the lines cut it.
        m_groups->StartFade(count, m_perLine ? nullptr : m_lines);
        m_grouped = !m_groups->EachPositionAlone();
        m_fadeAt = 0;
    }
    NextSegment();
}

// Every position's colour of a fade over `count` positions, as runs.
std::vector<ColorRun> FadeRun::RecordFade(std::int64_t count) {
    if (m_groups && count > m_groups->Groups()) {
        return m_groups->WholeFade(count);
    }
    std::vector<ColorRun> runs;
    SegmentSequence sequence(count, m_colors.size());
    for (std::size_t k = 0; !sequence.Done(); ++k) {
        const Segment segment = sequence.Next();
        SegmentColors colors(m_space, m_colors[k], m_colors[k + 1], m_points[k], m_points[k + 1],
                             segment.first, segment.last);
        ColorRun piece[64];
        for (std::int64_t left = segment.last - segment.first + 1; left > 0;) {
            const std::size_t got = colors.Peek(piece, std::size(piece), left);
            if (m_palette) {
                ShowInPalette(piece, got);
            }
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
    VANTREL_ASSERT(done >= 0 && done <= budget && budget <= m_segmentLeft && from <= to);
    if (to > from) {
        m_last = LastOfLineAfter(text + to - 1, 1);  // a CR or an LF is a position of its own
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

bool FadeRun::BeginLine() {
    const std::int64_t count = m_lines != nullptr ? m_lines->NextLineCount() : -1;
    if (count < 0) {
        m_mismatch = true;  // more lines than counted
        return false;
    }
    StartFade(count);
    m_lineActive = true;
    m_last = LastOfLine::None;
    return true;
}

bool FadeRun::AfterFade(const unsigned char* text, std::size_t size, bool atEnd, std::size_t& at) {
    for (;;) {
        if (m_perLine && !m_lineActive) {
            // The next position, if there is one, begins a line of its own.
            if (at >= size) {
                return false;
            }
            return BeginLine();
        }
        if (m_perLine && LineHasEnded(m_last)) {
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
        if (m_perLine && LineEndedBefore(m_last, isLF)) {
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
        m_last = LastOfLineAfter(position, length);
    }
}

bool FadeRun::Finish() {
    bool complete = !m_mismatch && m_fadeLeft == 0;
    if (m_fading && m_perLine) {
        complete = complete && m_lines != nullptr && m_lines->NextLineCount() < 0;
    }
    EndOutput();
    m_buffer.Flush();
    return complete || !m_fading;
}

}  // namespace vantrel::detail
