// The one driver of count-then-fade, and the engine's checked rules.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Assert.h"
#include "FadeDriver.h"
#include "OutputSink.h"

namespace vantrel {
namespace {

// A text read through readers only (as a file is), a few bytes a call; its fade reader may be
// given another text than its count readers, as a file that changes between the reads.
class ReadText final : public FadeText {
  public:
    ReadText(std::string counted, std::string faded)
        : m_counted(std::move(counted)), m_faded(std::move(faded)) {}
    LineCountSource::Reader OpenReader(Purpose purpose) override {
        ++m_opened;
        return LineCountSource::TextReader(purpose == Purpose::Fade ? m_faded : m_counted, 5);
    }
    int Opened() const { return m_opened; }

  private:
    std::string m_counted, m_faded;
    int m_opened = 0;
};

TEST(FadeDriver, ReadersGiveTheInMemoryOutputAndAChangedTextIsReported) {
    const std::vector<ColorValue> colors = {0xFF0000, 0x0000FF, 0x00FF00};
    const FadeOptions options;
    struct Case {
        const char* name;
        bool perLine;
        std::string counted, faded;
        FadeOutcome outcome;
    };
    const std::string text = "first line\r\nsecond, longer line\nthird\rlast";
    const Case cases[] = {
        {"whole text", false, text, text, FadeOutcome::Complete},
        {"per line", true, text, text, FadeOutcome::Complete},
        {"grew", false, text, text + "x", FadeOutcome::TextChanged},
        {"shrank", false, text, text.substr(0, 20), FadeOutcome::TextChanged},
        {"a line more", true, text, text + "\nmore", FadeOutcome::TextChanged},
        {"a line less", true, text, text.substr(0, 12), FadeOutcome::TextChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormatOptions format;
        format.perLine = c.perLine;
        std::string out;
        OutputSink sink([&out](std::string_view piece) { out.append(piece); });
        ReadText read(c.counted, c.faded);
        EXPECT_EQ(RunFade({colors, options, format}, read, sink), c.outcome);
        EXPECT_EQ(read.Opened(), 2);  // count (the whole text, or per line ahead), then fade
        if (c.outcome == FadeOutcome::Complete) {
            EXPECT_EQ(out, FormatFadeToString(text, colors, options, format));
        }
    }
}

TEST(FadeDriver, AReaderFailureReachesTheCaller) {
    struct FailingText final : FadeText {
        LineCountSource::Reader OpenReader(Purpose) override {
            return [](char*, std::size_t) -> std::size_t { throw std::runtime_error("disk gone"); };
        }
    } failing;
    const std::vector<ColorValue> colors = {0xFF0000, 0x0000FF};
    OutputSink sink([](std::string_view) {});
    EXPECT_THROW((void)RunFade({colors, FadeOptions{}, FormatOptions{}}, failing, sink),
                 std::runtime_error);
}

TEST(CheckedRules, ABrokenRuleNamesItsPlaceAndStops) {
#ifdef NDEBUG
    GTEST_SKIP() << "a release build checks no rules";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int two = 2;
    EXPECT_DEATH(VANTREL_ASSERT(two + 2 == 5),
                 "FadeDriverTest\\.cpp:[0-9]+: broken rule: two \\+ 2 == 5");
#endif
}

}  // namespace
}  // namespace vantrel
