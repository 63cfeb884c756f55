/*
 * Picks the writer class for the chosen output format and hands it over as a FormatWriter that the
 * caller owns. Merging is passed on to each of them, the fade options to all but the ANSI writer.
 */
#include "FormatWriterFactory.h"

#include "AnsiFormatWriter.h"
#include "BbcodeFormatWriter.h"
#include "FontFormatWriter.h"
#include "SpanFormatWriter.h"

namespace vantrel {

std::unique_ptr<FormatWriter> MakeFormatWriter(const FormatOptions& format,
                                               const FadeOptions& options, FadeSink& sink) {
    switch (format.format) {
        case OutputFormat::Span:
            return std::make_unique<SpanFormatWriter>(options, sink, format.merge);
        case OutputFormat::Bbcode:
            return std::make_unique<BbcodeFormatWriter>(options, sink, format.merge);
        case OutputFormat::Ansi:
            return std::make_unique<AnsiFormatWriter>(sink, format.merge);
        case OutputFormat::Font:
            // Leaves the switch for the return below, which also serves a value that matches no
            // case.
            break;
    }
    return std::make_unique<FontFormatWriter>(options, sink, format.merge);
}

}  // namespace vantrel
