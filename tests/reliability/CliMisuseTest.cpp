// vantrel-fade used wrongly: every misuse ends with exit status 2 (the command
// line) or 1 (input or output), one line on standard error saying what is
// wrong, nothing on standard output, and an existing output file left exactly
// as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FadeShell.h"

using namespace vantrel::test;

namespace {

// A standard output that cannot take the result (a full disk): status 1, one line that says so,
// nothing else. Every other misuse is in the table of tests/cli/FadeCommandTest.cpp, which runs
// the command in-process; this needs the real program and a real /dev/full.
TEST(CliMisuseTest, AFullStandardOutputFailsClearly) {
    TempFolder folder;
    WriteFile(folder.File("text.txt"), "ab\r\nc");
    struct Case {
        const char* command;
        const char* message;  // the one line on standard error
    } const cases[] = {
        {"\"$FADE\" text.txt > /dev/full", "vantrel-fade: cannot write to standard output\n"},
        {"printf 'x' | \"$FADE\" > /dev/full", "vantrel-fade: cannot write to standard output\n"},
        {"\"$FADE\" --list-colors text.txt > /dev/full",
         "vantrel-fade: cannot write to standard output\n"},
        {"\"$FADE\" --help > /dev/full", "vantrel-fade: cannot write to standard output\n"},
        {"\"$FADE\" --version > /dev/full", "vantrel-fade: cannot write to standard output\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const ShellResult r = RunShell(folder, c.command);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.message);
        EXPECT_NE(RunShell(folder, "ls -A | grep -q tmp").status, 0)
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
        // A pipe can be read only once, though the positions must be counted
        // first.
        {"rm -f fifo && mkfifo fifo && { printf 'ab' > fifo & } && \"$FADE\" "
         "--no-name --no-size "
         "--colors FF0000,0000FF fifo",
         "<FONT COLOR=\"#FF0000\">a</FONT><FONT COLOR=\"#0000FF\">b</FONT>"},
        {"printf 'ab' | \"$FADE\" --no-name --no-size --colors FF0000,0000FF -",
         "<FONT COLOR=\"#FF0000\">a</FONT><FONT COLOR=\"#0000FF\">b</FONT>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const ShellResult r = RunShell(folder, c.command);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

// A reader that stops early (`| head`): by default the program ends on SIGPIPE
// like any filter; with SIGPIPE ignored it must stop with status 1 and say so,
// not spin or report success.
TEST(CliMisuseTest, AClosedOutputPipeEndsTheRun) {
    TempFolder folder;
    WriteFile(folder.File("big.txt"), std::string(200000, 'x'));
    const ShellResult byDefault = RunShell(folder,
                                           "(\"$FADE\" big.txt; echo $? > status) | head -c 10 > "
                                           "/dev/null; cat status");
    EXPECT_EQ(byDefault.out, "141\n") << "killed by SIGPIPE (128 + 13)";
    const ShellResult ignored =
        RunShell(folder,
                 "(trap '' PIPE; \"$FADE\" big.txt 2> err; echo $? > status) | "
                 "head -c 10 > /dev/null; cat status err");
    EXPECT_EQ(ignored.out, "1\nvantrel-fade: cannot write to standard output\n");
}

// -o onto what is not a regular file: a FIFO or a character device is written
// in place (as a shell redirection would), a link keeps being a link and the
// file it points to gets the result, and a folder, a block device or a
// read-only file is refused and stays as it was. Devices are made with mknod in
// the private folder (never the real /dev), where allowed.
TEST(CliMisuseTest, OutputTargetsThatAreNotRegularFiles) {
    TempFolder folder;
    WriteFile(folder.File("text.txt"), "ab\r\nc");
    const std::string html = RunShell(folder, "\"$FADE\" text.txt").out;
    ASSERT_FALSE(html.empty());
    const bool canMakeDevices = RunShell(folder, "mknod probe c 1 3 && rm probe").status == 0;
    struct Case {
        const char* what;
        bool device;        // needs mknod
        const char* setup;  // before the run
        const char* run;
        int status;
        const char* message;  // part of standard error; empty: nothing there
        const char* check;    // after the run; prints what `shown` must be ("@" stands
                              // for the HTML)
        const char* shown;
    } const cases[] = {
        {"FIFO with a reader", false, "mkfifo fifo",
         // Bounded waits: a FIFO that became a regular file has no writer for its
         // reader.
         "{ timeout 10 cat fifo > got & } ; timeout 10 \"$FADE\" -o fifo "
         "text.txt; s=$?; wait; "
         "exit $s",
         0, "", "test -p fifo && cat got", "@"},
        {"link to standard output", false, "ln -s /proc/self/fd/1 out",
         "(\"$FADE\" -o out text.txt; echo $? > status) | cat > piped", 0, "",
         "test -L out && cat status piped", "0\n@"},
        {"link into another folder", false,
         "mkdir dotfiles && echo old > dotfiles/real.html && ln -s "
         "dotfiles/real.html link.html",
         "\"$FADE\" -o link.html text.txt", 0, "", "test -L link.html && cat dotfiles/real.html",
         "@"},
        {"link to a file not made yet", false, "ln -s later.html dangling.html",
         "\"$FADE\" -o dangling.html text.txt", 0, "", "test -L dangling.html && cat later.html",
         "@"},
        {"folder", false, "mkdir folder", "\"$FADE\" -o folder text.txt", 1,
         "cannot write 'folder': it is a folder", "test -d folder && ls -A folder", ""},
        {"read-only file", false, "printf mine > ro.html && chmod 444 ro.html",
         "\"$FADE\" -o ro.html text.txt", 1, "cannot write 'ro.html': the file is read-only",
         "cat ro.html", "mine"},
        {"character device that discards (like /dev/null)", true, "mknod null c 1 3",
         "\"$FADE\" -o null text.txt", 0, "", "test -c null && echo kept", "kept\n"},
        {"character device that is full (like /dev/full)", true, "mknod full c 1 7",
         "\"$FADE\" -o full text.txt", 1, "cannot write 'full': No space left on device",
         "test -c full && echo kept", "kept\n"},
        {"block device", true, "mknod disk b 7 0", "\"$FADE\" -o disk text.txt", 1,
         "cannot write 'disk': it is a block device", "test -b disk && echo kept", "kept\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.device && !canMakeDevices) {
            std::printf("skipped, mknod is not allowed here: %s\n", c.what);
            continue;
        }
        ASSERT_EQ(RunShell(folder, c.setup).status, 0);
        const ShellResult r = RunShell(folder, c.run);
        EXPECT_EQ(r.status, c.status);
        if (*c.message == '\0') {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
        }
        std::string shown = c.shown;
        if (const auto at = shown.find('@'); at != std::string::npos) {
            shown.replace(at, 1, html);
        }
        EXPECT_EQ(RunShell(folder, c.check).out, shown);
        EXPECT_NE(RunShell(folder, "ls -A | grep -q tmp").status, 0)
            << "a temporary file was left behind";
    }
}

// Starts vantrel-fade on `input` with -o out.html in `folder`; stdout and
// stderr are discarded.
pid_t StartFade(const TempFolder& folder, const std::vector<std::string>& arguments) {
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.File("").c_str()) != 0) {
            _exit(127);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::vector<char*> argv{const_cast<char*>(VANTREL_FADE_BINARY)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(VANTREL_FADE_BINARY, argv.data());
        _exit(127);
    }
    return child;
}

// Every other file named after the output file.
std::vector<std::string> Temporaries(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.File(""))) {
        const std::string name = entry.path().filename().string();
        if (name != "out.html" && name.find("out.html") != std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

// Signals the run as soon as its temporary file appears. False when the run
// ended first (it was too quick to catch), with `status` its exit.
bool InterruptWhileWriting(const TempFolder& folder, int signal, int& status) {
    const pid_t child = StartFade(folder, {"--list-colors", "-o", "out.html", "text.txt"});
    bool signalled = false;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (!Temporaries(folder).empty()) {
            kill(child, signal);
            signalled = true;
            break;
        }
        usleep(100);
    }
    if (signalled) {
        waitpid(child, &status, 0);
    }
    return signalled && WIFSIGNALED(status);
}

// An interrupted run removes its temporary file on the way out and dies of the
// signal as any program would; one killed outright (SIGKILL cannot be caught)
// leaves it, and the next run clears it away.
TEST(CliMisuseTest, AnInterruptedRunLeavesNoTemporaryFile) {
    TempFolder folder;
    WriteFile(folder.File("out.html"), "earlier result");
    std::string text;
    for (int i = 0; text.size() < (4u << 20); ++i) {
        text += "line " + std::to_string(i) + " of a text long enough to be caught writing\n";
    }
    WriteFile(folder.File("text.txt"), text);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        int status = 0;
        int attempts = 0;
        while (!InterruptWhileWriting(folder, signal, status)) {
            ASSERT_LT(++attempts, 20) << "the run always ended before it could be interrupted";
            WriteFile(folder.File("out.html"), "earlier result");
        }
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(ReadFile(folder.File("out.html")), "earlier result");
        EXPECT_EQ(Temporaries(folder).size(), signal == SIGKILL ? 1u : 0u)
            << ::testing::PrintToString(Temporaries(folder));
    }
    const ShellResult next = RunShell(folder, "printf x | \"$FADE\" -o out.html");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(Temporaries(folder), std::vector<std::string>{}) << "the killed run's file stays";
}

}  // namespace
