// What the pipeline promises its sinks whatever the format: progress at a bounded interval,
// the same bytes whether the sink lends memory or takes pieces, each colour before its output.
#include <gtest/gtest.h>

#include <type_traits>

#include "FadePipeline.h"
#include "FadeTestSupport.h"
#include "OutputSink.h"
#include "SinkBuffer.h"

using namespace vantrel;
using namespace vantrel::test;

// The buffer and the fade hold pointers into themselves: a copy or a move would leave them
// pointing into the old object.
static_assert(!std::is_copy_constructible_v<SinkBuffer> &&
              !std::is_move_constructible_v<SinkBuffer>);
static_assert(!std::is_copy_assignable_v<SinkBuffer> && !std::is_move_assignable_v<SinkBuffer>);
static_assert(!std::is_copy_constructible_v<FadePipeline> &&
              !std::is_move_constructible_v<FadePipeline>);

namespace {
class ProgressSink : public FadeSink {
  public:
    void OnHtml(std::string_view) override {}
    void OnStart(std::int64_t count) override { total = count; }
    void OnProgress(std::int64_t done) override {
        EXPECT_GE(done, last);
        largestGap = std::max(largestGap, done - last);
        last = done;
        ++calls;
    }
    bool WantsColors() const override { return false; }

    std::int64_t total = -1;
    std::int64_t last = 0;
    std::int64_t largestGap = 0;
    int calls = 0;
};

std::vector<FormatOptions> SomeFormats() {
    std::vector<FormatOptions> formats;
    for (const OutputFormat format : {OutputFormat::Font, OutputFormat::Span, OutputFormat::Bbcode,
                                      OutputFormat::Ansi, OutputFormat::ColorList}) {
        for (int variant = 0; variant < 4; ++variant) {
            FormatOptions f;
            f.format = format;
            f.merge = variant & 1;
            f.perLine = variant == 2;
            f.skipWhitespace = variant == 3;
            f.space = variant == 1   ? ColorSpace::Oklab
                      : variant == 3 ? ColorSpace::Hsv
                                     : ColorSpace::Rgb;
            formats.push_back(f);
        }
    }
    return formats;
}
}  // namespace

// One segment of two colours over 700 000 positions, in one piece: progress still comes at
// least every kProgressInterval positions, and ends on the total.
TEST(Pipeline, ProgressWithinOneLongSegment) {
    const std::string text(700000, 'x');
    for (const bool perLine : {false, true}) {
        SCOPED_TRACE(perLine);
        ProgressSink sink;
        FormatOptions format;
        format.perLine = perLine;
        FormatFade(text, Colors({"FF0000", "0000FF"}), FadeOptions(), format, sink);
        EXPECT_EQ(sink.last, 700000);
        EXPECT_LE(sink.largestGap, FadePipeline::kProgressInterval);
        EXPECT_GE(sink.calls, 700000 / FadePipeline::kProgressInterval);
        EXPECT_EQ(sink.total, perLine ? 0 : 700000);
    }
}

namespace {
// Lends its memory a few bytes more than asked for at a time, and records the order in which
// colours and output arrive.
class LendingSink : public FadeSink {
  public:
    explicit LendingSink(bool wantsHtml = true) : m_wantsHtml(wantsHtml) {}
    void OnColors(std::span<const PositionColor> given) override {
        colors.insert(colors.end(), given.begin(), given.end());
    }
    void OnHtml(std::string_view html) override {
        out.append(html);
        ++pieces;
    }
    std::span<char> HtmlSpace(std::size_t minimum) override {
        m_lent.assign(minimum + 3000, '\0');
        return m_lent;
    }
    void HtmlWritten(std::size_t bytes) override {
        EXPECT_LE(bytes, m_lent.size());
        out.append(m_lent.data(), bytes);
        ++lentPieces;
        // In the FONT-tag output every element is one position: none may come before its
        // colour. (Counted from where the last count stopped, less a tag's length.)
        const std::string_view tag = "<FONT COLOR=";
        std::size_t at = m_counted < tag.size() ? 0 : m_counted - tag.size() + 1;
        for (at = out.find(tag, at); at != std::string::npos; at = out.find(tag, at + 1)) {
            ++m_elements;
        }
        m_counted = out.size();
        fontElementsBeforeColors = fontElementsBeforeColors || m_elements > colors.size();
    }
    bool WantsHtml() const override { return m_wantsHtml; }

    std::string out;
    std::vector<PositionColor> colors;
    int pieces = 0;
    int lentPieces = 0;
    bool fontElementsBeforeColors = false;

  private:
    bool m_wantsHtml;
    std::string m_lent;
    std::size_t m_counted = 0;
    std::size_t m_elements = 0;
};

bool SameColors(const std::vector<PositionColor>& a, const std::vector<PositionColor>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.byteOffset == y.byteOffset && x.byteLength == y.byteLength && x.color == y.color;
    });
}
}  // namespace

// Every format and mode writes the same bytes into memory the sink lends as in pieces it is
// handed; a sink that takes only colours gets the same colours as one that takes both.
TEST(Pipeline, LentMemoryGivesTheSameOutput) {
    std::string text;
    for (int i = 0; text.size() < 150000; ++i) {
        text += i % 5 ? "word <&> caf\xC3\xA9 " : "e\xCC\x81\xF0\x9F\x98\x80\r\n";
    }
    const auto colors = Colors({"FF0000", "00FF00", "0000FF", "000000"});
    for (const FormatOptions& format : SomeFormats()) {
        SCOPED_TRACE(std::to_string(static_cast<int>(format.format)) + " merge " +
                     std::to_string(format.merge) + " per line " + std::to_string(format.perLine) +
                     " skip " + std::to_string(format.skipWhitespace));
        const std::string pieces = FormatFadeToString(text, colors, FadeOptions(), format);
        LendingSink lending;
        FormatFade(text, colors, FadeOptions(), format, lending);
        EXPECT_TRUE(lending.out == pieces);
        EXPECT_EQ(lending.pieces, 0);
        EXPECT_GT(lending.lentPieces, 1);
        EXPECT_FALSE(format.format == OutputFormat::Font && !format.merge &&
                     lending.fontElementsBeforeColors);
        LendingSink colorsOnly(false);
        FormatFade(text, colors, FadeOptions(), format, colorsOnly);
        EXPECT_TRUE(colorsOnly.out.empty());
        EXPECT_TRUE(SameColors(colorsOnly.colors, lending.colors));
        EXPECT_GT(lending.colors.size(), 100000u);
    }
}
