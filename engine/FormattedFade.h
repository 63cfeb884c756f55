#pragma once
// One colorize request in any output format, colour space and line mode, over a text that
// arrives in pieces. Like FadeStream it needs the counts up front: the number of positions
// that take a fade step in the whole text, or, per line, a LineCountSource that reads ahead.
// The classic FONT-tag output keeps to FadeStream, whose writer is tuned for it; this one
// is the general path.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FadeEngine.h"
#include "FormatWriter.h"
#include "LineCountSource.h"
#include "OutputFormat.h"
#include "PositionScanner.h"
#include "SpaceFade.h"

namespace vantrel {

class FormattedFade {
  public:
    // Writes the beginning of the output. `count` is used for the whole-text fade, `lines`
    // (not owned, must outlive this) for the per-line one.
    FormattedFade(std::span<const ColorValue> colors, const FadeOptions& options,
                  const FormatOptions& format, FormatWriter& writer, std::int64_t count,
                  LineCountSource* lines);

    // As FadeStream::Feed: returns the bytes used; the rest comes again with the next piece.
    std::size_t Feed(std::string_view bytes, bool atEnd);
    // Writes the end of the output. False when the text did not match the counts (it changed
    // while being read); the output is then incomplete.
    bool Finish();

  private:
    void Position(const unsigned char* bytes, std::size_t length);
    void StartFade(std::int64_t count);
    void EndLine();

    std::vector<ColorValue> colors_;
    FormatOptions format_;
    FormatWriter& writer_;
    LineCountSource* lines_;
    PositionScanner scanner_;

    std::vector<Segment> segments_;
    std::size_t current_ = 0;     // segment being faded
    std::int64_t remaining_ = 0;  // its positions still to come
    SpaceFade fade_;
    bool lineOpen_ = false;
    bool afterCR_ = false;
    bool mismatch_ = false;
};

// The whole request on a text in memory.
void FormatFade(std::string_view text, std::span<const ColorValue> colors,
                const FadeOptions& options, const FormatOptions& format, FormatWriter& writer);
std::string FormatFadeToString(std::string_view text, std::span<const ColorValue> colors,
                               const FadeOptions& options, const FormatOptions& format);

}  // namespace vantrel
