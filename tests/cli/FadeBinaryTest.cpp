// The built program end to end: arguments, pipes, exit status, output file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>

#include "TempFolder.h"

using namespace vantrel::testing;

namespace {
struct ShellResult {
    int status;
    std::string out;
};

// Runs `command` with the program's path in $FADE; standard error goes to the output too.
ShellResult Shell(const std::string& command) {
    const std::string full = "FADE='" VANTREL_FADE_BINARY "'; { " + command + "; } 2>&1";
    FILE* pipe = popen(full.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (const std::size_t got = fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, got);
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
}  // namespace

TEST(FadeBinary, EndToEnd) {
    TempFolder folder;
    const std::string out = folder.File("out.html");
    struct Case {
        std::string command;
        int status;
        std::string output;
    };
    const Case cases[] = {
        {"printf '<Type your text here>\\r\\n' | \"$FADE\" | wc -c", 0, "729\n"},
        {"printf 'Hello' | \"$FADE\" --colors FF0000,0000FF --no-name --no-size --no-quote", 0,
         "<FONT COLOR=#FF0000>H</FONT><FONT COLOR=#BF0040>e</FONT><FONT COLOR=#800080>l</FONT>"
         "<FONT COLOR=#4000BF>l</FONT><FONT COLOR=#0000FF>o</FONT>"},
        {"printf 'x' | \"$FADE\" --colors '$GG'", 2,
         "vantrel-fade: invalid colour in --colors: '$' is not a valid integer value (see "
         "'vantrel-fade --help')\n"},
        {"printf 'x' | \"$FADE\" > /dev/full", 1,
         "vantrel-fade: cannot write to standard output\n"},
        {"printf 'ab' | \"$FADE\" -o '" + out + "' && cat '" + out + "' | wc -c", 0, "95\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const ShellResult r = Shell(c.command);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.output);
    }
}
