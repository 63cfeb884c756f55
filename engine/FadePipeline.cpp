#include "FadePipeline.h"

#include <memory>
#include <utility>

#include "AnsiFormatWriter.h"
#include "BbcodeFormatWriter.h"
#include "ColorCodeWriter.h"
#include "ColorCodes.h"
#include "ColorListWriter.h"
#include "FadeDriver.h"
#include "FontFormatWriter.h"
#include "JsonFormatWriter.h"
#include "OutputSink.h"
#include "SpanFormatWriter.h"
#include "TemplateFormatWriter.h"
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
    return std::make_unique<WriterRun<Writer, kColors>>(setup, make);
}

template <bool kColors, class Codes>
std::unique_ptr<FadeRun> NewCodeRun(const RunSetup& setup, Codes codes) {
    return NewRun<kColors>(setup, [&](SinkBuffer& out) {
        return ColorCodeWriter<Codes>(out, setup.format.merge, codes);
    });
}

// The user's element; callers check it first (a broken one here writes the characters alone).
ElementTemplate TemplateOf(const FormatOptions& format) {
    std::string problem;
    if (auto element = ElementTemplate::Parse(format.templateElement, problem)) {
        return *element;
    }
    return *ElementTemplate::Parse("{text}", problem);
}

template <bool kColors>
std::unique_ptr<FadeRun> MakeRun(const RunSetup& setup) {
    const FadeOptions& options = setup.options;
    const bool merge = setup.format.merge;
    const TextEffects& effects = setup.format.effects;
    if (!setup.sink.WantsHtml()) {
        return NewRun<kColors>(setup, [](SinkBuffer&) { return NoOutputWriter(); });
    }
    switch (setup.format.format) {
        case OutputFormat::Span:
            return NewRun<kColors>(setup, [&](SinkBuffer& out) {
                return SpanFormatWriter(options, effects, out, merge);
            });
        case OutputFormat::Bbcode:
            return NewRun<kColors>(setup, [&](SinkBuffer& out) {
                return BbcodeFormatWriter(options, effects, out, merge);
            });
        case OutputFormat::Ansi:
            return NewRun<kColors>(
                setup, [&](SinkBuffer& out) { return AnsiFormatWriter(effects, out, merge); });
        case OutputFormat::ColorList:
            return NewRun<kColors>(setup, [](SinkBuffer& out) { return ColorListWriter(out); });
        case OutputFormat::Minecraft:
            return NewCodeRun<kColors>(setup, codes::Minecraft(effects));
        case OutputFormat::MinecraftAmp:
            return NewCodeRun<kColors>(setup, codes::MinecraftAmp(effects));
        case OutputFormat::MiniMessage:
            return NewCodeRun<kColors>(setup, codes::MiniMessage(effects));
        case OutputFormat::Irc:
            return NewCodeRun<kColors>(setup, codes::Irc(effects));
        case OutputFormat::Ansi256:
            return NewCodeRun<kColors>(setup, codes::Ansi256(effects));
        case OutputFormat::Ansi16:
            return NewCodeRun<kColors>(setup, codes::Ansi16(effects));
        case OutputFormat::Discord:
            return NewCodeRun<kColors>(setup, codes::Discord(effects));
        case OutputFormat::Plain:
            return NewCodeRun<kColors>(setup, codes::NoColor());
        case OutputFormat::MinecraftJson:
            return NewRun<kColors>(
                setup, [&](SinkBuffer& out) { return JsonFormatWriter(effects, out, merge); });
        case OutputFormat::Template:
            return NewRun<kColors>(setup, [&](SinkBuffer& out) {
                return TemplateFormatWriter(out, merge, TemplateOf(setup.format),
                                            setup.format.templateBegin, setup.format.templateEnd);
            });
        case OutputFormat::Font:
            break;
    }
    return NewRun<kColors>(
        setup, [&](SinkBuffer& out) { return FontFormatWriter(options, effects, out, merge); });
}

}  // namespace

FadePipeline::FadePipeline(std::span<const ColorValue> colors, const FadeOptions& options,
                           const FormatOptions& format, FadeSink& sink, std::int64_t count,
                           LineCountSource* lines, FadeLoops loops) {
    const RunSetup setup{colors, options, format, sink, lines, loops};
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
    OutputSink sink([&out](std::string_view piece) { out.append(piece); });
    FormatFade(text, colors, options, format, sink, loops);
    return out;
}

}  // namespace vantrel
