// vantrel-fade used wrongly: every misuse ends with exit status 2 (the command line) or 1 (input
// or output), one line on standard error saying what is wrong, nothing on standard output, and
// an existing output file left exactly as it was.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "TempFolder.h"

using namespace vantrel::testing;

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs a shell command in `folder` with the program's path in $FADE.
Result RunShell(const TempFolder& folder, const std::string& command) {
    const std::string script = "cd '" + folder.File("") +
                               "' && FADE='" VANTREL_FADE_BINARY "' && { " + command + "; } >'" +
                               folder.File("stdout") + "' 2>'" + folder.File("stderr") + "'";
    const int status = std::system(script.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder.File("stdout")),
            ReadFile(folder.File("stderr"))};
}

TEST(CliMisuseTest, EveryMisuseFailsClearlyAndKeepsTheOutputFile) {
    TempFolder folder;
    WriteFile(folder.File("text.txt"), "ab\r\nc");
    WriteFile(folder.File("kept.html"), "the user's earlier output");
    const std::string kept = "the user's earlier output";
    struct Case {
        const char* command;
        int status;
        const char* message;  // part of the one line on standard error
    } const cases[] = {
        {"\"$FADE\" --frobnicate text.txt", 2, "unknown option '--frobnicate'"},
        {"\"$FADE\" -x text.txt", 2, "unknown option '-x'"},
        {"\"$FADE\" text.txt --colors", 2, "'--colors' needs a value"},
        {"\"$FADE\" text.txt --font", 2, "'--font' needs a value"},
        {"\"$FADE\" text.txt -o", 2, "'-o' needs a value"},
        {"\"$FADE\" --bytes=yes text.txt", 2, "takes no value"},
        {"\"$FADE\" text.txt text.txt -o kept.html", 2, "more than one input file"},
        {"\"$FADE\" --colors 'FF0000,,0000FF' text.txt -o kept.html", 2,
         "'$' is not a valid integer value"},
        {"\"$FADE\" missing.txt -o kept.html", 1, "missing.txt"},
        {"mkdir -p folder && \"$FADE\" folder -o kept.html", 1, "folder"},
        {"ln -sf loop loop && \"$FADE\" loop -o kept.html", 1, "loop"},
        {"\"$FADE\" text.txt -o folder", 1, "folder"},
        {"\"$FADE\" text.txt -o no/such/folder/out.html", 1, "no/such/folder/out.html"},
        {"\"$FADE\" text.txt > /dev/full", 1, "standard output"},
        {"\"$FADE\" --list-colors text.txt > /dev/full", 1, "standard output"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const Result r = RunShell(folder, c.command);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.err.starts_with("vantrel-fade: ")) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
        EXPECT_EQ(ReadFile(folder.File("kept.html")), kept);
        EXPECT_EQ(std::system(("ls '" + folder.File("") + "' | grep -q tmp").c_str()) == 0, false)
            << "a temporary file was left behind";
    }
}

TEST(CliMisuseTest, SpecialFilesAreReadOrRefusedClearly) {
    TempFolder folder;
    struct Case {
        const char* command;
        const char* out;
    } const cases[] = {
        // No text: the tags alone.
        {"\"$FADE\" /dev/null", "<FONT FACE=\"Arial\" SIZE=\"1\"></FONT>"},
        {"\"$FADE\" --colors '' < /dev/null", "<FONT FACE=\"Arial\" SIZE=\"1\"></FONT>"},
        // A pipe can be read only once, though the positions must be counted first.
        {"rm -f fifo && mkfifo fifo && { printf 'ab' > fifo & } && \"$FADE\" --no-name --no-size "
         "--colors FF0000,0000FF fifo",
         "<FONT COLOR=\"#FF0000\">a</FONT><FONT COLOR=\"#0000FF\">b</FONT>"},
        {"printf 'ab' | \"$FADE\" --no-name --no-size --colors FF0000,0000FF -",
         "<FONT COLOR=\"#FF0000\">a</FONT><FONT COLOR=\"#0000FF\">b</FONT>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const Result r = RunShell(folder, c.command);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

// A reader that stops early (`| head`): by default the program ends on SIGPIPE like any filter;
// with SIGPIPE ignored it must stop with status 1 and say so, not spin or report success.
TEST(CliMisuseTest, AClosedOutputPipeEndsTheRun) {
    TempFolder folder;
    WriteFile(folder.File("big.txt"), std::string(200000, 'x'));
    const Result byDefault = RunShell(
        folder, "(\"$FADE\" big.txt; echo $? > status) | head -c 10 > /dev/null; cat status");
    EXPECT_EQ(byDefault.out, "141\n") << "killed by SIGPIPE (128 + 13)";
    const Result ignored = RunShell(folder,
                                    "(trap '' PIPE; \"$FADE\" big.txt 2> err; echo $? > status) | "
                                    "head -c 10 > /dev/null; cat status err");
    EXPECT_EQ(ignored.out, "1\nvantrel-fade: cannot write to standard output\n");
}

}  // namespace
