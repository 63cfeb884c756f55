// The formats of game chat, IRC, terminals with a palette, Discord, Minecraft's JSON and the
// user's template: their bytes for a table of inputs (line breaks of every kind, characters
// each format must escape or keep apart from a code, invalid UTF-8, joined emoji, combining
// marks), merging, and the palette colours the fade is shown in.
#include <gtest/gtest.h>

#include "ColorPalettes.h"
#include "ElementTemplate.h"
#include "FormatsTestSupport.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Formats the text in one go and checks on the way that two other routes give the same bytes: the
// text fed one byte at a time, and the reference loops. Every row that goes through here thus
// tests all three, and the caller compares just the result of the first.
std::string RenderCodes(std::string_view text, OutputFormat format, bool merge = false,
                        std::vector<ColorValue> colors = ColorList({"FF0000", "0000FF"}),
                        std::string elementTemplate = {}) {
    FormatOptions f;
    f.format = format;
    f.merge = merge;
    f.templateElement = std::move(elementTemplate);
    FadeOptions options;
    const std::string whole = FormatFadeToString(text, colors, options, f);
    // Fed a byte at a time the output is the same (CR LF and characters cut between pieces).
    EXPECT_EQ(FormatInPieces(text, colors, options, f, 1), whole);
    EXPECT_EQ(FormatFadeToString(text, colors, options, f, FadeLoops::Reference), whole);
    return whole;
}

const std::string kSectionSign = "\xC2\xA7";
// Builds the code expected before a character: the sign and "x", then the sign before each digit.
// "ff0000" becomes §x§f§f§0§0§0§0. The digits are used as given, so callers pass them in lower
// case.
std::string McCode(std::string_view hex) {
    std::string code = kSectionSign + "x";
    for (const char digit : hex) {
        code += kSectionSign + digit;
    }
    return code;
}

TEST(CodeFormats, BytesPerFormat) {
    // Three emoji of 4 bytes with a joiner of 3 bytes between them: 18 bytes that count as one
    // position and take one colour.
    const std::string family =
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    // An "e" followed by the combining acute accent, which must not get a colour code in between.
    const std::string combining = "e\xCC\x81";
    // Red to blue over three positions passes 800080; over two it is only the ends.
    const auto two = ColorList({"FF0000", "0000FF"});
    // Equal ends give every position the same colour, so with merging a run lasts until something
    // other than the colour breaks it.
    const auto same = ColorList({"FF0000", "FF0000"});
    struct Case {
        const char* name;
        std::string text;
        OutputFormat format;
        bool merge;
        std::vector<ColorValue> colors;
        std::string expected;
    };
    // The IRC strings are split after "\x03" because a hex escape takes in all the hex digits that
    // follow it. The two \x02 switch bold on and off, so that the comma is not read as the start
    // of a background colour; two digits in the code keep a "1" or "9" in the text out of it. The
    // 256-colour cube starts at 16 with steps of 36, 6 and 1: full red is 16 + 36 * 5 = 196, full
    // blue 16 + 5 = 21.
    const Case cases[] = {
        {"minecraft: lower-case hex before each", "ab", OutputFormat::Minecraft, false, two,
         McCode("ff0000") + "a" + McCode("0000ff") + "b"},
        {"minecraft: a joined emoji and a combining mark stay whole", family + combining,
         OutputFormat::Minecraft, false, two,
         McCode("ff0000") + family + McCode("0000ff") + combining},
        {"minecraft: line breaks as they are, the code again after them", "a\r\nb\rc\n",
         OutputFormat::Minecraft, true, same,
         McCode("ff0000") + "a\r\n" + McCode("ff0000") + "b\r" + McCode("ff0000") + "c\n"},
        {"minecraft-amp", "ab", OutputFormat::MinecraftAmp, false, two, "&#FF0000a&#0000FFb"},
        {"minimessage escapes \\ and <", "<\\", OutputFormat::MiniMessage, false, two,
         "<#ff0000>\\<<#0000ff>\\\\"},
        {"minimessage merged", "a<b", OutputFormat::MiniMessage, true, same, "<#ff0000>a\\<b"},
        {"irc: two digits, a comma kept apart, reset before the break and at the end", ",1\r\n9",
         OutputFormat::Irc, false, ColorList({"FF0000", "FF0000", "0000FF"}),
         "\x03"
         "04\x02\x02,\x03"
         "041\x0F\r\n\x03"
         "609\x0F"},
        {"irc merged: one code for the run, the comma still kept apart", ",5,", OutputFormat::Irc,
         true, same,
         "\x03"
         "04\x02\x02,5,\x0F"},
        {"ansi256: cube colours", "ab", OutputFormat::Ansi256, false, two,
         "\x1b[38;5;196ma\x1b[38;5;21mb\x1b[0m"},
        {"ansi256: greys from the grey ramp", "ab", OutputFormat::Ansi256, false,
         ColorList({"080808", "EEEEEE"}), "\x1b[38;5;232ma\x1b[38;5;255mb\x1b[0m"},
        {"ansi16: normal and bright", "ab\nc", OutputFormat::Ansi16, false,
         ColorList({"CD0000", "CD0000", "5C5CFF", "5C5CFF"}),
         "\x1b[31ma\x1b[31mb\x1b[0m\n\x1b[94mc\x1b[0m"},
        {"discord: in an ansi block", "ab", OutputFormat::Discord, false,
         ColorList({"DC322F", "268BD2"}), "```ansi\n\x1b[31ma\x1b[34mb\x1b[0m\n```"},
        {"json: escapes, a component per position", "\"\\\t", OutputFormat::MinecraftJson, false,
         same,
         "{\"text\":\"\",\"extra\":[{\"text\":\"\\\"\",\"color\":\"#ff0000\"},"
         "{\"text\":\"\\\\\",\"color\":\"#ff0000\"},{\"text\":\"\\u0009\",\"color\":\"#ff0000\"}]"
         "}"},
        {"json: CR LF as one \\n, a lone CR as \\u000d, each byte that is no UTF-8 as U+FFFD",
         "a\r\nb\rc\xFF\xE2\x82", OutputFormat::MinecraftJson, true, same,
         "{\"text\":\"\",\"extra\":[{\"text\":\"a\",\"color\":\"#ff0000\"},{\"text\":\"\\n\"},"
         "{\"text\":\"b\",\"color\":\"#ff0000\"},{\"text\":\"\\u000d\"},"
         "{\"text\":\"c\\ufffd\\ufffd\\ufffd\",\"color\":\"#ff0000\"}]}"},
        {"json: merged runs of a colour, an emoji kept whole", "ab" + family,
         OutputFormat::MinecraftJson, true, same,
         "{\"text\":\"\",\"extra\":[{\"text\":\"ab" + family + "\",\"color\":\"#ff0000\"}]}"},
    };
    // In the JSON row with invalid UTF-8, FF, E2 and 82 give three replacement characters: the
    // cut-off sequence E2 82 counts as two bad bytes, not one.
    for (const Case& c : cases) {
        EXPECT_EQ(RenderCodes(c.text, c.format, c.merge, c.colors), c.expected) << c.name;
    }
}

TEST(CodeFormats, TemplateElementsAndRefusals) {
    // {hex} gives lower-case and {HEX} upper-case digits, {r}, {g} and {b} decimal numbers, and
    // doubled braces stand for single ones, so "{{}}" comes out as "{}".
    EXPECT_EQ(RenderCodes("ab", OutputFormat::Template, false, ColorList({"FF0000", "0000FF"}),
                          "<{hex}|{HEX}|{r},{g},{b}>{text}{{}}"),
              "<ff0000|FF0000|255,0,0>a{}<0000ff|0000FF|0,0,255>b{}");
    // Merging puts "ab" into one element, but the line break stays outside, so the second line
    // opens an element of its own although the colour is the same.
    EXPECT_EQ(RenderCodes("ab\ncd", OutputFormat::Template, true, ColorList({"FF0000", "FF0000"}),
                          "[{HEX}]{text}[/]"),
              "[FF0000]ab[/]\n[FF0000]cd[/]");
    // Each template is paired with words its message must contain, so a template refused for the
    // wrong reason fails too. The last one is well formed and is refused for its length alone: 200
    // + 6 = 206 bytes.
    const std::pair<std::string, std::string> refused[] = {
        {"{text}{foo}", "{foo}"},           {"{hex}", "no {text}"},
        {"{text}{text}", "more than once"}, {"{text", "unclosed"},
        {"a}{text}", "single '}'"},         {std::string(200, 'x') + "{text}", "longer than"},
    };
    for (const auto& [text, says] : refused) {
        std::string problem;
        EXPECT_FALSE(ElementTemplate::Parse(text, problem).has_value()) << text;
        EXPECT_NE(problem.find(says), std::string::npos) << problem;
    }
}

// A palette format fades in the colours it can show: the colour list shows them, and merging
// joins the positions that show one colour.
TEST(CodeFormats, PaletteFormatsShowAndMergeTheirOwnColours) {
    const auto colors = ColorList({"FF0000", "FF8000"});
    FormatOptions list;
    // The output is the list of colours itself, while `colorsOf` names the format they are listed
    // for; the loop below expects the palette's colours, not the exact ones of the fade.
    list.format = OutputFormat::ColorList;
    list.colorsOf = OutputFormat::Irc;
    const std::string shown = FormatFadeToString("abcdefgh", colors, FadeOptions{}, list);
    const ColorPalette& irc = *PaletteOf(OutputFormat::Irc);
    // An entry takes 7 bytes: six hex digits and one byte that parts it from the next.
    for (std::size_t at = 0; at + 7 <= shown.size(); at += 7) {
        const ColorValue color = HexToColor(shown.substr(at, 6));
        EXPECT_NE(std::find(irc.colors.begin(), irc.colors.end(), color), irc.colors.end())
            << shown.substr(at, 6) << " is no IRC colour";
    }
    const std::string merged = RenderCodes("abcdefgh", OutputFormat::Irc, true, colors);
    // \x03 starts a colour code, and eight letters without merging would have eight of them. Fewer
    // means that neighbours whose exact colours differ were joined because they show the same
    // palette colour.
    EXPECT_LT(std::count(merged.begin(), merged.end(), '\x03'), 8) << merged;
    // Ties go to the lower index: white is both 0 and 98, black both 1 and 88.
    PaletteMapper mapper(irc);
    EXPECT_EQ(mapper.Nearest(PackColor(255, 255, 255)), 0u);
    EXPECT_EQ(mapper.Nearest(PackColor(0, 0, 0)), 1u);
    // One step away from 0000FF and two from 0000FC, so this is decided by distance and not by the
    // rule for ties.
    EXPECT_EQ(mapper.Nearest(PackColor(0, 0, 0xFE)), 60u);  // 0000FF, not 0000FC
}

}  // namespace
