// vantrel-fade's outputs stay byte for byte those recorded in fixtures/outputs/, for every run
// and input of OutputFixtureCases.h, read from standard input; and for the inputs that cross
// the pieces a file is read in (a character longer than a piece, many lines) also read from a
// file, which is counted first and, per line, read ahead. A failure shows where the output
// first differs; record_output_fixtures shows every difference before it records anew.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "FadeCommand.h"
#include "OutputFixtureFiles.h"
#include "TempFolder.h"

using namespace vantrel::test;

namespace {

std::map<std::string, FixtureFile> ReadFixtureFolder(const std::filesystem::path& folder) {
    std::map<std::string, FixtureFile> files;  // by key
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string problem;
        std::optional<FixtureFile> file = ParseFixtureFile(ReadWholeFile(entry.path()), problem);
        EXPECT_TRUE(file.has_value()) << entry.path() << ": " << problem;
        if (file) {
            EXPECT_EQ(entry.path().filename().string(), FixtureFileName(file->key))
                << "a fixture file under another run's name";
            files[file->key] = std::move(*file);
        }
    }
    return files;
}

std::string Output(const std::vector<std::string>& args, const std::string& input, int& status,
                   std::string& err) {
    std::istringstream in(input);
    std::ostringstream out, errors;
    status = vantrel::cli::RunFadeCommand(args, in, out, errors);
    err = errors.str();
    return out.str();
}

}  // namespace

TEST(OutputFixtures, EveryRunGivesTheRecordedBytes) {
    const std::map<std::string, FixtureFile> recorded = ReadFixtureFolder(VANTREL_FIXTURE_DIR);
    const std::vector<FixtureInput> inputs = FixtureInputs();
    const std::vector<FixtureCase> cases = FixtureCases();
    std::set<std::string> keys;
    for (const FixtureCase& c : cases) {
        keys.insert(c.Key());
    }
    for (const auto& [key, file] : recorded) {
        EXPECT_TRUE(keys.contains(key))
            << "a fixture file for a run that is no longer made: " << key;
    }
    TempFolder folder;
    for (const FixtureInput& input : inputs) {
        WriteFile(folder.File(input.name), input.text);
    }
    int mismatches = 0;
    // Under the sanitizers every run costs several times more, and the bytes are those of the
    // plain build: there one run in three is enough to check the program's memory on them.
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t kEvery = 3;
#else
    constexpr std::size_t kEvery = 1;
#endif
    for (std::size_t index = 0; index < cases.size(); index += kEvery) {
        const FixtureCase& c = cases[index];
        const auto found = recorded.find(c.Key());
        ASSERT_NE(found, recorded.end()) << "not recorded: " << c.Key();
        for (const FixtureInput& input : inputs) {
            SCOPED_TRACE(c.Key() + " on " + input.name);
            const auto expected = found->second.outputs.find(input.name);
            ASSERT_NE(expected, found->second.outputs.end()) << "no output recorded";
            auto withFile = c.args;
            withFile.push_back(folder.File(input.name));
            int status = 0, fileStatus = 0;
            std::string err, fileErr;
            const std::string viaStdin = Output(c.args, input.text, status, err);
            const bool fromFile = input.name == "long-character" || input.name == "many-lines" ||
                                  input.name == "mixed-breaks";
            const std::string viaFile =
                fromFile ? Output(withFile, {}, fileStatus, fileErr) : viaStdin;
            EXPECT_EQ(status, 0) << err;
            EXPECT_EQ(fileStatus, 0) << fileErr;
            const std::string difference = FirstDifference(expected->second, viaStdin);
            EXPECT_EQ(difference, "") << "standard input";
            EXPECT_EQ(viaFile, viaStdin) << "the file gives other bytes than standard input";
            if ((!difference.empty() || viaFile != viaStdin) && ++mismatches >= 20) {
                FAIL() << "stopped after 20 outputs that differ";
            }
        }
    }
}

// The comparison itself: it finds a difference anywhere, also past a long output's prefix, and
// says where.
TEST(OutputFixtures, FirstDifferenceFindsAndPlacesEveryChange) {
    const std::string shortOutput = "<FONT COLOR=\"#FF0000\">a</FONT>";
    std::string longOutput(3 * kWholeOutputLimit, 'x');
    struct Case {
        std::string recorded, actual;
        std::string says;  // part of the message; empty when they agree
    };
    std::string changedTail = longOutput;
    changedTail[changedTail.size() - 2] = 'y';
    std::string changedHead = longOutput;
    changedHead[7] = '\x1B';
    const Case table[] = {
        {shortOutput, shortOutput, ""},
        {shortOutput, shortOutput.substr(0, 10), "at byte 10"},
        {shortOutput, shortOutput + "!", "at byte 30"},
        {shortOutput, "<FONT COLOR=\"#FF0001\">a</FONT>", "at byte 19"},
        {longOutput, longOutput, ""},
        {longOutput, changedTail, "the rest differs"},
        {longOutput, changedHead, "\\e"},
        {longOutput, longOutput + "x", "got 12289"},
    };
    for (const Case& c : table) {
        const std::string difference = FirstDifference(ExpectationOf(c.recorded), c.actual);
        if (c.says.empty()) {
            EXPECT_EQ(difference, "");
        } else {
            EXPECT_NE(difference.find(c.says), std::string::npos) << difference;
        }
    }
    // A file written and read back gives the same expectations, whatever the bytes.
    FixtureFile file{
        "--format ansi",
        {{"crlf", ExpectationOf("a\r\n\x1B[0m\n")}, {"long-line", ExpectationOf(changedHead)}}};
    std::string problem;
    const auto back =
        ParseFixtureFile(FixtureFileText(file, {{"crlf", ""}, {"long-line", ""}}), problem);
    ASSERT_TRUE(back.has_value()) << problem;
    EXPECT_EQ(FirstDifference(back->outputs.at("crlf"), "a\r\n\x1B[0m\n"), "");
    EXPECT_EQ(FirstDifference(back->outputs.at("long-line"), changedHead), "");
}
