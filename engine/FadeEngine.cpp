/*
 * Runs a fade over a text in memory with default format options, handing the HTML to the caller's
 * sink. The string variant makes the same call with a sink that appends each piece to a string
 * reserved beforehand.
 */
#include "FadeEngine.h"

#include "FadePipeline.h"
#include "OutputSink.h"

namespace vantrel {

void DoMultipleFade(std::string_view text, std::span<const ColorValue> colors,
                    const FadeOptions& options, FadeSink& sink) {
    FormatFade(text, colors, options, FormatOptions{}, sink);
}

std::string DoMultipleFadeToString(std::string_view text, std::span<const ColorValue> colors,
                                   const FadeOptions& options) {
    std::string html;
    // 30 characters per ASCII position plus "<BR>"s and tags: one allocation for usual texts.
    html.reserve(colors.size() < 2
                     ? 128
                     : text.size() * 31 + options.fontName.size() + options.sizeText.size() + 64);
    OutputSink sink([&html](std::string_view piece) { html.append(piece); });
    DoMultipleFade(text, colors, options, sink);
    return html;
}

}  // namespace vantrel
