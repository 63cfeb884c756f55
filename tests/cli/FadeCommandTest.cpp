#include <gtest/gtest.h>

#include <sstream>

#include "FadeCommand.h"
#include "FadeEngine.h"
#include "TempFolder.h"

using namespace vantrel;
using namespace vantrel::cli;
using namespace vantrel::testing;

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

TEST(FadeCommand, ArgumentsAndExitStatus) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out;    // exact, when the run succeeds
        std::string error;  // part of the one error line
    };
    const std::string exampleB =
        "<FONT COLOR=#FF0000>H</FONT><FONT COLOR=#BF0040>e</FONT><FONT COLOR=#800080>l</FONT>"
        "<FONT COLOR=#4000BF>l</FONT><FONT COLOR=#0000FF>o</FONT>";
    const Case cases[] = {
        {{"--colors", "FF0000,0000FF", "--no-name", "--no-size", "--no-quote"},
         "Hello",
         0,
         exampleB,
         ""},
        {{"--colors", "FF0000,0000FF", "--no-name", "--no-size", "--no-quote", "-"},
         "Hello",
         0,
         exampleB,
         ""},
        {{"--colors", "FF0000,0000FF", "--list-colors"},
         "Hello",
         0,
         "FF0000\nBF0040\n800080\n4000BF\n0000FF\n",
         ""},
        {{"--colors="}, "Hello", 0, "<FONT FACE=\"Arial\" SIZE=\"1\"></FONT>", ""},
        {{"--colors", "", "--no-name", "--no-size"}, "Hello", 0, "", ""},
        {{"--font", "Times New Roman", "--size", "+1", "--no-quote", "--colors", "000000,000000"},
         "a",
         0,
         "<FONT FACE=\"Times New Roman\" SIZE=+1><FONT COLOR=#000000>a</FONT></FONT>",
         ""},
        {{"--list-colors", "--colors", "000000,FFFFFF"},
         "e\xCC\x81\r\n",
         0,
         "000000\n808080\nFFFFFF\n",
         ""},
        {{"--list-colors", "--code-points", "--colors", "000000,000000"},
         "e\xCC\x81",
         0,
         "000000\n000000\n",
         ""},
        {{"--list-colors", "--bytes", "--colors", "000000,000000"},
         "e\xCC\x81",
         0,
         "000000\n000000\n000000\n",
         ""},
        {{"--colors", "GG0000"}, "Hello", 2, "", "'$GG' is not a valid integer value"},
        {{"--colors", "#FF0000"}, "Hello", 2, "", "'$#F' is not a valid integer value"},
        {{"--bogus"}, "", 2, "", "unknown option '--bogus'"},
        {{"--size"}, "", 2, "", "option '--size' needs a value"},
        // Typed text in a message is shown escaped: one line, and no terminal control.
        {{"--~se\n"}, "", 2, "", "unknown option '--~se\\n'"},
        {{"--colors", "00\x1B[00"}, "", 2, "", "'$\\x1B[' is not a valid integer value"},
        {{"--format", "a\r\tb"}, "", 2, "", "unknown format 'a\\r\\tb'"},
        // C1 controls (U+009B is a terminal's CSI, U+0085 a line break) and bytes outside
        // UTF-8 are shown as their bytes too; other UTF-8, whose bytes may be 0x9B, stays.
        {{"--format", "\xC2\x9B[31m"}, "", 2, "", "unknown format '\\xC2\\x9B[31m'"},
        {{"--format", "a\xC2\x85z"}, "", 2, "", "unknown format 'a\\xC2\\x85z'"},
        {{"--format", "a\x9B[1m"}, "", 2, "", "unknown format 'a\\x9B[1m'"},
        {{"--format", "\xC2"}, "", 2, "", "unknown format '\\xC2'"},
        {{"--format", "\x7F\xC2\xA0"}, "", 2, "", "unknown format '\\x7F\xC2\xA0'"},
        {{"--format", "\xC5\x9B\xE2\x80\xA8"}, "", 2, "", "unknown format '\xC5\x9B\xE2\x80\xA8'"},
        {{"/nonexistent/\xC2\x9B[2J"}, "", 1, "", "cannot open '/nonexistent/\\xC2\\x9B[2J'"},
        // An empty output name is a mistake (an unset -o "$OUT"), not standard output.
        {{"-o", ""}, "x", 2, "", "the output file name is empty"},
        {{"--output="}, "x", 2, "", "the output file name is empty"},
        {{"/nonexistent/a\nb"}, "", 1, "", "cannot open '/nonexistent/a\\nb'"},
        {{"/nonexistent/vantrel/input.txt"},
         "",
         1,
         "",
         "cannot open '/nonexistent/vantrel/input.txt'"},
        {{"/"}, "", 1, "", "cannot read '/'"},
        {{"-o", "/nonexistent/vantrel/out.html"}, "x", 1, "", "cannot create a file beside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "" : c.args.front());
        const RunResult r = RunCommand(c.args, c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        if (c.error.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
            EXPECT_TRUE(r.err.starts_with("vantrel-fade: ")) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
    }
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

TEST(FadeCommand, OutputFileIsAllOrNothing) {
    TempFolder folder;
    const std::string target = folder.File("out.html");
    WriteFile(target, "earlier result");

    // A failed run leaves the earlier file and no temporary file behind.
    RunResult failed = RunCommand({"-o", target, folder.File("missing.txt")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(ReadFile(target), "earlier result");
    failed = RunCommand({"--colors", "FF0000,XX", "-o", target}, "text");
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(ReadFile(target), "earlier result");
    EXPECT_EQ(folder.EntryCount(), 1u);

    const RunResult ok = RunCommand({"--output", target}, kFirstRunText);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "");
    EXPECT_EQ(ReadFile(target).size(), 729u);
    EXPECT_EQ(folder.EntryCount(), 1u);

    // A folder in the target's place cannot be replaced.
    const RunResult onFolder = RunCommand({"-o", folder.File("")}, "x");
    EXPECT_EQ(onFolder.status, 1);
    EXPECT_EQ(folder.EntryCount(), 1u);
}
