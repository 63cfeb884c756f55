/*
 * Drives a fade with a sink that keeps all it is given and checks each delivery as it arrives, so
 * a test gets both the collected result and a failure at the point where the order breaks. Fade
 * then runs the same input through the string-returning call and expects identical HTML.
 */
#pragma once
// Runs the engine and records what reaches the sink, checking the order of delivery.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FadeEngine.h"

namespace vantrel::test {

struct FadeResult {
    std::string html;
    std::vector<std::string> colors;  // six hex digits per position
    std::vector<PositionColor> positions;
};

class RecordingSink : public FadeSink {
  public:
    void OnStart(std::int64_t count) override { expected = count; }
    void OnColors(std::span<const PositionColor> colors) override {
        for (const PositionColor& c : colors) {
            // Colours come in position order, each before the HTML that holds its position.
            EXPECT_EQ(c.byteOffset, nextOffset);
            nextOffset = c.byteOffset + c.byteLength;
            EXPECT_LE(elementsWritten(), result.colors.size());
            result.colors.push_back(ColorToHex(c.color));
            result.positions.push_back(c);
        }
    }
    void OnHtml(std::string_view html) override {
        EXPECT_FALSE(html.empty());
        result.html.append(html);
    }
    // Elements in the HTML so far; counted incrementally so long texts stay linear.
    std::size_t elementsWritten() {
        const std::string_view tag = "<FONT COLOR=";
        // Step back one tag length, since a tag may be split between two OnHtml calls. The test
        // below drops tags counted before: with 20 bytes scanned, the 12-byte tag at 8 ends at 20
        // and is old, while one at 9 ends at 21 and is new.
        std::size_t at = m_scanned < tag.size() ? 0 : m_scanned - tag.size();
        while ((at = result.html.find(tag, at)) != std::string::npos) {
            if (at >= m_scanned || at + tag.size() > m_scanned) {
                ++m_elements;
            }
            at += tag.size();
        }
        m_scanned = result.html.size();
        return m_elements;
    }

    FadeResult result;
    // Stays -1 unless OnStart is called, so with two or more colours a missing call fails the
    // count check in Fade.
    std::int64_t expected = -1;
    std::size_t nextOffset = 0;

  private:
    std::size_t m_scanned = 0;
    std::size_t m_elements = 0;
};

inline std::vector<ColorValue> Colors(std::initializer_list<const char*> texts) {
    std::vector<ColorValue> colors;
    for (const char* t : texts) {
        colors.push_back(HexToColor(t));
    }
    return colors;
}

inline FadeResult Fade(std::string_view text, const std::vector<ColorValue>& colors,
                       const FadeOptions& options) {
    RecordingSink sink;
    DoMultipleFade(text, colors, options, sink);
    // Fewer than two colours must report no position at all; otherwise one colour arrives for each
    // position announced.
    EXPECT_EQ(sink.result.colors.size(), colors.size() < 2 ? 0u : std::size_t(sink.expected));
    EXPECT_EQ(sink.result.html, DoMultipleFadeToString(text, colors, options));
    return sink.result;
}

inline FadeOptions Flags(bool name, bool size, bool quote, TextMode mode = TextMode::Characters) {
    FadeOptions options;
    options.includeName = name;
    options.includeSize = size;
    options.quote = quote;
    options.mode = mode;
    return options;
}

}  // namespace vantrel::test
