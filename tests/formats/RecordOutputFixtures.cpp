// Records the output fixtures from a built vantrel-fade: every case of OutputFixtureCases.h on
// every input, the input given once as a file and once on standard input (the two must agree,
// and every run must succeed silently). It compares what the build gives with the fixture
// files and prints each output that differs (where, and the bytes around it); only with
// --write does it replace the files, so a change of output is always seen before it is kept.
//
//   record_output_fixtures path/to/vantrel-fade tests/formats/fixtures/outputs [--write]
//       [--whole FOLDER]
//
// With --whole, every output is also written to FOLDER whole (<file name>-<input>), so that
// two builds' long outputs can be compared with cmp or diff.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "OutputFixtureFiles.h"

namespace {

using vantrel::test::FixtureCase;
using vantrel::test::FixtureInput;

// What one execution left behind. The status stays -1 unless the program exits by itself, so a run
// ended by a signal cannot pass for the 0 that main asks for.
struct Run {
    int status = -1;
    std::string out;
    std::string err;
};

// Collects bytes until read reports the end of the file. On a pipe that end comes only when every
// copy of the write end is closed, which is why Execute closes its own copy before calling this.
std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal that arrives before any byte does is not the end of the output, so the read is
        // repeated.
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
    // The pipe has to exist before the fork, so that the child inherits the write end and the
    // parent keeps the read end.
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
        // execv takes pointers to mutable characters, hence the casts. The strings stay owned by
        // program and args, which live on in the child until execv replaces it; the first entry is
        // the program's own path, as is usual.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        // execv finds the end of the list by this null pointer, not by a count.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    Run run;
    // The output is drained before the wait. A child that writes more than the pipe holds blocks
    // until somebody reads, so waiting first could leave both processes waiting for each other.
    run.out = ReadAll(pipeFds[0]);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A program that could not be started shows up here as 127, from the child's _exit; an end by
    // signal becomes -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read after the wait, when the child has finished writing. The next Execute with the same
    // path truncates the file, so its text is copied into the result now.
    std::ifstream errFile(errPath, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(errFile), {});
    return run;
}

}  // namespace

// Exits with 0 when the folder already matches or has been brought up to date, with 1 when a run
// failed, a file could not be written or differences were found without --write, and with 2 for a
// wrong command line. A script can thus use it as a check.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool write = false;
    std::string wholeFolder;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--write") {
            write = true;
        } else if (args[i] == "--whole" && i + 1 < args.size()) {
            // Takes the folder name along, so that it is not counted as a path. A --whole with
            // nothing after it ends up among the positional arguments: after the two paths it
            // makes three, and the usage text appears.
            wholeFolder = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        std::cerr << "usage: record_output_fixtures VANTREL_FADE FIXTURE_FOLDER [--write] "
                     "[--whole FOLDER]\n";
        return 2;
    }
    const std::string program = std::filesystem::absolute(positional[0]).string();
    const std::filesystem::path folder = positional[1];
    // The process id in the name keeps two recorders running at once out of each other's files.
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("record-fixtures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    // Created even without --write, because the directory_iterator below throws on a folder that
    // does not exist.
    std::filesystem::create_directories(folder);
    if (!wholeFolder.empty()) {
        std::filesystem::create_directories(wholeFolder);
    }

    const std::vector<FixtureInput> inputs = vantrel::test::FixtureInputs();
    for (const FixtureInput& input : inputs) {
        // The temporary stream closes its file at the end of the statement, so the text is on disk
        // before a run opens it.
        std::ofstream(work / input.name, std::ios::binary) << input.text;
    }
    // An empty file as standard input for the runs that get their input as an argument: they meet
    // the end of the file at once and cannot wait for a terminal.
    const std::string nothing = (work / "nothing").string();
    std::ofstream(nothing, std::ios::binary).flush();
    const std::string errPath = (work / "stderr").string();

    // What is recorded now, by file name.
    std::map<std::string, vantrel::test::FixtureFile> recorded;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string problem;
        auto file =
            vantrel::test::ParseFixtureFile(vantrel::test::ReadWholeFile(entry.path()), problem);
        // A file that cannot be parsed is reported and left out, so its case counts as a new run.
        // It cannot become stale either, and is therefore not deleted.
        if (file) {
            recorded[entry.path().filename().string()] = std::move(*file);
        } else {
            std::cerr << entry.path().filename().string() << ": " << problem << "\n";
        }
    }

    int failures = 0;
    int differences = 0;
    // New texts are held back until all runs are done, so that one failed run leaves the folder's
    // files as they were.
    std::map<std::string, std::string> changedFiles;  // file name -> new text
    std::set<std::string> current;
    for (const FixtureCase& c : vantrel::test::FixtureCases()) {
        const std::string name = vantrel::test::FixtureFileName(c.Key());
        current.insert(name);
        vantrel::test::FixtureFile made{c.Key(), {}};
        const auto old = recorded.find(name);
        // A case without a recorded file is changed from the start. Its outputs have nothing to be
        // compared with and add nothing to the count of differences.
        bool changed = old == recorded.end();
        if (changed) {
            std::cout << "new run: " << c.Key() << "\n";
        }
        for (const FixtureInput& input : inputs) {
            const std::string inputPath = (work / input.name).string();
            auto withFile = c.args;
            withFile.push_back(inputPath);
            const Run viaFile = Execute(program, withFile, nothing, errPath);
            const Run viaStdin = Execute(program, c.args, inputPath, errPath);
            if (viaFile.status != 0 || viaStdin.status != 0 || !viaFile.err.empty() ||
                !viaStdin.err.empty() || viaFile.out != viaStdin.out) {
                std::cerr << "not recorded: " << c.Key() << " on " << input.name << ": status "
                          << viaFile.status << "/" << viaStdin.status << " " << viaFile.err
                          << viaStdin.err
                          << (viaFile.out != viaStdin.out ? " (outputs differ)" : "") << "\n";
                // The loop goes on after a failure, so one pass reports all failing runs. A file
                // run and its standard input run count as one failure together.
                ++failures;
            }
            made.outputs[input.name] = vantrel::test::ExpectationOf(viaStdin.out);
            if (old != recorded.end()) {
                // An input that the recorded file does not know yet counts as a difference, so
                // adding an input rewrites the fixture files of the existing cases.
                const auto was = old->second.outputs.find(input.name);
                const std::string difference =
                    was == old->second.outputs.end()
                        ? std::string("not recorded before")
                        : vantrel::test::FirstDifference(was->second, viaStdin.out);
                if (!difference.empty()) {
                    std::cout << "differs: " << c.Key() << " on " << input.name << ": "
                              << difference << "\n";
                    ++differences;
                    changed = true;
                }
            }
            if (!wholeFolder.empty()) {
                std::ofstream(std::filesystem::path(wholeFolder) / (name + "-" + input.name),
                              std::ios::binary)
                    << viaStdin.out;
            }
        }
        // The text is built from the outputs of all inputs, not just those that differ, because
        // the file is replaced as a whole.
        if (changed) {
            changedFiles[name] = vantrel::test::FixtureFileText(made, inputs);
        }
    }
    std::vector<std::string> stale;
    for (const auto& [name, file] : recorded) {
        if (!current.contains(name)) {
            std::cout << "no longer a run: " << file.key << " (" << name << ")\n";
            stale.push_back(name);
        }
    }
    // Done before the returns below, so the work folder goes away whichever way the program ends
    // from here.
    std::filesystem::remove_all(work);
    if (failures != 0) {
        std::cerr << failures << " runs failed; nothing was written\n";
        return 1;
    }
    std::cout << changedFiles.size() << " fixture files new or changed (" << differences
              << " outputs differ), " << stale.size() << " no longer used\n";
    if (changedFiles.empty() && stale.empty()) {
        return 0;
    }
    if (!write) {
        std::cout << "nothing written: look at the differences above, then run again with "
                     "--write to keep them\n";
        return 1;
    }
    for (const auto& [name, text] : changedFiles) {
        std::ofstream out(folder / name, std::ios::binary);
        out << text;
        // The stream buffers, so a full disk may show only when the bytes are flushed; testing
        // before that could miss it.
        if (!out.flush()) {
            std::cerr << "cannot write " << (folder / name).string() << "\n";
            return 1;
        }
    }
    // Old files go last: a write that fails above returns before anything is deleted.
    for (const std::string& name : stale) {
        std::filesystem::remove(folder / name);
    }
    return 0;
}
