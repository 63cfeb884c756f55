// Writes the output fixture file from a built vantrel-fade: every case of OutputFixtureCases.h
// on every input, the input given once as a file and once on standard input (the two must
// agree, and every run must succeed silently).
//
//   record_output_fixtures path/to/vantrel-fade tests/formats/fixtures/fade-outputs.txt
//
// With a third argument, a folder, every output is also written there whole
// (<case number>-<input>.out), so that two builds' outputs can be compared with diff.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "OutputFixtureCases.h"

namespace {

using vantrel::test::FixtureCase;
using vantrel::test::FixtureInput;

struct Run {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// Runs the program with `args`, standard input from `stdinPath`; standard error goes to a
// file so that the two pipes cannot block each other.
Run Execute(const std::string& program, const std::vector<std::string>& args,
            const std::string& stdinPath, const std::string& errPath) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open(stdinPath.c_str(), O_RDONLY);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, 0);
        ::dup2(pipeFds[1], 1);
        ::dup2(err, 2);
        ::close(pipeFds[0]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    Run run;
    run.out = ReadAll(pipeFds[0]);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errFile(errPath, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(errFile), {});
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: record_output_fixtures VANTREL_FADE FIXTURE_FILE [OUTPUT_FOLDER]\n";
        return 2;
    }
    const std::string program = std::filesystem::absolute(argv[1]).string();
    const std::string fixturePath = argv[2];
    const std::string wholeFolder = argc > 3 ? argv[3] : "";
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("record-fixtures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    if (!wholeFolder.empty()) {
        std::filesystem::create_directories(wholeFolder);
    }

    const std::vector<FixtureInput> inputs = vantrel::test::FixtureInputs();
    for (const FixtureInput& input : inputs) {
        std::ofstream(work / input.name, std::ios::binary) << input.text;
    }
    const std::string nothing = (work / "nothing").string();
    std::ofstream(nothing, std::ios::binary).flush();
    const std::string errPath = (work / "stderr").string();

    std::ofstream fixture(fixturePath, std::ios::binary);
    fixture
        << "# vantrel-fade's outputs for the runs and inputs of OutputFixtureCases.h, one run a\n"
           "# line: its arguments, a tab, then <length>:<FNV-1a 64> of the output for each\n"
           "# input in the order of the inputs line. Written by record_output_fixtures.\n";
    fixture << "inputs";
    for (const FixtureInput& input : inputs) {
        fixture << ' ' << input.name;
    }
    fixture << '\n';
    int failures = 0;
    int number = 0;
    for (const FixtureCase& c : vantrel::test::FixtureCases()) {
        fixture << c.Key() << '\t';
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const std::string inputPath = (work / inputs[i].name).string();
            auto withFile = c.args;
            withFile.push_back(inputPath);
            const Run viaFile = Execute(program, withFile, nothing, errPath);
            const Run viaStdin = Execute(program, c.args, inputPath, errPath);
            if (viaFile.status != 0 || viaStdin.status != 0 || !viaFile.err.empty() ||
                !viaStdin.err.empty() || viaFile.out != viaStdin.out) {
                std::cerr << "not recorded: " << c.Key() << " on " << inputs[i].name << ": status "
                          << viaFile.status << "/" << viaStdin.status << " " << viaFile.err
                          << viaStdin.err
                          << (viaFile.out != viaStdin.out ? " (outputs differ)" : "") << "\n";
                ++failures;
            }
            fixture << (i == 0 ? "" : " ") << vantrel::test::FixtureEntry(viaStdin.out);
            if (!wholeFolder.empty()) {
                std::ofstream(std::filesystem::path(wholeFolder) /
                                  (std::to_string(number) + "-" + inputs[i].name + ".out"),
                              std::ios::binary)
                    << viaStdin.out;
            }
        }
        fixture << '\n';
        ++number;
    }
    std::filesystem::remove_all(work);
    if (failures != 0 || !fixture.flush()) {
        std::cerr << failures << " runs failed; the fixture file is not usable\n";
        return 1;
    }
    return 0;
}
