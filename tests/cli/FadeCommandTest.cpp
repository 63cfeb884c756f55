#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "FadeCommand.h"
#include "FadeEngine.h"
#include "TempFolder.h"

using namespace vantrel;
using namespace vantrel::cli;
using namespace vantrel::test;

namespace {
struct RunResult {
    int status;
    std::string out, err;
};

RunResult RunCommand(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunFadeCommand(args, in, out, err);
    return {status, out.str(), err.str()};
}

const std::string kFirstRunText = "<Type your text here>\r\n";
}  // namespace

TEST(FadeCommand, ArgumentsGiveTheirOutput) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string out;
    };
    const std::string exampleB =
        "<FONT COLOR=#FF0000>H</FONT><FONT COLOR=#BF0040>e</FONT><FONT COLOR=#800080>l</FONT>"
        "<FONT COLOR=#4000BF>l</FONT><FONT COLOR=#0000FF>o</FONT>";
    const Case cases[] = {
        {{"--colors", "FF0000,0000FF", "--no-name", "--no-size", "--no-quote"}, "Hello", exampleB},
        {{"--colors", "FF0000,0000FF", "--no-name", "--no-size", "--no-quote", "-"},
         "Hello",
         exampleB},
        {{"--colors", "FF0000,0000FF", "--list-colors"},
         "Hello",
         "FF0000\nBF0040\n800080\n4000BF\n0000FF\n"},
        {{"--colors="}, "Hello", "<FONT FACE=\"Arial\" SIZE=\"1\"></FONT>"},
        {{"--colors", "", "--no-name", "--no-size"}, "Hello", ""},
        {{"--font", "Times New Roman", "--size", "+1", "--no-quote", "--colors", "000000,000000"},
         "a",
         "<FONT FACE=\"Times New Roman\" SIZE=+1><FONT COLOR=#000000>a</FONT></FONT>"},
        {{"--list-colors", "--colors", "000000,FFFFFF"},
         "e\xCC\x81\r\n",
         "000000\n808080\nFFFFFF\n"},
        {{"--list-colors", "--code-points", "--colors", "000000,000000"},
         "e\xCC\x81",
         "000000\n000000\n"},
        {{"--list-colors", "--bytes", "--colors", "000000,000000"},
         "e\xCC\x81",
         "000000\n000000\n000000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const RunResult r = RunCommand(c.args, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

// Every way of using vantrel-fade wrongly, in one table: exit status 2 for the command line, 1
// for input or output; one line on standard error that says what is wrong; nothing on standard
// output; the output file that was named left as it was, and no temporary file beside it. An
// argument starting with '@' names a file in the test's folder: text.txt, kept.html, the folder
// sub/ and the link loop, which points at itself. (What needs a real process, a full standard
// output for one, is in tests/reliability/CliMisuseTest.cpp.)
TEST(FadeCommand, EveryMisuseFailsWithOneLineAndKeepsTheOutputFile) {
    TempFolder folder;
    WriteFile(folder.File("text.txt"), "ab\r\nc");
    const std::string kept = "the user's earlier output";
    WriteFile(folder.File("kept.html"), kept);
    std::filesystem::create_directory(folder.File("sub"));
    std::filesystem::create_symlink("loop", folder.File("loop"));
    const std::size_t entries = folder.EntryCount();
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string message;  // part of the one line on standard error
    };
    const Case cases[] = {
        // The command line: options, values, input files.
        {{"--frobnicate", "@text.txt"}, "", 2, "unknown option '--frobnicate'"},
        {{"-x", "@text.txt"}, "", 2, "unknown option '-x'"},
        {{"@text.txt", "--colors"}, "", 2, "option '--colors' needs a value (LIST)"},
        {{"@text.txt", "--font"}, "", 2, "option '--font' needs a value (NAME)"},
        {{"--size"}, "", 2, "option '--size' needs a value"},
        {{"@text.txt", "-o"}, "", 2, "option '-o' needs a value (FILE)"},
        {{"--no-name=yes", "@text.txt"}, "", 2, "option '--no-name' takes no value"},
        {{"--bytes=yes", "@text.txt"}, "", 2, "option '--bytes' takes no value"},
        {{"a.txt", "b.txt"}, "", 2, "more than one input file given ('a.txt', 'b.txt')"},
        {{"@text.txt", "@text.txt", "-o", "@kept.html"}, "", 2, "more than one input file"},
        // Colour texts.
        {{"--colors", "$GG"},
         "x",
         2,
         "invalid colour in --colors: '$' is not a valid integer value (see 'vantrel-fade "
         "--help')"},
        {{"--colors", "FF0000,ZZ0000"},
         "x",
         2,
         "invalid colour in --colors: '$ZZ' is not a valid integer value"},
        {{"--colors", "GG0000"}, "x", 2, "'$GG' is not a valid integer value"},
        {{"--colors", "#FF0000"}, "x", 2, "'$#F' is not a valid integer value"},
        {{"--colors", "FF0000,,0000FF", "@text.txt", "-o", "@kept.html"},
         "",
         2,
         "'$' is not a valid integer value"},
        {{"--colors", "FF0000,XX", "-o", "@kept.html"}, "text", 2, "invalid colour in --colors"},
        // Typed text in a message is shown escaped: one line, and no terminal control. C1
        // controls (U+009B is a terminal's CSI, U+0085 a line break) and bytes outside UTF-8
        // are shown as their bytes too; other UTF-8, whose bytes may be 0x9B, stays.
        {{"--~se\n"}, "", 2, "unknown option '--~se\\n'"},
        {{"--colors", "00\x1B[00"}, "", 2, "'$\\x1B[' is not a valid integer value"},
        {{"--format", "a\r\tb"}, "", 2, "unknown format 'a\\r\\tb'"},
        {{"--format", "\xC2\x9B[31m"}, "", 2, "unknown format '\\xC2\\x9B[31m'"},
        {{"--format", "a\xC2\x85z"}, "", 2, "unknown format 'a\\xC2\\x85z'"},
        {{"--format", "a\x9B[1m"}, "", 2, "unknown format 'a\\x9B[1m'"},
        {{"--format", "\xC2"}, "", 2, "unknown format '\\xC2'"},
        {{"--format", "\x7F\xC2\xA0"}, "", 2, "unknown format '\\x7F\xC2\xA0'"},
        {{"--format", "\xC5\x9B\xE2\x80\xA8"}, "", 2, "unknown format '\xC5\x9B\xE2\x80\xA8'"},
        {{"/nonexistent/\xC2\x9B[2J"}, "", 1, "cannot open '/nonexistent/\\xC2\\x9B[2J'"},
        {{"/nonexistent/a\nb"}, "", 1, "cannot open '/nonexistent/a\\nb'"},
        // An empty output name is a mistake (an unset -o "$OUT"), not standard output.
        {{"@text.txt", "-o", ""}, "", 2, "the output file name is empty"},
        {{"@text.txt", "--output="}, "", 2, "the output file name is empty"},
        // Input that cannot be read.
        {{"@missing.txt", "-o", "@kept.html"}, "", 1, "missing.txt'"},
        {{"/nonexistent/vantrel/input.txt"}, "", 1, "cannot open '/nonexistent/vantrel/input.txt'"},
        {{"@sub", "-o", "@kept.html"}, "", 1, "sub'"},
        {{"/"}, "", 1, "cannot read '/'"},
        {{"@loop", "-o", "@kept.html"}, "", 1, "loop'"},
        // Coloured input.
        {{"--from", "word"}, "x", 2, "unknown input format 'word' (plain, auto, html,"},
        {{"--lift"}, "x", 2, "--lift reads coloured text: give --from FORMAT or --from auto"},
        {{"--from", "auto", "--lift", "--colors", "FF0000"}, "x", 2, "leave out --colors"},
        {{"--from", "auto", "--lift", "--list-colors"}, "x", 2, "--lift cannot go with"},
        {{"--from", "auto", "--max-colors", "4"}, "x", 2, "--max-colors goes with --lift"},
        {{"--from", "auto", "--lift", "--max-colors", "1"}, "x", 2, "from 2 to 256, not '1'"},
        {{"--from", "auto", "--lift", "--max-colors=9x"}, "x", 2, "from 2 to 256, not '9x'"},
        {{"--from", "auto", "--lift", "-o", "@kept.html"}, "no colour", 1, "no colours to lift"},
        // Output that cannot be written.
        {{"@text.txt", "-o", "@sub"}, "", 1, "sub"},
        {{"@text.txt", "-o", "@no/such/folder/out.html"}, "", 1, "no/such/folder/out.html"},
        {{"-o", "/nonexistent/vantrel/out.html"}, "x", 1, "cannot create a file beside"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        for (const std::string& arg : c.args) {
            args.push_back(arg.starts_with('@') ? folder.File(arg.substr(1)) : arg);
        }
        SCOPED_TRACE(testing::PrintToString(args));
        const RunResult r = RunCommand(args, c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.err.starts_with("vantrel-fade: ")) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
        EXPECT_EQ(ReadFile(folder.File("kept.html")), kept);
        EXPECT_EQ(folder.EntryCount(), entries) << "a temporary file was left behind";
    }
}

// --from: coloured input converted (its colours kept), recoloured, listed and lifted.
TEST(FadeCommand, ColouredInputIsConvertedRecolouredAndLifted) {
    const std::string font = "<FONT COLOR=\"#FF0000\">H</FONT><font color=blue>i</font>!";
    const std::string ls = "\x1b[0m\x1b[01;34mbin\x1b[0m  \x1b]8;;file:///x\x1b\\x\x1b]8;;\x1b\\\n";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string out;
    };
    const Case cases[] = {
        // Convert: each position keeps its colour, and one without colour stays without.
        {{"--from", "html", "--format", "minimessage"}, font, "<#ff0000>H<#0000ff>i<reset>!"},
        {{"--from", "auto", "--format", "bbcode"},
         font,
         "[color=#FF0000]H[/color][color=#0000FF]i[/color]!"},
        {{"--from", "auto", "--format", "ansi16"}, font, "\x1b[91mH\x1b[34mi\x1b[0m!"},
        {{"--from", "auto", "--list-colors"}, font, "FF0000\n0000FF\n-\n"},
        {{"--from", "minimessage", "--format", "minecraft-json"},
         "<red>a</red>b",
         "{\"text\":\"\",\"extra\":[{\"text\":\"a\",\"color\":\"#ff5555\"},{\"text\":\"b\"}]}"},
        {{"--from", "irc", "--format", "minecraft-amp"},
         "\x03"
         "04x\x03"
         "12y",
         "&#FF0000x&#0000FCy"},
        // Recolour: the plain text faded; terminal sequences take no position.
        {{"--from", "auto", "--colors", "FF0000,0000FF", "--list-colors"},
         font,
         "FF0000\n800080\n0000FF\n"},
        {{"--from", "ansi", "--format", "ansi", "--colors", "00FF00,00FF00", "--skip-whitespace"},
         ls,
         "\x1b[38;2;0;255;0mb\x1b[38;2;0;255;0mi\x1b[38;2;0;255;0mn  \x1b[38;2;0;255;0mx\x1b[0m\n"},
        // Plain, the default, reads no codes.
        {{"--from", "plain", "--format", "bbcode", "--colors", "FF0000,FF0000"},
         "<b>",
         "[color=#FF0000]<[/color][color=#FF0000]b[/color][color=#FF0000]>[/color]"},
        // Lift: the list, then how close it came.
        {{"--from", "auto", "--lift"},
         font,
         "FF0000,0000FF\nwithin 0.0200 everywhere: largest difference 0.0000, mean 0.0000 "
         "(delta E OK) over 2 positions; the uncoloured positions take no fade step: fade with "
         "--skip-whitespace\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const RunResult r = RunCommand(c.args, c.input);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
    // Text that auto finds no colour code in is faded as plain text is.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"--format", "irc", "--merge"}}) {
        std::vector<std::string> automatic = {"--from", "auto"};
        automatic.insert(automatic.end(), options.begin(), options.end());
        EXPECT_EQ(RunCommand(automatic, "Tom & Jerry <3").out,
                  RunCommand(options, "Tom & Jerry <3").out);
    }
    // A fade of several colours, written in one format and lifted back.
    const RunResult written = RunCommand(
        {"--format", "span", "--colors", "FF8800,00AAFF,6600CC,00CC66"}, std::string(80, 'x'));
    const RunResult lifted =
        RunCommand({"--from", "auto", "--lift", "--max-colors", "6"}, written.out);
    EXPECT_TRUE(lifted.out.starts_with("FF8800,00AAFF,6600CC,00CC66\nwithin 0.0200")) << lifted.out;
}

TEST(FadeCommand, FirstRunExampleAndInformation) {
    const RunResult f = RunCommand({}, kFirstRunText);
    EXPECT_EQ(f.status, 0);
    EXPECT_EQ(f.out.size(), 729u);
    EXPECT_EQ(f.out, DoMultipleFadeToString(
                         kFirstRunText, std::vector<ColorValue>{0x0000FF, 0x00FF00, 0xFF0000, 0},
                         FadeOptions()));
    const RunResult help = RunCommand({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: vantrel-fade [OPTIONS] [FILE]\n"));
    const RunResult version = RunCommand({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("vantrel-fade ")) << version.out;
}

// A file larger than one read piece, with characters of several code points everywhere,
// gives what the engine gives for the same text in memory.
TEST(FadeCommand, FilesAreReadInPieces) {
    std::string text;
    const char* parts[] = {"e\xCC\x81", "\r\n", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA",
                           "x",         "\xFF", "\xC3\xA9"};
    for (int i = 0; text.size() < 1'300'000; ++i) {
        text += parts[(i * 7 + i / 5) % 6];
    }
    TempFolder folder;
    WriteFile(folder.File("in.txt"), text);
    for (const char* mode : {"--bytes", "--code-points", "--no-quote"}) {
        SCOPED_TRACE(mode);
        FadeOptions options;
        options.mode = std::string_view(mode) == "--bytes"         ? TextMode::Bytes
                       : std::string_view(mode) == "--code-points" ? TextMode::CodePoints
                                                                   : TextMode::Characters;
        options.quote = std::string_view(mode) != "--no-quote";
        const RunResult r = RunCommand(
            {mode, "--colors", "FF0000,00FF00,0000FF,000000,FFFFFF", folder.File("in.txt")});
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.out == DoMultipleFadeToString(
                                 text,
                                 std::vector<ColorValue>{0x0000FF, 0x00FF00, 0xFF0000, 0, 0xFFFFFF},
                                 options));
    }
}

TEST(FadeCommand, AnOutputFileIsReplacedWhole) {
    TempFolder folder;
    const std::string target = folder.File("out.html");
    WriteFile(target, "earlier result");

    const RunResult ok = RunCommand({"--output", target}, kFirstRunText);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "");
    EXPECT_EQ(ReadFile(target).size(), 729u);
    EXPECT_EQ(folder.EntryCount(), 1u);
}
