// Coloured text taken into the window's model: recognised, read, its colour list lifted, and
// taken as the user chose; a fade the window wrote, taken whole, colours the same again.

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "ColoredPaste.h"
#include "ColoredText.h"
#include "GradientLift.h"
#include "PassRecorder.h"
#include "ReadColoredText.h"
#include "WindowModel.h"

namespace {

using vantrel::ColoredPaste;
using vantrel::ColoredTextUse;
using vantrel::ColorValue;
using vantrel::OutputFormat;
using vantrel::WindowModel;

// The top byte is set, which no 0xRRGGBB colour has, so the mark cannot be mistaken for white,
// 0xFFFFFF.
constexpr ColorValue kNoColor = 0xFFFFFFFF;

// The colour the reader gives each UTF-16 unit of the plain text (kNoColor: none).
std::vector<ColorValue> ReadUnitColors(const QString& coloredText) {
    // The view handed to the reader points into this array, so the array needs a name and has to
    // outlive the call.
    const QByteArray bytes = coloredText.toUtf8();
    const vantrel::ColoredText read = vantrel::ReadColoredText(
        std::string_view(bytes.constData(), std::size_t(bytes.size())), vantrel::InputFormat::Auto);
    // The runs count in bytes of the plain text, so the colours are first laid out per byte. Bytes
    // that no run covers keep kNoColor, as do those of a run without a colour.
    std::vector<ColorValue> byByte(read.text.size(), kNoColor);
    for (const vantrel::ColoredRun& run : read.runs) {
        for (std::size_t i = run.begin; i < run.end && i < byByte.size(); ++i) {
            byByte[i] = run.color ? *run.color : kNoColor;
        }
    }
    // Now bytes become UTF-16 units, the measure in which the recorder gives the colours of a
    // pass.
    std::vector<ColorValue> units;
    for (std::size_t i = 0; i < read.text.size();) {
        const auto lead = static_cast<unsigned char>(read.text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // A four-byte sequence is a surrogate pair in UTF-16, so its colour is entered twice;
        // shorter ones are a single unit. The colour of the first byte stands for the whole
        // character.
        units.insert(units.end(), length == 4 ? 2 : 1, byByte[i]);
        i += length;
    }
    return units;
}

// EXPECT is used because the ASSERT macros return without a value and so do not compile in a
// function that returns something.
PassRecorder Pass(WindowModel& model) {
    PassRecorder recorder;
    EXPECT_TRUE(model.RunPass(recorder).ok());
    return recorder;
}

// A writer model colours the text, its output is read back as a paste, a second model takes that
// paste, and the second model's colours are compared with those read from the first one's output.
// The lifted list may differ from the original one; what counts is that it colours the text alike.
TEST(ColoredPaste, BothTogetherColorAFadeTheWindowWroteTheSameAgain) {
    const struct Case {
        OutputFormat format;
        QString text;
        std::vector<ColorValue> colors;
        bool skipWhitespace = false;  // then the status asks for it, and the taker turns it on
    } cases[] = {
        {OutputFormat::Font, QStringLiteral("Hello, world"), {0xFF0000, 0x0000FF}},
        {OutputFormat::Span, QStringLiteral("a < b & c\nline two"), {0xFF8800, 0x00CC44, 0x8800FF}},
        {OutputFormat::Bbcode,
         QStringLiteral("Gr\u00FC\u00DFe \U0001F44B\U0001F3FD e\u0301"),
         {0x112233, 0xFFEEDD, 0x11AA11}},
        {OutputFormat::Ansi,
         QStringLiteral("back\\slash, 12 commas,3"),
         {0xFFFF00, 0x00FFFF, 0xFF00FF, 0x000000}},
        {OutputFormat::Minecraft, QStringLiteral("Server MOTD"), {0x55FF55, 0x5555FF}},
        {OutputFormat::MinecraftAmp, QStringLiteral("nick&name"), {0xAA0000, 0xFFAA00}},
        {OutputFormat::MiniMessage, QStringLiteral("<tag> text"), {0xABCDEF, 0x123456, 0xFEDCBA}},
        {OutputFormat::MinecraftJson, QStringLiteral("say \"hi\""), {0x000000, 0xFFFFFF}},
        {OutputFormat::Span,
         QStringLiteral("five colour fade over a longer line of text"),
         {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF}},
        {OutputFormat::Span,
         QStringLiteral("spaces take no step here"),
         {0xFF0000, 0x0000FF},
         true},
        {OutputFormat::Bbcode, QStringLiteral("nor here\r\nnor here"), {0x00FF00, 0xFF00FF}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " as format " + std::to_string(int(c.format)));
        WindowModel writer;
        writer.ReplaceColors(c.colors);
        writer.SetInput(c.text);
        // Starting from the model's own choices leaves everything but the format and the
        // whitespace rule as it was.
        vantrel::FormatOptions output = writer.Output();
        output.format = c.format;
        output.skipWhitespace = c.skipWhitespace;
        writer.SetOutput(output);
        const QString written = Pass(writer).html;

        const ColoredPaste paste = vantrel::ReadColoredPaste(written, WindowModel::MostLiftedColors,
                                                             vantrel::ColorSpace::Rgb);
        ASSERT_TRUE(paste.IsColored());
        EXPECT_EQ(paste.text, c.text);
        // A shorter list can do if it gives the same fade within the tolerance, so only a longer
        // one is wrong.
        EXPECT_LE(paste.lifted.colors.size(), c.colors.size());
        EXPECT_LE(paste.lifted.worst, vantrel::kLiftTolerance);
        // Whether blanks took a step has to be found from the written colours alone, and the
        // status then has to mention it in exactly those cases.
        EXPECT_EQ(paste.stepsOverColoredOnly, c.skipWhitespace);
        EXPECT_EQ(vantrel::ColoredPasteStatus(paste, ColoredTextUse::Both)
                      .contains(QStringLiteral("Spaces and line breaks take no color")),
                  c.skipWhitespace);

        WindowModel taker;
        // Other colours and another text are put in first, so anything TakeColored left behind
        // would show in the checks below.
        taker.ReplaceColors({0x010203, 0x040506, 0x070809});
        taker.SetInput(QStringLiteral("what the user had"));
        vantrel::FormatOptions takerOutput = taker.Output();
        // Both models have to step alike. If the writer passed over blanks and the taker counted
        // them, the same colour list would land on other characters.
        takerOutput.skipWhitespace = c.skipWhitespace;
        taker.SetOutput(takerOutput);
        ASSERT_TRUE(taker.TakeColored(paste, ColoredTextUse::Both).ok());
        EXPECT_EQ(taker.Colors(), paste.lifted.colors);
        EXPECT_EQ(taker.Input().Text(), c.text);

        const PassRecorder again = Pass(taker);
        const std::vector<ColorValue> passColors = again.UnitColors();
        // The measure is what a reader sees in the written text, not what the writer's recorder
        // heard.
        const std::vector<ColorValue> readColors = ReadUnitColors(written);
        // Both lists hold one entry for each UTF-16 unit. Unequal lengths would make the indexing
        // below compare different characters or run past the end, so the test stops here.
        ASSERT_EQ(passColors.size(), readColors.size());
        std::size_t compared = 0;
        for (std::size_t i = 0; i < readColors.size(); ++i) {
            // A unit without a colour in the written text has nothing to be compared with.
            if (readColors[i] == kNoColor) {
                continue;
            }
            ++compared;
            // The lifted list is an approximation held to this same tolerance, so the colours are
            // measured for closeness and not for equality.
            EXPECT_LE(vantrel::OkLabDistance(passColors[i], readColors[i]), vantrel::kLiftTolerance)
                << "at unit " << i;
        }
        // Without this, a text read back with no colours at all would skip every unit and pass.
        EXPECT_GT(compared, 0u);
    }
}

TEST(ColoredPaste, TakesOnlyWhatTheUserChose) {
    const QString span = QStringLiteral(
        "<span style=\"color:#FF0000\">a</span><span style=\"color:#0000FF\">b</span>");
    const ColoredPaste paste =
        vantrel::ReadColoredPaste(span, WindowModel::MostLiftedColors, vantrel::ColorSpace::Rgb);
    ASSERT_TRUE(paste.IsColored());
    ASSERT_EQ(paste.lifted.colors.size(), 2u);
    // Three colours against the two lifted ones, so a list from the wrong side differs in length
    // as well as in value.
    const std::vector<ColorValue> mine{0x111111, 0x222222, 0x333333};
    // The two halves of a paste are taken independently: Text leaves the colours alone, Colors
    // leaves the input alone. AsWritten puts the markup itself into the input, tags included, and
    // lifts nothing.
    const struct Case {
        ColoredTextUse use;
        QString input;
        std::vector<ColorValue> colors;
        QString statusStart;
    } cases[] = {
        {ColoredTextUse::Text, QStringLiteral("ab"), mine, QStringLiteral("Text taken from HTML.")},
        {ColoredTextUse::Colors, QStringLiteral("mine"), paste.lifted.colors,
         QStringLiteral("Colors taken from HTML: 2 colors, within 0.0200")},
        {ColoredTextUse::Both, QStringLiteral("ab"), paste.lifted.colors,
         QStringLiteral("Text and colors taken from HTML: 2 colors, within")},
        {ColoredTextUse::AsWritten, span, mine, QStringLiteral("Text taken as written")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.use));
        WindowModel model;
        model.ReplaceColors(mine);
        model.SetInput(QStringLiteral("mine"));
        ASSERT_TRUE(model.TakeColored(paste, c.use).ok());
        EXPECT_EQ(model.Input().Text(), c.input);
        EXPECT_EQ(model.Colors(), c.colors);
        // Only the start is compared, which leaves the wording and figures after it free.
        EXPECT_TRUE(vantrel::ColoredPasteStatus(paste, c.use).startsWith(c.statusStart))
            << vantrel::ColoredPasteStatus(paste, c.use).toStdString();
    }
}

TEST(ColoredPaste, PlainTextStaysAsItIs) {
    // These hold characters that also open markup: a "<" before a space, brackets around ordinary
    // words, and a section sign followed by a space. None of them may be read as a code, and the
    // text has to come back unchanged, CR LF included.
    for (const QString& text :
         {QString(), QStringLiteral("plain"), QStringLiteral("a < b && c > d"),
          QStringLiteral("[not a tag] 50% off\r\nsecond line"),
          QStringLiteral("\u00A7 sign alone")}) {
        const ColoredPaste paste = vantrel::ReadColoredPaste(text, WindowModel::MostLiftedColors,
                                                             vantrel::ColorSpace::Rgb);
        EXPECT_FALSE(paste.IsColored()) << text.toStdString();
        EXPECT_EQ(paste.text, text);
    }
}

TEST(ColoredPaste, RefusalsChangeNothing) {
    // Built by hand as recognised markup whose colour list is empty, so the text could be taken
    // while the colours cannot.
    ColoredPaste noColors;
    noColors.format = vantrel::InputFormat::Html;
    noColors.text = QStringLiteral("bold only");
    ColoredPaste tooLong = vantrel::ReadColoredPaste(
        QStringLiteral("[color=#FF0000]") + QString(4000, u'x') + QStringLiteral("[/color]"),
        WindowModel::MostLiftedColors, vantrel::ColorSpace::Rgb);
    // The long text does have colours, so its refusal further down can only be about its length.
    ASSERT_TRUE(tooLong.HasColors());
    const struct Case {
        const char* label;
        const ColoredPaste* paste;
        ColoredTextUse use;
        QString messageStart;
    } cases[] = {
        {"colors of text without any", &noColors, ColoredTextUse::Colors,
         QStringLiteral("This text has no colors")},
        {"both of text without colours", &noColors, ColoredTextUse::Both,
         QStringLiteral("This text has no colors")},
        {"a text longer than a pass takes", &tooLong, ColoredTextUse::Both,
         QStringLiteral("This text is too long for the window")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WindowModel model;
        // Memory for a pass over about a thousand characters.
        model.SetMemoryGauge([] { return std::optional<std::uint64_t>(200'000); });
        model.ReplaceColors({0x111111, 0x222222});
        model.SetInput(QStringLiteral("mine"));
        // The model starts with its own text and colours, so a refusal that came after one half
        // was already taken would be seen.
        const vantrel::Outcome outcome = model.TakeColored(*c.paste, c.use);
        ASSERT_FALSE(outcome.ok());
        EXPECT_TRUE(outcome.message().startsWith(c.messageStart))
            << outcome.message().toStdString();
        // For Both this means all or nothing: a text that is refused must not leave its colours
        // behind either.
        EXPECT_EQ(model.Input().Text(), QStringLiteral("mine"));
        EXPECT_EQ(model.Colors(), (std::vector<ColorValue>{0x111111, 0x222222}));
    }
}

TEST(ColoredPaste, AnUnreachableColorListIsTheClosestAndSaysHowClose) {
    // Colours no two-colour fade gives: the closest two, and the status says it missed.
    QString text;
    // Neighbouring entries lie far apart, so a fade between two colours cannot come near all six.
    const ColorValue jumps[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFF00FF};
    for (const ColorValue color : jumps) {
        // The colour is split into its three bytes, in decimal: 0xFF00FF is written as 255;0;255.
        text += QStringLiteral("\x1b[38;2;%1;%2;%3mx")
                    .arg(color >> 16)
                    .arg((color >> 8) & 0xFF)
                    .arg(color & 0xFF);
    }
    // The limit of 2 in place of MostLiftedColors is what forces the miss.
    const ColoredPaste paste = vantrel::ReadColoredPaste(text, 2, vantrel::ColorSpace::Rgb);
    ASSERT_EQ(paste.format, vantrel::InputFormat::Ansi);
    EXPECT_EQ(paste.text, QStringLiteral("xxxxxx"));
    EXPECT_EQ(paste.lifted.colors.size(), 2u);
    // The paste is still usable. The miss is told by the distance and in the status, not by an
    // empty list.
    EXPECT_GT(paste.lifted.worst, vantrel::kLiftTolerance);
    EXPECT_TRUE(vantrel::ColoredPasteStatus(paste, ColoredTextUse::Colors)
                    .contains(QStringLiteral("the closest, not within 0.0200")));
}

TEST(ColoredPaste, MalformedCodesKeepEveryCharacter) {
    // Each text breaks off or goes wrong in another notation. The "\x03" literal is cut in two
    // because a hex escape takes in all the hex digits that follow, and the 99 would become part
    // of it.
    for (const QString& text : {QStringLiteral("\x1b[38;2;300;;mtext\x1b["),
                                QStringLiteral("<font color=\"#zz\">text</font"),
                                QStringLiteral("[color=#FF0000]text[/colour]"),
                                QStringLiteral("\u00A7x\u00A71text\u00A7"),
                                QStringLiteral("\x03"
                                               "99,text\x04"),
                                QStringLiteral("{\"text\":\"text\",\"color\":")}) {
        // How much of the broken code stays in the text is left open here; the word itself has to
        // survive.
        const ColoredPaste paste = vantrel::ReadColoredPaste(text, WindowModel::MostLiftedColors,
                                                             vantrel::ColorSpace::Rgb);
        EXPECT_TRUE(paste.text.contains(QStringLiteral("text"))) << text.toStdString();
        EXPECT_FALSE(vantrel::ColoredPasteQuestion(paste).isEmpty());
    }
}

}  // namespace
