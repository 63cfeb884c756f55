// Coloured text as people and other programs write it, read as a person reads it.

#include <gtest/gtest.h>

#include <string>

#include "ReadColoredText.h"

using namespace vantrel;

namespace {

// The text with each change of colour shown before it: "[FF0000]Red[-] plain".
std::string Describe(const ColoredText& colored) {
    std::string out;
    OptionalColor shown;
    for (const ColoredRun& run : colored.runs) {
        if (run.color != shown) {
            out += run.color ? "[" + ColorToHex(*run.color) + "]" : "[-]";
            shown = run.color;
        }
        out += colored.text.substr(run.begin, run.end - run.begin);
    }
    return out;
}

struct Sample {
    InputFormat format;
    std::string input;
    std::string read;  // as Describe shows it
};

const Sample kSamples[] = {
    // HTML: FONT and styles, any case and order, nesting, references, <br>, blocks.
    {InputFormat::Html, "<font color=\"red\">Hello</font> <FONT SIZE=2 COLOR=#00ff00>World</FONT>",
     "[FF0000]Hello[-] [00FF00]World"},
    {InputFormat::Html,
     "<span style=\"font-weight:bold; COLOR: rgb(0, 0, 255) !important\">blue</span>&nbsp;&amp;"
     "&#33;&#x263A;&bogus;",
     "[0000FF]blue[-]\xC2\xA0&!\xE2\x98\xBA&bogus;"},
    {InputFormat::Html, "<font color=red>a<b>b<font color='#0000ff'>c</font>d</b>e</font>f",
     "[FF0000]ab[0000FF]c[FF0000]de[-]f"},
    {InputFormat::Html, "<p style='color:#123'>x<br>y</p><div>z</div>", "[112233]x\ny[-]\nz"},
    {InputFormat::Html,
     "<html>\r\n<body>\r\n<!--StartFragment--><span style=\"color:#ff0000\">R</span>G"
     "<!--EndFragment-->\r\n</body>\r\n</html>",
     "[FF0000]R[-]G"},
    {InputFormat::Html, "<font color=\"bogus\">x</font></span>y < z &amp b<3", "xy < z &amp b<3"},
    {InputFormat::Html, "<style>p{color:red}</style><script>x<y</script>text", "text"},
    // BBCode: names and hex, quoted or not, nested, other tags, a colour that does not read.
    {InputFormat::Bbcode, "[color=red]R[/color][COLOR=#00FF00]G[/COLOR] [color=\"#00f\"]B[/color]",
     "[FF0000]R[00FF00]G[-] [0000FF]B"},
    {InputFormat::Bbcode, "[b][color=Orange]hot[/color][/b] [url=http://x.y]link[/url] [list]",
     "[FFA500]hot[-] link [list]"},
    {InputFormat::Bbcode, "[color=nocolor]x[/color] [color=red]a[color=blue]b[/color]c[/color]",
     "[color=nocolor]x[/color] [FF0000]a[0000FF]b[FF0000]c"},
    // Terminals: 16, 256 and 24-bit colours, other SGR codes, other sequences, broken ones.
    {InputFormat::Ansi, "\x1b[31mred\x1b[0m \x1b[1;38;5;208morange\x1b[m",
     "[CD0000]red[-] [FF8700]orange"},
    {InputFormat::Ansi, "\x1b[38;2;10;20;30mrgb\x1b[39m! \x1b[38:2::1:2:3mx\x1b[48;5;1;92my",
     "[0A141E]rgb[-]! [010203]x[00FF00]y"},
    {InputFormat::Ansi, "\x1b]0;title\x07\x1b[2J\x1b[Hclear\x1b]8;;http://x\x1b\\link\x1b(B",
     "clearlink"},
    {InputFormat::Ansi, "cut \x1b[31", "cut \x1b[31"},
    {InputFormat::Discord, "```ansi\n\x1b[31mred\x1b[0m \x1b[1;34mblue\n```",
     "[DC322F]red[-] [268BD2]blue"},
    // The game's codes.
    {InputFormat::Minecraft,
     "\xC2\xA7"
     "cRed \xC2\xA7x\xC2\xA7"
     "F\xC2\xA7"
     "F\xC2\xA7"
     "8\xC2\xA7"
     "8\xC2\xA7"
     "0\xC2\xA7"
     "0Orange\xC2\xA7r plain",
     "[FF5555]Red [FF8800]Orange[-] plain"},
    {InputFormat::Minecraft,
     "\xC2\xA7lBold\xC2\xA7"
     "6Gold \xC2\xA7zx\xC2\xA7",
     "Bold[FFAA00]Gold \xC2\xA7zx\xC2\xA7"},
    {InputFormat::MinecraftAmp, "&#ff0000R&aG &x&0&0&0&0&f&fB &#12345 & x",
     "[FF0000]R[55FF55]G [0000FF]B &#12345 & x"},
    // A ';' or a hex digit after a code is text.
    {InputFormat::MinecraftAmp, "&#6e6c20;a&#ff00ff0b", "[6E6C20];a[FF00FF]0b"},
    // MiniMessage.
    {InputFormat::MiniMessage, "<red>Hello</red> <color:#00ff00>World</color>",
     "[FF5555]Hello[-] [00FF00]World"},
    {InputFormat::MiniMessage, "<gold><bold>Shop</bold> \\<3 <#5555ff>blue</#5555ff> back\\n",
     "[FFAA00]Shop <3 [5555FF]blue[FFAA00] back\\n"},
    {InputFormat::MiniMessage,
     "<colour:dark_aqua>x<reset>y <hover:show_text:'<red>hi'>z</hover> <unknown> <c:light_purple>a",
     "[00AAAA]x[-]y z <unknown> [FF55FF]a"},
    {InputFormat::MiniMessage, "<#ff0000>\\<br> &amp; \\<font>", "[FF0000]<br> &amp; <font>"},
    // Minecraft JSON: nesting and inheritance, arrays, the game's lenient forms, escapes.
    {InputFormat::MinecraftJson,
     "{\"text\":\"\",\"extra\":[{\"text\":\"Red\",\"color\":\"red\"},{\"text\":\" plain\"}]}",
     "[FF5555]Red[-] plain"},
    {InputFormat::MinecraftJson,
     "{\"text\":\"A\",\"color\":\"gold\",\"extra\":[\"B\",{\"text\":\"C\",\"color\":\"#123456\"},"
     "{\"text\":\"D\",\"bold\":true,\"extra\":[{\"text\":\"E\"}]}]}",
     "[FFAA00]AB[123456]C[FFAA00]DE"},
    {InputFormat::MinecraftJson,
     "[\"\",{\"text\":\"x\",\"color\":\"aqua\"},\"y\"]\n[{\"text\":\"x\",\"color\":\"aqua\"},"
     "\"y\"]",
     "[55FFFF]x[-]y\n[55FFFF]xy"},
    {InputFormat::MinecraftJson, "{text:'hi \\'you\\'',color:green} ", "[55FF55]hi 'you'"},
    {InputFormat::MinecraftJson, "{\"text\":\"\\u00e9\\ud83d\\udc4d\\n\\\"\"}",
     "\xC3\xA9\xF0\x9F\x91\x8D\n\""},
    {InputFormat::MinecraftJson, "{\"text\":\"unterminated", "{\"text\":\"unterminated"},
    // IRC: two-digit and one-digit codes, backgrounds, commas, hex, resets, formatting.
    {InputFormat::Irc,
     "\x03"
     "04red\x03 plain \x03"
     "12,01blue\x0F end",
     "[FF0000]red[-] plain [0000FC]blue[-] end"},
    {InputFormat::Irc,
     "\x03"
     "4,hello \x03"
     "52x\x03"
     "99y",
     "[FF0000],hello x[-]y"},
    {InputFormat::Irc,
     "\x04"
     "FF8800orange\x04 \x02"
     "bold\x02 \x1Ditalic\x1D\r\nnext",
     "[FF8800]orange[-] bold italic\r\nnext"},
};

}  // namespace

TEST(ReaderSamples, ReadAsAPersonReadsThem) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(std::string(NameOf(sample.format)) + ": " + sample.input);
        EXPECT_EQ(Describe(ReadColoredText(sample.input, sample.format)), sample.read);
    }
}

TEST(ReaderSamples, AutoFindsEachSamplesFormat) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.input);
        const InputFormat found = DetectInputFormat(sample.input);
        // A block of ANSI codes whose fence is lost reads the same as ANSI; a sample whose
        // codes all fail to read may look like another format's.
        if (sample.read.find('[') == std::string::npos) {
            continue;
        }
        EXPECT_EQ(NameOf(found), NameOf(sample.format));
    }
}

TEST(ReaderSamples, TextWithoutCodesIsPlainAndKeptWhole) {
    const std::string texts[] = {"Tom & Jerry", "R&D costs 5 < 6",    "a [b] c",
                                 "{not json",   "email me <at> home", "100% \\ done"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NameOf(DetectInputFormat(text)), "plain");
        const ColoredText read = ReadColoredText(text, InputFormat::Auto);
        EXPECT_EQ(read.text, text);
    }
}

// Every reader on bytes that are no text of its format keeps the text that is no code.
TEST(ReaderSamples, BrokenInputLosesNoCharacter) {
    const std::string tail("\0\xFF\xC3", 3);
    const std::string broken =
        "<<font color=\"x>[color=][/color]\x1b[38;2;1m\x1b\xC2\xA7x\xC2\xA7"
        "1&#zz<#12><color:>\\\x03,\x04zz{\"text\":[" +
        tail;
    for (const InputFormatName& name : InputFormatNames()) {
        SCOPED_TRACE(name.name);
        const ColoredText read = ReadColoredText(broken, name.format);
        EXPECT_NE(read.text.find("<font color=\"x>"), std::string::npos) << read.text;
        EXPECT_NE(read.text.find("#zz"), std::string::npos) << read.text;
        EXPECT_TRUE(read.text.ends_with("{\"text\":[" + tail)) << read.text;
    }
}
