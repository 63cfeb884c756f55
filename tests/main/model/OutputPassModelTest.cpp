// The pass with the Output choices on texts long enough to reach the engine in several pieces:
// the output and the colours are those of the pipeline run on the whole text at once; and the
// pane's limit allows for the most output a unit gives in each format.

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "ColorizePass.h"
#include "FadePipeline.h"
#include "PassRecorder.h"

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
    const vantrel::FadeOptions options;
    const struct Case {
        FormatOptions format;
        const char* unit;  // the most output of one input unit
    } cases[] = {
        {{}, "\r"},  // <BR> and the CR's element
        {{OutputFormat::Font, ColorSpace::Rgb, true, false, false}, "\""},
        {{OutputFormat::Span}, "\""},
        {{OutputFormat::Bbcode}, "x"},
        {{OutputFormat::Ansi}, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.format.format));
        // Two units of the worst kind between two others, so that each has its own element
        // and colour; what they add is what a unit adds.
        vantrel::FadeOptions quoted = options;
        quoted.fontName = "Arial";
        quoted.sizeText = "1";
        const std::vector<vantrel::ColorValue> colors = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
        const std::string one = std::string("a") + c.unit + "b";
        const std::string two = std::string("a") + c.unit + c.unit + "b";
        const qsizetype added =
            qsizetype(vantrel::FormatFadeToString(two, colors, quoted, c.format).size() -
                      vantrel::FormatFadeToString(one, colors, quoted, c.format).size());
        EXPECT_LE(added, ColorizePass::MostOutputPerUnit(c.format));
    }
}

}  // namespace
