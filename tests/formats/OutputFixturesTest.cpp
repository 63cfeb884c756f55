// vantrel-fade's outputs stay byte for byte those recorded in fixtures/fade-outputs.txt, for
// every run and input of OutputFixtureCases.h, read from standard input; and for the inputs
// that cross the pieces a file is read in (a character longer than a piece, many lines) also
// read from a file, which is counted first and, per line, read ahead.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "FadeCommand.h"
#include "OutputFixtureCases.h"
#include "TempFolder.h"

using namespace vantrel::test;

namespace {

struct Recorded {
    std::vector<std::string> inputNames;
    std::map<std::string, std::vector<std::string>> entries;  // by case key
};

Recorded ReadFixture(const std::string& path) {
    Recorded recorded;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> words;
        const std::size_t tab = line.find('\t');
        std::istringstream rest(tab == std::string::npos ? line : line.substr(tab + 1));
        for (std::string word; rest >> word;) {
            words.push_back(word);
        }
        if (tab == std::string::npos && line.starts_with("inputs ")) {
            recorded.inputNames.assign(words.begin() + 1, words.end());
        } else if (tab != std::string::npos) {
            recorded.entries[line.substr(0, tab)] = words;
        }
    }
    return recorded;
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
    const Recorded recorded = ReadFixture(VANTREL_FIXTURE_DIR "/fade-outputs.txt");
    const std::vector<FixtureInput> inputs = FixtureInputs();
    const std::vector<FixtureCase> cases = FixtureCases();
    ASSERT_EQ(recorded.inputNames.size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        ASSERT_EQ(recorded.inputNames[i], inputs[i].name);
    }
    ASSERT_EQ(recorded.entries.size(), cases.size()) << "the fixture file has other runs";
    TempFolder folder;
    for (const FixtureInput& input : inputs) {
        WriteFile(folder.File(input.name), input.text);
    }
    int mismatches = 0;
    for (const FixtureCase& c : cases) {
        const auto found = recorded.entries.find(c.Key());
        ASSERT_NE(found, recorded.entries.end()) << "not recorded: " << c.Key();
        ASSERT_EQ(found->second.size(), inputs.size()) << c.Key();
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            SCOPED_TRACE(c.Key() + " on " + inputs[i].name);
            auto withFile = c.args;
            withFile.push_back(folder.File(inputs[i].name));
            int status = 0, fileStatus = 0;
            std::string err, fileErr;
            const std::string viaStdin = Output(c.args, inputs[i].text, status, err);
            const bool fromFile = inputs[i].name == "long-character" ||
                                  inputs[i].name == "many-lines" ||
                                  inputs[i].name == "mixed-breaks";
            const std::string viaFile =
                fromFile ? Output(withFile, {}, fileStatus, fileErr) : viaStdin;
            EXPECT_EQ(status, 0) << err;
            EXPECT_EQ(fileStatus, 0) << fileErr;
            const std::string& expected = found->second[i];
            const bool same = FixtureEntry(viaStdin) == expected && viaFile == viaStdin;
            EXPECT_TRUE(same) << "recorded " << expected << ", standard input gives "
                              << FixtureEntry(viaStdin) << ", the file gives "
                              << FixtureEntry(viaFile);
            if (!same && ++mismatches >= 20) {
                FAIL() << "stopped after 20 outputs that differ";
            }
        }
    }
}
