#pragma once
// Runs the formatted fade on texts in memory, whole or in small pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "FadePipeline.h"
#include "OutputSink.h"
#include "PositionCounter.h"

namespace vantrel::test {

inline std::vector<ColorValue> ColorList(std::initializer_list<const char*> texts) {
    std::vector<ColorValue> colors;
    for (const char* t : texts) {
        colors.push_back(HexToColor(t));
    }
    return colors;
}

// The per-position colours as "RRGGBB" or "-" (no colour), joined by spaces.
inline std::string ColorsOf(std::string_view text, const std::vector<ColorValue>& colors,
                            const FormatOptions& format, TextMode mode = TextMode::Characters) {
    FadeOptions options;
    options.mode = mode;
    FormatOptions list = format;
    list.format = OutputFormat::ColorList;
    std::string joined = FormatFadeToString(text, colors, options, list);
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    if (!joined.empty()) {
        joined.pop_back();
    }
    return joined;
}

// The same request fed `piece` bytes at a time, counts read ahead `piece` bytes at a time too,
// carrying unconsumed bytes over as a file reader does.
inline std::string FormatInPieces(std::string_view text, const std::vector<ColorValue>& colors,
                                  const FadeOptions& options, const FormatOptions& format,
                                  std::size_t piece, bool* complete = nullptr) {
    std::string out;
    OutputSink sink([&out](std::string_view html) { out.append(html); });
    PositionCounter counter(options.mode, format.skipWhitespace, false);
    counter.Feed(reinterpret_cast<const unsigned char*>(text.data()), text.size(), true);
    LineCountSource lines(LineCountSource::TextReader(text, piece), options.mode,
                          format.skipWhitespace);
    FadePipeline fade(colors, options, format, sink, counter.Total(), &lines);
    std::string carry;
    for (std::size_t at = 0; at < text.size() || at == 0; at += piece) {
        const bool atEnd = at + piece >= text.size();
        carry.append(text.substr(at, std::min(piece, text.size() - at)));
        carry.erase(0, fade.Feed(carry, atEnd));
        if (atEnd) {
            break;
        }
    }
    const bool ok = fade.Finish();
    if (complete != nullptr) {
        *complete = ok;
    }
    return out;
}

}  // namespace vantrel::test
