// The built program end to end: arguments, pipes, output file. (How it fails is in the misuse
// table of FadeCommandTest.cpp and in tests/reliability/CliMisuseTest.cpp.)
#include <gtest/gtest.h>

#include <string>

#include "FadeShell.h"

using namespace vantrel::test;

TEST(FadeBinary, EndToEnd) {
    TempFolder folder;
    const std::string out = folder.File("out.html");
    struct Case {
        std::string command;
        std::string output;
    };
    const Case cases[] = {
        {"printf '<Type your text here>\\r\\n' | \"$FADE\" | wc -c", "729\n"},
        {"printf 'Hello' | \"$FADE\" --colors FF0000,0000FF --no-name --no-size --no-quote",
         "<FONT COLOR=#FF0000>H</FONT><FONT COLOR=#BF0040>e</FONT><FONT COLOR=#800080>l</FONT>"
         "<FONT COLOR=#4000BF>l</FONT><FONT COLOR=#0000FF>o</FONT>"},
        {"printf 'ab' | \"$FADE\" -o '" + out + "' && cat '" + out + "' | wc -c", "95\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const ShellResult r = RunShell(folder, c.command);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.output);
        EXPECT_EQ(r.err, "");
    }
}
