// Bold, italic, underline and strikethrough in every format's own way: once around the whole
// where the format nests, with every colour where a colour code ends them, at every line's
// start where only a line's end does; and refused where a format cannot show them.
#include <gtest/gtest.h>

#include "FormatsTestSupport.h"
#include "TextEffects.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {

// All four flags are given by position, so a field added to TextEffects would keep its default
// here and the name would no longer hold.
constexpr TextEffects kAll{true, true, true, true};
// Bold and underline are the pair the Discord cases accept, so this one constant serves formats
// with full and with partial support.
constexpr TextEffects kBoldUnderline{.bold = true, .underline = true};

// One row of the table, filled by position: a row that gives its expected output must also give
// merge and skipWhitespace, while fontTag can be left off and then stays true.
struct EffectsCase {
    const char* name;
    std::string text;
    OutputFormat format;
    TextEffects effects;
    bool merge = false;
    bool skipWhitespace = false;
    std::string expected{};
    bool fontTag = true;  // FONT and span: with the font's name and size
};

// Renders one case along three paths, whole, in pieces and through the reference loop, and returns
// the whole result for the caller to compare with the literal. The path checks use EXPECT because
// gtest's ASSERT macros need a function returning void; a mismatch is recorded and the literal is
// still compared.
std::string RenderWithEffects(const EffectsCase& c, const std::vector<ColorValue>& colors) {
    FormatOptions format;
    format.format = c.format;
    format.effects = c.effects;
    format.merge = c.merge;
    format.skipWhitespace = c.skipWhitespace;
    FadeOptions options;
    // Both switches follow fontTag together, as the rows with false expect no font wrapper at all,
    // only the one the effects need.
    options.includeName = options.includeSize = c.fontTag;
    options.bbcodeFont = c.format == OutputFormat::Bbcode ? "Arial" : "";
    const std::string whole = FormatFadeToString(c.text, colors, options, format);
    EXPECT_EQ(FormatInPieces(c.text, colors, options, format, 1), whole) << c.name;
    EXPECT_EQ(FormatFadeToString(c.text, colors, options, format, FadeLoops::Reference), whole)
        << c.name;
    return whole;
}

// Both end colours are the same red, so every position has one known colour and the expected
// strings depend on where the effects go, not on fade arithmetic.
TEST(Effects, WrittenInEachFormatsOwnWay) {
    const auto red = ColorList({"FF0000", "FF0000"});
    // The colour code is a section sign (C2 A7 in UTF-8) with x, then one before each digit of
    // ff0000: seven signs, 21 bytes. The literal is split because a hex escape takes in every hex
    // digit that follows, so A7 directly before f or 0 would be read as one longer number.
    const std::string mc =
        "\xC2\xA7x\xC2\xA7"
        "f\xC2\xA7"
        "f\xC2\xA7"
        "0\xC2\xA7"
        "0\xC2\xA7"
        "0\xC2\xA7"
        "0";
    // Here l and n are not hex digits, so these escapes need no split. The order, bold before
    // underline, is part of what is checked.
    const std::string mcBoldUnderline = mc + "\xC2\xA7l\xC2\xA7n";
    // In the first IRC row the text starts with a comma, which straight after a colour number
    // could be read as introducing a background colour. The expected bytes therefore hold 02 twice
    // between them: bold is toggled off and on again, so it stays as it was. The same row shows
    // that an empty line gets neither effects nor a reset, and that a skipped blank follows the
    // effects but precedes the colour.
    const EffectsCase cases[] = {
        {"font: the effects' tags once, inside the font's tag", "ab", OutputFormat::Font, kAll,
         false, false,
         "<FONT FACE=\"Arial\" SIZE=\"1\"><B><I><U><S><FONT COLOR=\"#FF0000\">a</FONT>"
         "<FONT COLOR=\"#FF0000\">b</FONT></S></U></I></B></FONT>"},
        {"font without a font tag: the effects' tags alone around the whole", "a",
         OutputFormat::Font, kBoldUnderline, false, false,
         "<B><U><FONT COLOR=\"#FF0000\">a</FONT></U></B>", false},
        {"span: the effects' style on the wrapper, after the font's", "a", OutputFormat::Span, kAll,
         false, false,
         "<span style=\"font-family:'Arial';font-size:x-small;font-weight:bold;"
         "font-style:italic;text-decoration:underline line-through\">"
         "<span style=\"color:#FF0000\">a</span></span>"},
        {"span without font: a wrapper for the effects alone", "a", OutputFormat::Span,
         TextEffects{.strikethrough = true}, false, false,
         "<span style=\"text-decoration:line-through\"><span style=\"color:#FF0000\">a</span>"
         "</span>",
         false},
        {"bbcode: inside the font's wrapper", "a\nb", OutputFormat::Bbcode, kAll, true, false,
         "[font=Arial][b][i][u][s][color=#FF0000]a[/color]\n[color=#FF0000]b[/color][/s][/u][/i]"
         "[/b][/font]"},
        {"ansi: the numbers in every colour's sequence, ended by each line's reset", "a\r\nb",
         OutputFormat::Ansi, kAll, false, false,
         "\x1b[1;3;4;9;38;2;255;0;0ma\x1b[0m\r\n\x1b[1;3;4;9;38;2;255;0;0mb\x1b[0m"},
        {"ansi256", "a", OutputFormat::Ansi256, kBoldUnderline, false, false,
         "\x1b[1;4;38;5;196ma\x1b[0m"},
        {"ansi16", "a", OutputFormat::Ansi16, TextEffects{.italic = true}, false, false,
         "\x1b[3;91ma\x1b[0m"},
        {"discord: bold and underline", "a", OutputFormat::Discord, kBoldUnderline, false, false,
         "```ansi\n\x1b[1;4;31ma\x1b[0m\n```"},
        {"minecraft: after every colour code, as a code ends them", "ab", OutputFormat::Minecraft,
         kBoldUnderline, false, false, mcBoldUnderline + "a" + mcBoldUnderline + "b"},
        {"minecraft merged: after each run's code, a new line's included", "ab\nc",
         OutputFormat::Minecraft, kBoldUnderline, true, false,
         mcBoldUnderline + "ab\n" + mcBoldUnderline + "c"},
        {"minecraft with every effect: its longest code", "a", OutputFormat::Minecraft, kAll, false,
         false, mc + "\xC2\xA7l\xC2\xA7o\xC2\xA7n\xC2\xA7ma"},
        {"minecraft-amp", "a", OutputFormat::MinecraftAmp, kAll, false, false, "&#FF0000&l&o&n&ma"},
        {"minimessage: once, as colour tags nest", "a\nb", OutputFormat::MiniMessage, kAll, false,
         false, "<bold><italic><underlined><strikethrough><#ff0000>a\n<#ff0000>b"},
        {"json: on every component with text, not on a line break", "a\r\nb ",
         OutputFormat::MinecraftJson, TextEffects{.bold = true, .strikethrough = true}, false, true,
         "{\"text\":\"\",\"extra\":[{\"text\":\"a\",\"color\":\"#ff0000\",\"bold\":true,"
         "\"strikethrough\":true},{\"text\":\"\\n\"},{\"text\":\"b\",\"color\":\"#ff0000\","
         "\"bold\":true,\"strikethrough\":true},{\"text\":\" \",\"bold\":true,"
         "\"strikethrough\":true}]}"},
        {"irc: at the start of every line, as only a line's end ends them", ",a\r\n\n b",
         OutputFormat::Irc, kAll, false, true,
         "\x02\x1D\x1F\x1E\x03"
         "04\x02\x02,\x03"
         "04a\x0F\r\n\n\x02\x1D\x1F\x1E \x03"
         "04b\x0F"},
        {"irc merged", "ab\nc", OutputFormat::Irc, TextEffects{.underline = true}, true, false,
         "\x1F\x03"
         "04ab\x0F\n\x1F\x03"
         "04c\x0F"},
        {"the colour list shows colours only", "a", OutputFormat::ColorList, kAll, false, false,
         "FF0000\n"},
    };
    for (const EffectsCase& c : cases) {
        EXPECT_EQ(RenderWithEffects(c, red), c.expected) << c.name;
    }
}

// Compares each output with the same fade without effects: once the effect codes are cut out, the
// two must be byte for byte equal, so effects may add bytes but never change a colour or a line
// break.
TEST(Effects, LongFadesKeepThemOnEveryPosition) {
    // Past the loops' fast paths: a long line of plain bytes, faded over many colours, with and
    // without merging, and lines met again with the same count.
    std::string text;
    // Forty lines of 300 characters give 12000 coloured positions. The letter x needs no escaping,
    // so no format adds bytes that the search below could mistake for an effect code.
    for (int line = 0; line < 40; ++line) {
        text += std::string(300, 'x') + "\r\n";
    }
    const auto colors = ColorList({"FF0000", "00FF00", "0000FF", "FFFF00"});
    for (const OutputFormat format :
         {OutputFormat::Minecraft, OutputFormat::Irc, OutputFormat::Ansi256, OutputFormat::Ansi}) {
        for (const bool perLine : {false, true}) {
            FormatOptions plain;
            plain.format = format;
            plain.perLine = perLine;
            // Copied from plain, so that the two outputs can differ through the effects alone.
            FormatOptions bold = plain;
            bold.effects.bold = true;
            if (format == OutputFormat::Minecraft) {
                // Four codes of three bytes follow the 21 bytes of the colour code, so 33 bytes
                // stand before every single character.
                bold.effects = kAll;  // the longest element there is
            }
            const std::string without = FormatFadeToString(text, colors, FadeOptions{}, plain);
            const std::string with = FormatFadeToString(text, colors, FadeOptions{}, bold);
            EXPECT_EQ(FormatFadeToString(text, colors, FadeOptions{}, bold, FadeLoops::Reference),
                      with);
            // Taking the effects' codes out again gives the output without them.
            std::string stripped = with;
            // For the ANSI formats the bracket is part of the pattern, so that a 1; among the
            // colour's own numbers, as in 38;2;1;0;0, is not taken for bold. The Minecraft pattern
            // matches only if the four codes stand together in this order.
            const std::string code = format == OutputFormat::Minecraft
                                         ? "\xC2\xA7l\xC2\xA7o\xC2\xA7n\xC2\xA7m"
                                     : format == OutputFormat::Irc ? "\x02"
                                                                   : "[1;";
            // The bracket belongs to the escape sequence and has to be put back: [1;38;5;196m
            // becomes [38;5;196m.
            const std::string none =
                format == OutputFormat::Minecraft || format == OutputFormat::Irc ? "" : "[";
            std::size_t found = 0;
            std::size_t count = 0;
            while ((found = stripped.find(code, found)) != std::string::npos) {
                stripped.replace(found, code.size(), none);
                // The string shrinks in place, so the search goes on just behind the replacement;
                // where that is empty, it stays at the same offset, to which the following text
                // has moved up.
                found += none.size();
                ++count;
            }
            EXPECT_EQ(stripped, without);
            // Once per line where lines end them, else with every colour's code.
            EXPECT_EQ(count, format == OutputFormat::Irc ? 40u : 40u * 300u);
        }
    }
}

// EffectNotShown gives the name of an effect the format lacks, or nullopt when all the requested
// ones can be shown.
TEST(Effects, RefusedWhereTheFormatCannotShowThem) {
    struct Case {
        OutputFormat format;
        TextEffects effects;
        std::optional<std::string_view> refused;
    };
    // Each refused row holds just one unsupported effect, so the table does not settle which name
    // is given when several are. Discord with bold and italic must name italic, the one it lacks,
    // and not merely the first one set.
    const Case cases[] = {
        {OutputFormat::Template, TextEffects{}, std::nullopt},
        {OutputFormat::Template, TextEffects{.underline = true}, "underline"},
        {OutputFormat::Discord, kBoldUnderline, std::nullopt},
        {OutputFormat::Discord, TextEffects{.bold = true, .italic = true}, "italic"},
        {OutputFormat::Discord, TextEffects{.strikethrough = true}, "strikethrough"},
        {OutputFormat::Minecraft, kAll, std::nullopt},
        {OutputFormat::Font, kAll, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EffectNotShown(c.format, c.effects), c.refused) << static_cast<int>(c.format);
    }
}

}  // namespace
