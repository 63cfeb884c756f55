/*
 * Runs the fade command in-process on string streams and checks its status, error text and output.
 * Both tests go through RunFade, which hands back what the command wrote as an Outcome. One walks
 * a table of option lists; the other gives the same long text once as a file path and once as
 * standard input, and compares the two outputs.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "FadeCommand.h"
#include "TempFolder.h"

using namespace vantrel::test;

namespace {
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunFade(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = vantrel::cli::RunFadeCommand(args, in, out, err);
    return {status, out.str(), err.str()};
}
}  // namespace

TEST(FormatCommand, OptionValues) {
    struct Case {
        std::vector<std::string> args;
        int status;
        // Looked for anywhere in the error text. An empty string is found in any text, so the rows
        // with status 0 do not check that the error text is empty.
        std::string errorPart;
    };
    const Case cases[] = {
        {{"--format", "span", "--merge", "--space", "hsv", "--per-line", "--skip-whitespace"},
         0,
         ""},
        {{"--format=bbcode", "--space=oklab"}, 0, ""},
        {{"--format", "html"}, 2, "unknown format 'html' (font, span, bbcode, ansi, ansi256"},
        {{"--space", "RGB"}, 2, "unknown colour space 'RGB' (rgb, oklab or hsv)"},
        {{"--format"}, 2, "needs a value"},
        {{"--merge=yes"}, 2, "takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Outcome outcome = RunFade(c.args, "ab");
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.err.find(c.errorPart), std::string::npos) << outcome.err;
        // Ties output to status both ways: a refused option must leave nothing on the output, an
        // accepted one must write something.
        EXPECT_EQ(outcome.out.empty(), c.status != 0);
    }
}

// A regular file is counted, faded and (per line) read ahead in pieces; standard input is
// taken whole. Both must give the same bytes, also across piece boundaries, for a line longer
// than a piece and for CR LF pairs.
TEST(FormatCommand, FilesInPiecesMatchStandardInput) {
    std::string text;
    for (int i = 0; text.size() < 1200000; ++i) {
        text += "Line " + std::to_string(i) + (i % 3 ? " caf\xC3\xA9\r\n" : "\tx<&>\n");
    }
    text += std::string(1500000, 'w') + "e\xCC\x81\r";  // one line longer than a piece
    // The first LF completes the CR that ends the long line, so that pair follows 1.5 million
    // bytes without a break. The second LF makes an empty line, and "end" has no break.
    text += "\n\nend";
    TempFolder folder;
    const std::string path = folder.File("in.txt");
    WriteFile(path, text);
    const std::vector<std::vector<std::string>> variants = {
        {"--format", "ansi", "--per-line"},
        {"--format", "span", "--merge", "--skip-whitespace", "--space", "oklab"},
        {"--format", "bbcode", "--per-line", "--skip-whitespace", "--code-points"},
        {"--per-line", "--list-colors", "--space", "hsv"},
    };
    for (const auto& variant : variants) {
        SCOPED_TRACE(variant[1]);
        auto fromFile = variant;
        fromFile.push_back(path);
        const Outcome viaFile = RunFade(fromFile);
        const Outcome viaStdin = RunFade(variant, text);
        ASSERT_EQ(viaFile.status, 0) << viaFile.err;
        ASSERT_EQ(viaStdin.status, 0) << viaStdin.err;
        EXPECT_GT(viaFile.out.size(), text.size());
        // EXPECT_TRUE on the comparison keeps a mismatch from printing megabytes of output.
        EXPECT_TRUE(viaFile.out == viaStdin.out);
    }
}
