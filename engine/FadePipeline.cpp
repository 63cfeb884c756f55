/*
 * Turns one colorize request into a run object whose writer type and colour reporting are fixed at
 * compile time. The constructor asks the sink what it wants, builds the matching run behind a
 * FadeRun pointer and begins it; Feed and Finish then only forward to it. FormatFade and
 * FormatFadeToString do a whole request on a text in memory through RunFade.
 */
#include "FadePipeline.h"

#include <memory>
#include <utility>

#include "FadeDriver.h"
#include "OutputSink.h"
#include "detail/WriterChoice.h"
#include "detail/WriterRun.h"

namespace vantrel {

namespace {

using detail::FadeRun;
using detail::RunSetup;
using detail::WriterRun;

// Writes nothing: for a sink that wants only the colours.
class NoOutputWriter {
  public:
    static constexpr FastPaths kFastPaths{};
    void Begin() {}
    void End() {}
    void SetColor(ColorValue, bool) {}
    char* Colored(char* cursor, const unsigned char*, std::size_t) { return cursor; }
    char* Uncolored(char* cursor, const unsigned char*, std::size_t) { return cursor; }
    char* Before(char* cursor) { return cursor; }
    char* Text(char* cursor, const unsigned char*, std::size_t) { return cursor; }
    char* After(char* cursor) { return cursor; }
};

template <bool kColors, class MakeWriter>
std::unique_ptr<FadeRun> NewRun(const RunSetup& setup, MakeWriter make) {
    using Writer = decltype(make(std::declval<SinkBuffer&>()));
    // The declval above only names the writer's type; no writer is made until the run calls make
    // with its buffer.
    return std::make_unique<WriterRun<Writer, kColors>>(setup, make);
}

template <bool kColors>
std::unique_ptr<FadeRun> MakeRun(const RunSetup& setup) {
    // The format chooses no writer here, but FadeRun still looks up its palette from setup.format.
    if (!setup.sink.WantsHtml()) {
        return NewRun<kColors>(setup, [](SinkBuffer&) { return NoOutputWriter(); });
    }
    // The writer's type depends on the format, so the generic lambda is instantiated per type and
    // returns the common base pointer.
    return detail::BuildFormatWriter(setup.format, setup.options,
                                     [&](auto make) { return NewRun<kColors>(setup, make); });
}

}  // namespace

FadePipeline::FadePipeline(std::span<const ColorValue> colors, const FadeOptions& options,
                           const FormatOptions& format, FadeSink& sink, std::int64_t count,
                           LineCountSource* lines, FadeLoops loops) {
    // setup ends with this constructor, so a run must keep no reference to it; FadeRun copies the
    // colours.
    const RunSetup setup{colors, options, format, sink, lines, loops};
    m_run = sink.WantsColors() ? MakeRun<true>(setup) : MakeRun<false>(setup);
    m_run->Begin(count);
}

// Defined here because the header only declares FadeRun, and unique_ptr needs the full type to
// delete it.
FadePipeline::~FadePipeline() = default;

std::size_t FadePipeline::Feed(std::string_view bytes, bool atEnd) {
    return m_run->Feed(bytes, atEnd);
}

bool FadePipeline::Finish() {
    return m_run->Finish();
}

void FormatFade(std::string_view text, std::span<const ColorValue> colors,
                const FadeOptions& options, const FormatOptions& format, FadeSink& sink,
                FadeLoops loops) {
    TextInMemory whole(text);
    // A text in memory cannot change between the reads.
    [[maybe_unused]] const FadeOutcome outcome =
        RunFade({colors, options, format, loops}, whole, sink);
    VANTREL_ASSERT(outcome == FadeOutcome::Complete);
}

std::string FormatFadeToString(std::string_view text, std::span<const ColorValue> colors,
                               const FadeOptions& options, const FormatOptions& format,
                               FadeLoops loops) {
    std::string out;
    // Pieces are appended in the order they arrive; out is declared first so that it outlives the
    // sink that refers to it.
    OutputSink sink([&out](std::string_view piece) { out.append(piece); });
    FormatFade(text, colors, options, format, sink, loops);
    return out;
}

}  // namespace vantrel
