#pragma once
// One colorize request in any output format, colour space and line mode, over a text that
// arrives in pieces (a large file read chunk by chunk):
//   positions (PositionScanner) -> what takes a fade step (all, or all but whitespace; the
//   whole text or each line) -> segments -> colours as runs (SegmentColors) -> the format's
//   writer, which puts prepared elements straight into the sink's buffer (SinkBuffer).
// The counts must be known before the fade, since the segments depend on them: count first
// (PositionCounter), then feed the same bytes again; per line a LineCountSource counts each
// line just before the fade reaches it. FadeDriver.h does all of this for a text that can be
// read from its start as often as needed; engine/README.md tells the whole story.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "FadeEngine.h"
#include "LineCountSource.h"
#include "OutputFormat.h"

namespace vantrel {

namespace detail {
class FadeRun;
}

// Which loops fade the positions: the fast ones, or the reference loop, one position at a time
// through the same writer with each colour taken from its segment. Tests and the fuzz targets
// compare the two byte for byte; users always get the fast loops.
enum class FadeLoops { Fast, Reference };

class FadePipeline {
  public:
    // Positions between two progress reports, at most.
    static constexpr std::int64_t kProgressInterval = 1 << 16;

    // Writes the beginning of the output. `count` is the number of positions that take a
    // fade step in the whole text; per line `lines` (not owned, must outlive the pipeline)
    // gives the counts, and `count` only goes to OnStart. With FormatOptions::colorRuns over
    // the whole text, `lines` (if given) tells the runs where lines cut them. `colors` is
    // copied.
    FadePipeline(std::span<const ColorValue> colors, const FadeOptions& options,
                 const FormatOptions& format, FadeSink& sink, std::int64_t count,
                 LineCountSource* lines = nullptr, FadeLoops loops = FadeLoops::Fast);
    ~FadePipeline();
    FadePipeline(const FadePipeline&) = delete;
    FadePipeline& operator=(const FadePipeline&) = delete;

    // Fades the positions that lie wholly in `bytes` and returns how many bytes they take;
    // the rest (a character that may go on) must be passed again at the front of the next
    // piece. With `atEnd` the text ends with these bytes and everything is consumed.
    std::size_t Feed(std::string_view bytes, bool atEnd);

    // Writes the end of the output and hands everything over. False when the text did not
    // match the counts (a file that changed between counting and reading); the output is
    // then incomplete.
    [[nodiscard]] bool Finish();

  private:
    std::unique_ptr<detail::FadeRun> m_run;
};

// The whole request on a text in memory: counts it, then fades it (FadeDriver.h).
void FormatFade(std::string_view text, std::span<const ColorValue> colors,
                const FadeOptions& options, const FormatOptions& format, FadeSink& sink,
                FadeLoops loops = FadeLoops::Fast);
std::string FormatFadeToString(std::string_view text, std::span<const ColorValue> colors,
                               const FadeOptions& options, const FormatOptions& format,
                               FadeLoops loops = FadeLoops::Fast);

}  // namespace vantrel
