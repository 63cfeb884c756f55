// The colorize pass of the model: the HTML and the preview's colours are exactly the engine's for
// the whole text, however the text is cut into pieces on its way, and where every position's
// colour lands among the text's UTF-16 units.

#include <gtest/gtest.h>

#include <QString>

#include "ColorizePass.h"
#include "FadeEngine.h"
#include "PassRecorder.h"
#include "WindowModel.h"

namespace {

using vantrel::ColorizePass;
using vantrel::ColorValue;
using vantrel::PositionColor;

// The colour of every UTF-16 unit as the engine gives it for the whole text at once.
class UnitColors : public vantrel::FadeSink {
  public:
    // Only a reference is kept, so the byte array has to outlive this sink. It must also be the
    // very text given to the engine, since the byte offsets of the positions point into it.
    explicit UnitColors(const QByteArray& utf8) : m_utf8(utf8) {}
    std::vector<ColorValue> colors;

    void OnColors(std::span<const PositionColor> positions) override {
        for (const PositionColor& position : positions) {
            // The engine measures positions in bytes and the preview in UTF-16 units, so each
            // position is decoded to learn its width. U+1F600 is 4 bytes and 2 units, and its
            // colour is entered twice.
            const qsizetype units = QString::fromUtf8(m_utf8.constData() + position.byteOffset,
                                                      qsizetype(position.byteLength))
                                        .size();
            colors.insert(colors.end(), std::size_t(units), position.color);
        }
    }
    // The HTML is taken from DoMultipleFadeToString, so the pieces offered here are dropped.
    void OnHtml(std::string_view) override {}

  private:
    const QByteArray& m_utf8;
};

struct Expected {
    QString html;
    std::vector<ColorValue> colors;
};

// The engine runs twice over the whole text, once for the string and once for the colours, with no
// cutting into pieces. That makes it the measure for the model's pass.
Expected EngineResult(const QString& text, const std::vector<ColorValue>& colors) {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view bytes(utf8.constData(), std::size_t(utf8.size()));
    // Default options, while RunModelPass leaves the model's settings untouched: the comparison
    // holds only as long as the two sets of defaults agree.
    vantrel::FadeOptions options;
    Expected expected;
    expected.html = QString::fromStdString(vantrel::DoMultipleFadeToString(bytes, colors, options));
    UnitColors units(utf8);
    vantrel::DoMultipleFade(bytes, colors, options, units);
    expected.colors = std::move(units.colors);
    return expected;
}

PassRecorder RunModelPass(const QString& text, const std::vector<ColorValue>& colors) {
    vantrel::WindowModel model;
    for (const ColorValue color : colors) {
        model.AddColor(color);
    }
    model.SetInput(text);
    PassRecorder recorder;
    EXPECT_TRUE(model.RunPass(recorder).ok());
    return recorder;
}

// A text of `units` UTF-16 units made of `filler`, with `across` placed so that it straddles
// the unit `at`.
QString TextWithAcross(qsizetype units, const QString& filler, const QString& across,
                       qsizetype at) {
    QString text;
    text.reserve(units + across.size());
    // Whole fillers are added until the start of `across` is reached or passed, and the truncation
    // then cuts back to the exact unit. The family emoji has 8 units, so with `at` at 1 << 20 it
    // begins 4 units before that.
    while (text.size() < at - across.size() / 2) {
        text += filler;
    }
    text.truncate(at - across.size() / 2);
    text += across;
    // This end is not truncated, so the text may come out longer than `units` by less than one
    // filler.
    while (text.size() < units) {
        text += filler;
    }
    return text;
}

TEST(ColorizePass, GivesTheEnginesHtmlAndColoursWhateverTheText) {
    const std::vector<ColorValue> colors = {0x0000FF, 0x00FF00, 0xFF0000, 0x000000};
    // A high surrogate alone has no UTF-8 form, so the engine cannot be given it as it stands. The
    // preview text still has to equal the original.
    const QString lone = QString(QChar(0xD83D));
    const struct Case {
        const char* label;
        QString text;
    } cases[] = {
        {"the first-run text", QStringLiteral("<Type your text here>\r\n")},
        {"only a line break", QStringLiteral("\r\n")},
        {"emoji, combining marks, a family",
         QStringLiteral("a\U0001F600b e\u0301 \U0001F468\u200D\U0001F469\u200D\U0001F467 \u00E7")},
        {"surrogates without their partners", lone + QStringLiteral("x") + QChar(0xDE00) + lone},
        {"HTML's own characters", QStringLiteral("<b>&amp;\"'</b>")},
        {"a grapheme across the first piece boundary",
         TextWithAcross((1 << 20) + 5000, QStringLiteral("ab\r\n"),
                        QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"), 1 << 20)},
        {"a surrogate pair across the first piece boundary",
         TextWithAcross((1 << 20) + 10, QStringLiteral("x"), QStringLiteral("\U0001F600"),
                        (1 << 20) + 1)},
        {"CR LF across the first piece boundary",
         TextWithAcross((1 << 20) + 10, QStringLiteral("y"), QStringLiteral("\r\n"),
                        (1 << 20) + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Expected expected = EngineResult(c.text, colors);
        const PassRecorder pass = RunModelPass(c.text, colors);
        EXPECT_EQ(pass.html, expected.html);
        EXPECT_EQ(pass.previewText, c.text);
        EXPECT_EQ(pass.UnitColors(), expected.colors);
        // Runs are merged where the colour stays, and come in order without gaps.
        qsizetype next = 0;
        // Each run has to begin where the one before it ended. With the check on the total after
        // the loop, the runs cover the text exactly once.
        for (std::size_t i = 0; i < pass.runs.size(); ++i) {
            EXPECT_EQ(pass.runs[i].start, next);
            EXPECT_GT(pass.runs[i].length, 0);
            if (i > 0) {
                // Two neighbours of one colour would mean that a run was split, for instance where
                // one piece ends and the next begins.
                EXPECT_NE(pass.runs[i].color, pass.runs[i - 1].color);
            }
            next = pass.runs[i].start + pass.runs[i].length;
        }
        EXPECT_EQ(next, c.text.size());
        // The target hears of the start first, then gets the preview, and hears of the end last;
        // what comes in between is not fixed here.
        EXPECT_EQ(pass.calls.first(), QStringLiteral("starting"));
        EXPECT_EQ(pass.calls.at(1), QStringLiteral("preview"));
        EXPECT_EQ(pass.calls.last(), QStringLiteral("finished"));
    }
}

TEST(ColorizePass, WithoutTwoColoursOnlyTheTagsAndNoColours) {
    // A fade needs two ends. With fewer colours the pass still succeeds, but the text is missing
    // from the HTML while the preview shows it in full.
    for (const int colors : {0, 1}) {
        SCOPED_TRACE(colors);
        const PassRecorder pass =
            RunModelPass(QStringLiteral("text"), std::vector<ColorValue>(std::size_t(colors), 0));
        EXPECT_EQ(pass.html, QStringLiteral("<FONT FACE=\"Arial\" SIZE=\"1\"></FONT>"));
        EXPECT_TRUE(pass.runs.empty());
        EXPECT_EQ(pass.previewText, QStringLiteral("text"));
    }
}

TEST(ColorizePass, ATextTooLongIsRefusedBeforeAnythingChanges) {
    vantrel::WindowModel model;
    model.AddColor(0x0000FF);
    model.AddColor(0xFF0000);
    // Two colours are set, so the length is the only thing left to refuse. One unit above the
    // limit is the shortest text that is too long.
    const qsizetype most = ColorizePass::MostUnits(vantrel::FadeOptions{});
    model.SetInput(QString(most + 1, u'x'));
    PassRecorder recorder;
    const vantrel::Outcome outcome = model.RunPass(recorder);
    ASSERT_FALSE(outcome.ok());
    EXPECT_TRUE(
        outcome.message().startsWith(QStringLiteral("This text is too long to colorize here")));
    // The refusal comes before "starting", so a target never has to undo a pass that did not
    // happen.
    EXPECT_TRUE(recorder.calls.isEmpty());
    EXPECT_FALSE(model.PassRunning());
}

// How long a text may be is what memory allows: the model asks its gauge before the pass, and a
// pass that would not fit is refused with the figures before the target hears of anything.
TEST(ColorizePass, APassThatMemoryCannotHoldIsRefusedBeforeAnythingChanges) {
    constexpr std::uint64_t kMegabyte = 1024 * 1024;
    const QString text(200'000, u'x');
    // The need grows with the UTF-16 units of the text. The cases below sit on both sides of it,
    // and a gauge exactly at the need is enough.
    const std::uint64_t needed = std::uint64_t(text.size()) * ColorizePass::BytesPerUnit;
    const struct Case {
        const char* label;
        std::optional<std::uint64_t> free;
        bool runs;
    } cases[] = {
        {"nothing free", 0, false},
        {"a byte short", needed - 1, false},
        {"just enough", needed, true},
        {"plenty", 64 * needed, true},
        {"the system does not say", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        vantrel::WindowModel model;
        model.AddColor(0x0000FF);
        model.AddColor(0xFF0000);
        model.SetInput(text);
        int asked = 0;
        // The count shows that the gauge is read once in each pass, so the decision and the figure
        // in the message rest on the same reading.
        model.SetMemoryGauge([&] {
            ++asked;
            return c.free;
        });
        PassRecorder recorder;
        const vantrel::Outcome outcome = model.RunPass(recorder);
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(model.PassRunning());
        EXPECT_EQ(model.Input().Text(), text);
        if (c.runs) {
            EXPECT_TRUE(outcome.ok()) << outcome.message().toStdString();
            EXPECT_EQ(recorder.calls.constLast(), QStringLiteral("finished"));
            // The cases that run stop here, among them the one without a figure, so c.free holds a
            // value when it is read below.
            continue;
        }
        // The need is rounded up and the free memory down. Even a single byte short then shows a
        // need above what is free, never two equal figures.
        EXPECT_EQ(outcome.message(),
                  QStringLiteral("There is not enough free memory to colorize this text: it "
                                 "needs about %1 MB, and %2 MB are free.")
                      .arg((needed + kMegabyte - 1) / kMegabyte)
                      .arg(*c.free / kMegabyte));
        EXPECT_TRUE(recorder.calls.isEmpty());
    }
}

TEST(ColorizePass, TheExcerptKeeps30CharactersAndNeverCutsAPair) {
    const QString thirty(30, u'x');
    // 29 units and two surrogate pairs make 33 units. A cut after unit 30 would fall inside the
    // first pair, so the excerpt keeps that pair whole and has 31 units before the dots.
    const QString pairs = QString(29, u'p') + QStringLiteral("\U0001F600\U0001F600");
    const struct Case {
        QString text;
        QString excerpt;
    } cases[] = {
        {QString(), QString()},
        {thirty, thirty},
        {thirty + u'y', thirty + QStringLiteral("...")},
        {pairs, QString(29, u'p') + QStringLiteral("\U0001F600...")},
        {QStringLiteral("line\r\nbreak"), QStringLiteral("line\r\nbreak")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The dots appear only when something was left out: exactly 30 characters come back as
        // they are, and line breaks are kept.
        EXPECT_EQ(ColorizePass::ExcerptOf(c.text), c.excerpt);
    }
}

}  // namespace
