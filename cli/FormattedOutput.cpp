#include "FormattedOutput.h"

#include <optional>

#include "FadePipeline.h"
#include "IoError.h"
#include "OutputSink.h"
#include "PositionCounter.h"

namespace vantrel::cli {

void FadeFormatted(const CliOptions& options, InputSource& input, OutputTarget& target) {
    OutputSink sink([&target](std::string_view piece) { target.Write(piece); });
    FormatOptions format = options.format;
    if (options.listColors) {
        format.format = OutputFormat::ColorList;
    }
    if (!input.Streamable()) {
        FormatFade(input.Buffered(), options.colors, options.fade, format, sink);
        return;
    }
    const bool fading = options.colors.size() >= 2;
    std::int64_t count = 0;
    if (fading && !format.perLine) {
        PositionCounter counter(options.fade.mode, format.skipWhitespace, false);
        input.ForEachPiece([&](std::string_view piece, bool atEnd) {
            return counter.Feed(reinterpret_cast<const unsigned char*>(piece.data()), piece.size(),
                                atEnd);
        });
        count = counter.Total();
    }
    // The per-line fade counts each line's positions ahead of fading it.
    std::int64_t aheadAt = 0;
    std::optional<LineCountSource> lines;
    if (fading && format.perLine) {
        lines.emplace(
            [&](char* into, std::size_t capacity) {
                const std::size_t got = input.ReadAt(aheadAt, into, capacity);
                aheadAt += static_cast<std::int64_t>(got);
                return got;
            },
            options.fade.mode, format.skipWhitespace);
    }
    FadePipeline fade(options.colors, options.fade, format, sink, count, lines ? &*lines : nullptr);
    input.ForEachPiece([&](std::string_view piece, bool atEnd) { return fade.Feed(piece, atEnd); });
    if (!fade.Finish()) {
        throw IoError("the input changed while it was being read");
    }
}

}  // namespace vantrel::cli
