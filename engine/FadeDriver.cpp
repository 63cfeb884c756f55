#include "FadeDriver.h"

#include <cstring>
#include <vector>

#include "Assert.h"
#include "PositionCounter.h"

namespace vantrel {

namespace {

// Reads the text from its start and hands it to `consume(piece, atEnd)`, which returns how many
// bytes of the piece it used; the rest comes again at the front of the next piece.
template <class Consume>
void ReadInPieces(const LineCountSource::Reader& read, Consume&& consume) {
    std::vector<char> buffer(kFadePiece);
    std::size_t held = 0;
    for (;;) {
        bool atEnd = false;
        while (held < buffer.size()) {
            const std::size_t got = read(buffer.data() + held, buffer.size() - held);
            if (got == 0) {
                atEnd = true;
                break;
            }
            held += got;
        }
        const std::size_t used = consume(std::string_view(buffer.data(), held), atEnd);
        if (atEnd) {
            return;
        }
        VANTREL_ASSERT(used <= held);
        std::memmove(buffer.data(), buffer.data() + used, held - used);
        held -= used;
        if (held == buffer.size()) {
            buffer.resize(buffer.size() * 2);  // one position longer than the whole buffer
        }
    }
}

std::int64_t CountPositions(const FadeRequest& request, FadeText& text) {
    const bool skip = request.format.skipWhitespace;
    if (const std::optional<std::string_view> whole = text.InMemory()) {
        return PositionCounter::CountText(*whole, request.options.mode, skip);
    }
    PositionCounter counter(request.options.mode, skip, false);
    ReadInPieces(text.OpenReader(FadeText::Purpose::Count),
                 [&](std::string_view piece, bool atEnd) {
                     return counter.Feed(reinterpret_cast<const unsigned char*>(piece.data()),
                                         piece.size(), atEnd);
                 });
    return counter.Total();
}

}  // namespace

FadeOutcome RunFade(const FadeRequest& request, FadeText& text, FadeSink& sink) {
    const bool fading = request.colors.size() >= 2;
    const bool perLine = request.format.perLine;
    // Per line the whole text's count only goes to OnStart.
    const std::int64_t count =
        fading && (!perLine || request.countPerLine) ? CountPositions(request, text) : 0;
    const std::optional<std::string_view> whole = text.InMemory();
    std::optional<LineCountSource> lines;
    // In runs over the whole text, the line counts tell the runs where lines cut them.
    if (fading && (perLine || request.format.colorRuns > 0)) {
        if (whole) {
            lines.emplace(*whole, request.options.mode, request.format.skipWhitespace);
        } else {
            lines.emplace(text.OpenReader(FadeText::Purpose::CountLines), request.options.mode,
                          request.format.skipWhitespace);
        }
    }
    FadePipeline fade(request.colors, request.options, request.format, sink, count,
                      lines ? &*lines : nullptr, request.loops);
    if (whole) {
        fade.Feed(*whole, true);
    } else {
        ReadInPieces(text.OpenReader(FadeText::Purpose::Fade),
                     [&](std::string_view piece, bool atEnd) { return fade.Feed(piece, atEnd); });
    }
    return fade.Finish() ? FadeOutcome::Complete : FadeOutcome::TextChanged;
}

}  // namespace vantrel
