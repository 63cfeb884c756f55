#pragma once
// The fade: divides a text into segments between neighbouring colours, gives every
// position its colour and writes the FONT-tag HTML, in pieces, to a sink. FadePipeline.h
// has the same for every output format, colour space and line mode, and for text in pieces.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ColorValue.h"
#include "TextMode.h"

namespace vantrel {

// Optional attributes of the opening FONT tag.
struct TInfoHTML {
    std::string FaceValue;          // font name in double quotes, or empty
    std::string SizeValue;          // size text, quoted when the quote flag is on, or empty
    std::uint8_t TagAttrCount = 0;  // 0, 1 or 2; not 0 means a closing "</FONT>"
};

struct FadeOptions {
    bool includeName = true;
    bool includeSize = true;
    bool quote = true;
    std::string fontName = "Arial";
    std::string sizeText = "1";
    TextMode mode = TextMode::Characters;
    // BBCode's own wrappers, written only when not empty: boards read [size] in their own
    // units, so neither comes from the font name or size text above.
    std::string bbcodeFont{};
    std::string bbcodeSize{};
};

TInfoHTML BuildInfoHTML(const FadeOptions& options);
std::string OpeningTag(const TInfoHTML& info);
std::string ClosingTag(const TInfoHTML& info);

// A segment's positions, 1-based and inclusive; empty when last == first - 1.
struct Segment {
    std::int64_t first = 1;
    std::int64_t last = 0;
    bool empty() const { return last < first; }
};

// One segment per pair of neighbouring colours; none for fewer than two colours.
std::vector<Segment> DivideIntoSegments(std::int64_t length, std::size_t colorCount);

// The same segments one after another, without a list: for a fade that starts afresh on
// every line.
class SegmentSequence {
  public:
    SegmentSequence() = default;
    SegmentSequence(std::int64_t length, std::size_t colorCount)
        : m_length(length),
          m_remaining(colorCount < 2 || length < 0 ? 0
                                                   : static_cast<std::int64_t>(colorCount) - 1) {}
    bool Done() const { return m_remaining <= 0; }
    // Only when not Done(). Later segments take the remainder, so the last one divides by 1
    // and takes the rest.
    Segment Next() {
        const std::int64_t size = (m_length - m_given) / m_remaining--;
        const Segment segment{m_given + 1, m_given + size};
        m_given += size;
        return segment;
    }

  private:
    std::int64_t m_length = 0;
    std::int64_t m_given = 0;
    std::int64_t m_remaining = 0;  // segments still to come
};

// The colour of one position, and where that position lies in the text.
struct PositionColor {
    std::size_t byteOffset = 0;    // start of the position in the text, in bytes
    std::uint32_t byteLength = 0;  // its length in bytes (1 for CR, LF and in byte mode)
    ColorValue color = 0;
};

// Receives the results in position order. Each position's colour arrives before the output
// that holds it; either may arrive in several pieces.
class FadeSink {
  public:
    virtual ~FadeSink() = default;
    virtual void OnColors(std::span<const PositionColor> colors) { (void)colors; }
    virtual void OnHtml(std::string_view html) = 0;
    // Called once before the first segment with the number of positions (for progress).
    virtual void OnStart(std::int64_t positionCount) { (void)positionCount; }
    // Called with the positions done so far, at least every FadePipeline::kProgressInterval
    // positions and after each piece of the text; returning false is not supported: the pass
    // always runs to its end.
    virtual void OnProgress(std::int64_t positionsDone) { (void)positionsDone; }
    // A sink that needs only one of the two results says so, and the engine skips the other.
    virtual bool WantsColors() const { return true; }
    virtual bool WantsHtml() const { return true; }
    // A sink that keeps the output in memory of its own may lend that memory, and the engine
    // then writes there directly instead of calling OnHtml: return at least `minimum` bytes
    // (or nothing, to receive OnHtml calls); HtmlWritten(n) reports the bytes used of it.
    virtual std::span<char> HtmlSpace(std::size_t minimum) {
        (void)minimum;
        return {};
    }
    virtual void HtmlWritten(std::size_t bytes) { (void)bytes; }
};

// The whole request on a text held in memory: opening tag, every segment, closing tag.
void DoMultipleFade(std::string_view text, std::span<const ColorValue> colors,
                    const FadeOptions& options, FadeSink& sink);

// Convenience for callers that want the HTML as one string.
std::string DoMultipleFadeToString(std::string_view text, std::span<const ColorValue> colors,
                                   const FadeOptions& options);

}  // namespace vantrel
