#pragma once
// One colorize request over a text that arrives in pieces (a large file read chunk by chunk).
// The number of positions must be known up front, since the segments depend on it: count
// first (PositionScanner), then feed the same bytes again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "FadeEngine.h"
#include "FadeState.h"
#include "HtmlWriter.h"
#include "PositionScanner.h"

namespace vantrel {

class FadeStream {
  public:
    // Writes the opening tag. `colors` is copied.
    FadeStream(std::span<const ColorValue> colors, const FadeOptions& options,
               std::int64_t positionCount, FadeSink& sink);

    // Fades the positions that lie wholly in `bytes` and returns how many bytes they take;
    // the rest (a character that may go on) must be passed again at the front of the next
    // piece. With `atEnd` the text ends with these bytes and everything is consumed.
    std::size_t Feed(std::string_view bytes, bool atEnd);

    // Writes the closing tag. False when the text had more or fewer positions than counted
    // (a file that changed between counting and reading); the output is then incomplete.
    bool Finish();

  private:
    std::size_t RunColors(const unsigned char* text, std::size_t size, bool atEnd,
                          std::int64_t maxPositions, std::int64_t& done, FadeState& fade,
                          PositionScanner& scanner);
    std::size_t RunHtml(const unsigned char* text, std::size_t size, bool atEnd,
                        std::int64_t maxPositions, std::int64_t& done, FadeState& fade,
                        PositionScanner& scanner);
    void EnterNextSegments();
    void FlushColors();

    std::vector<ColorValue> colors_;
    std::vector<Segment> segments_;
    FadeSink& sink_;
    TInfoHTML info_;
    HtmlWriter writer_;
    PositionScanner scanner_;
    bool wantColors_;
    bool wantHtml_;

    std::size_t current_ = 0;     // index of the segment being faded
    std::int64_t remaining_ = 0;  // its positions still to come
    FadeState fade_;
    ColorValue shown_ = 0;      // colour the writer's element carries
    std::uint64_t offset_ = 0;  // bytes consumed so far
    std::int64_t positionsDone_ = 0;
    bool overflow_ = false;
    std::vector<PositionColor> pending_;  // colours not yet handed over
};

}  // namespace vantrel
