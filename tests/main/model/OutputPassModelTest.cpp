// The pass with the Output choices on texts long enough to reach the engine in several pieces:
// the output and the colours are those of the pipeline run on the whole text at once; and the
// pane's limit allows for the most output a unit gives in each format.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <set>
#include <string>

#include "ColorPalettes.h"
#include "ColorizePass.h"
#include "FadePipeline.h"
#include "FormattedCopy.h"
#include "OutputChoice.h"
#include "PassRecorder.h"
#include "WindowModel.h"

namespace {

using vantrel::ColorizePass;
using vantrel::ColorSpace;
using vantrel::FormatOptions;
using vantrel::OutputFormat;
using vantrel::PassRequest;

// Lines of many lengths, blanks and tabs, and characters beyond the Basic Multilingual Plane
// that a piece boundary may fall near; longer than one piece of the pass.
QString LongText() {
    QString text;
    text.reserve(1'200'000);
    for (int line = 0; text.size() < 1'100'000; ++line) {
        const int length = (line * 7919) % 40000;
        for (int i = 0; i < length; ++i) {
            if (i % 501 == 0) {
                text += QChar(0xD83D);  // U+1F600, a surrogate pair
                text += QChar(0xDE00);
            } else {
                text += i % 11 == 0   ? QChar(u' ')
                        : i % 97 == 0 ? QChar(u'\t')
                                      : QChar(u'a' + i % 26);
            }
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

TEST(OutputPass, LongTextsGiveWhatThePipelineGivesForTheWholeText) {
    const QString text = LongText();
    const QByteArray utf8 = text.toUtf8();
    const struct Case {
        const char* label;
        FormatOptions format;
    } cases[] = {
        {"spans per line, blanks skipped",
         {OutputFormat::Span, ColorSpace::Oklab, false, true, true}},
        {"compact BBCode per line", {OutputFormat::Bbcode, ColorSpace::Hsv, true, true, false}},
        {"ANSI, blanks skipped", {OutputFormat::Ansi, ColorSpace::Rgb, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PassRequest request;
        request.text = text;
        request.colors = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000};
        request.options.fontName = "Arial";
        request.options.sizeText = "1";
        request.options.mode = vantrel::TextMode::Characters;
        request.format = c.format;
        PassRecorder recorder;
        ASSERT_TRUE(ColorizePass::Run(request, recorder).ok());
        const std::string expected = vantrel::FormatFadeToString(
            std::string_view(utf8.constData(), std::size_t(utf8.size())), request.colors,
            request.options, request.format);
        EXPECT_TRUE(recorder.html.toUtf8().toStdString() == expected);

        // The colours: every unit of a coloured position in its colour, a skipped one in none.
        FormatOptions list = c.format;
        list.format = OutputFormat::ColorList;
        const std::string listed = vantrel::FormatFadeToString(
            std::string_view(utf8.constData(), std::size_t(utf8.size())), request.colors,
            request.options, list);
        const std::vector<vantrel::ColorValue> units = recorder.UnitColors();
        std::size_t at = 0;
        qsizetype unit = 0;
        bool same = true;
        while (at < listed.size() && unit < text.size()) {
            const std::size_t end = listed.find('\n', at);
            const std::string entry = listed.substr(at, end - at);
            const vantrel::ColorValue wanted =
                entry == "-" ? 0xFFFFFFFF : vantrel::HexToColor(entry);
            // In these texts a position is one code point: one unit, or a surrogate pair.
            const int width = text.at(unit).isHighSurrogate() ? 2 : 1;
            for (int i = 0; i < width; ++i) {
                same = same && units[std::size_t(unit + i)] == wanted;
            }
            unit += width;
            at = end + 1;
        }
        EXPECT_TRUE(same);
        EXPECT_EQ(unit, text.size());
    }
}

TEST(OutputPass, ThePanesLimitFollowsTheMostAUnitGives) {
    vantrel::FadeOptions quoted;
    quoted.fontName = "Arial";
    quoted.sizeText = "1";
    const std::vector<vantrel::ColorValue> colors = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    // The units each format writes at its longest: a line break (<BR>, a reset), what HTML,
    // MiniMessage and JSON escape, a comma and a digit after an IRC code, a control character.
    const char* const units[] = {"\r", "\"", "x", "<", "\\", ",", "1", "\x1f", "\t"};
    const vantrel::TextEffects all{
        .bold = true, .italic = true, .underline = true, .strikethrough = true};
    for (const OutputFormat offered : vantrel::OfferedFormats()) {
        for (const bool merge : {false, true}) {
            for (const bool effects : {false, true}) {
                FormatOptions format = vantrel::DefaultOutputChoice();
                format.format = offered;
                format.merge = merge;
                format.effects = effects ? all : vantrel::TextEffects{};
                format = vantrel::PassChoice(format);
                for (const char* unit : units) {
                    SCOPED_TRACE(vantrel::StoredFormatName(offered).toStdString() +
                                 (merge ? " merged" : "") + (effects ? " effects" : "") + " unit " +
                                 std::to_string(int(unit[0])));
                    // Two units of the kind between two others, so that each has its own
                    // element and colour; what they add is what a unit adds, in the pane's
                    // UTF-16 units.
                    const auto paneUnits = [&](const std::string& text) {
                        return QString::fromStdString(
                                   vantrel::FormatFadeToString(text, colors, quoted, format))
                            .size();
                    };
                    const qsizetype added = paneUnits(std::string("a") + unit + unit + "b") -
                                            paneUnits(std::string("a") + unit + "b");
                    EXPECT_LE(added, ColorizePass::MostOutputPerUnit(format));
                }
            }
        }
    }
}

vantrel::WindowModel& ModelWith(vantrel::WindowModel& model, const QString& text,
                                const FormatOptions& output) {
    for (const vantrel::ColorValue color : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0x000000u}) {
        model.AddColor(color);
    }
    model.SetInput(text);
    model.SetOutput(output);
    return model;
}

// The colours of the span elements in `html`, in order.
std::vector<vantrel::ColorValue> SpanColors(const QString& html) {
    std::vector<vantrel::ColorValue> colors;
    static const QRegularExpression color(QStringLiteral("color:#([0-9A-Fa-f]{6})"));
    for (const QRegularExpressionMatch& match : color.globalMatch(html)) {
        colors.push_back(vantrel::HexToColor(match.captured(1).toStdString()));
    }
    return colors;
}

// The palette formats: the engine gives the pass the colours the target shows, so the preview
// and Copy as Formatted Text show them too; the effects the format cannot show are left out
// of the pass and of the preview, while the choice keeps them.
TEST(OutputPass, APaletteFormatsPreviewAndCopyShowItsOwnColours) {
    const QString text = QStringLiteral("Fade me, 42 times & more!");
    const QByteArray utf8 = text.toUtf8();
    const vantrel::TextEffects all{
        .bold = true, .italic = true, .underline = true, .strikethrough = true};
    const struct Case {
        OutputFormat format;
        vantrel::TextEffects shown;
    } cases[] = {
        {OutputFormat::Irc, all},    {OutputFormat::Ansi256, all},
        {OutputFormat::Ansi16, all}, {OutputFormat::Discord, {.bold = true, .underline = true}},
        {OutputFormat::Span, all},  // any colour: the fade's own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vantrel::StoredFormatName(c.format).toStdString());
        FormatOptions output = vantrel::DefaultOutputChoice();
        output.format = c.format;
        output.space = ColorSpace::Oklab;
        output.effects = all;
        vantrel::WindowModel model;
        ModelWith(model, text, output);
        PassRecorder recorder;
        ASSERT_TRUE(model.RunPass(recorder).ok());
        EXPECT_EQ(recorder.effects, c.shown);
        EXPECT_EQ(model.Output().effects, all) << "the choice keeps what the format cannot show";

        // The preview: the colours vantrel-fade --list-colors lists for the format.
        FormatOptions list = output;
        list.colorsOf = c.format;
        list.format = OutputFormat::ColorList;
        std::vector<vantrel::ColorValue> listed;
        const std::string listing = vantrel::FormatFadeToString(
            std::string_view(utf8.constData(), std::size_t(utf8.size())), model.Colors(),
            vantrel::FadeOptions{}, list);
        for (std::size_t at = 0; at < listing.size(); at += 7) {
            listed.push_back(vantrel::HexToColor(listing.substr(at, 6)));
        }
        const std::vector<vantrel::ColorValue> shown = recorder.UnitColors();
        EXPECT_EQ(shown, listed);
        if (const vantrel::ColorPalette* palette = vantrel::PaletteOf(c.format)) {
            for (const vantrel::ColorValue color : shown) {
                EXPECT_NE(std::ranges::find(palette->colors, color), palette->colors.end())
                    << vantrel::ColorToHex(color) << " is none of the format's colours";
            }
        } else {
            EXPECT_GT(std::set(shown.begin(), shown.end()).size(), 16u) << "the fade's own";
        }

        // Copy as Formatted Text: a span per position, in the preview's colour.
        vantrel::FormattedCopy copy;
        ASSERT_TRUE(model.CopyOfLastPass(copy).ok());
        EXPECT_EQ(SpanColors(copy.html), shown);
        // ...with the effects of the pass, as the span format writes them.
        FormatOptions span = vantrel::PassChoice(output);
        span.colorsOf = c.format;
        span.format = OutputFormat::Span;
        const std::string spans = vantrel::FormatFadeToString(
            std::string_view(utf8.constData(), std::size_t(utf8.size())), model.Colors(),
            vantrel::FadeOptions{}, span);
        EXPECT_TRUE(copy.html.contains(QString::fromStdString(spans))) << copy.html.toStdString();
    }
}

TEST(OutputPass, ATemplateThatCannotBeUsedRunsNoPass) {
    const struct Case {
        const char* element;
        const char* told;  // part of the message; empty: the pass runs
    } cases[] = {
        {"{hex}", "The template cannot be used: the template has no {text}"},
        {"<{text}{colour}>", "unknown placeholder {colour}"},
        {"{text", "an unclosed '{'"},
        {"<{r},{g},{b}>{text}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        FormatOptions output = vantrel::DefaultOutputChoice();
        output.format = OutputFormat::Template;
        output.templateElement = c.element;
        vantrel::WindowModel model;
        ModelWith(model, QStringLiteral("ab"), output);
        PassRecorder recorder;
        const vantrel::Outcome outcome = model.RunPass(recorder);
        EXPECT_EQ(vantrel::TemplateProblem(output), outcome.message());
        if (*c.told == 0) {
            EXPECT_TRUE(outcome.ok());
            EXPECT_EQ(recorder.html.toStdString(),
                      vantrel::FormatFadeToString("ab", model.Colors(), {}, output));
            EXPECT_TRUE(recorder.html.contains(u',')) << "the element is the user's";
            continue;
        }
        EXPECT_FALSE(outcome.ok());
        EXPECT_TRUE(outcome.message().contains(QString::fromUtf8(c.told)))
            << outcome.message().toStdString();
        EXPECT_TRUE(recorder.calls.isEmpty()) << "nothing of the pass began";
        // Another format does not use the template.
        output.format = OutputFormat::Irc;
        model.SetOutput(output);
        EXPECT_TRUE(model.RunPass(recorder).ok());
    }
}

}  // namespace
