// The built program end to end: arguments, pipes, output file. (How it fails is in the misuse
// table of FadeCommandTest.cpp and in tests/reliability/CliMisuseTest.cpp.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FadeShell.h"
#include "TempFolder.h"

using namespace vantrel::test;

TEST(FadeBinary, EndToEnd) {
    TempFolder folder;
    const std::string out = folder.File("out.html");
    struct Case {
        std::string command;
        std::string output;
    };
    // The backslashes are doubled so that printf, not C++, makes the line end. In the second row
    // five letters go from red to blue in quarters: "e" has red 255 * 3/4 = 191.25, which is BF,
    // and blue 255 / 4 = 63.75, rounded to 64, which is 40. In the third, && reads the file only
    // after the program has ended with status 0.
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

// The user's own gradients come from the settings file, which is only read: a read-only file in
// a read-only folder works, and nothing beside it appears.
TEST(FadeBinary, GradientsAndPalettes) {
    TempFolder folder;
    // What the program prints, standard output first, then its messages.
    const auto Shell = [&folder](const std::string& command) {
        ShellResult result = RunShell(folder, command);
        // One expected string per row can then cover both streams; the order in which the program
        // really wrote to them is not visible.
        result.out += result.err;
        return result;
    };
    const std::string config = folder.File("config");
    const std::string settings = config + "/Kestrova/Vantrel.reg";
    std::filesystem::create_directories(config + "/Kestrova");
    // Broken is written after "Mine too" but listed before it, as the list is sorted. Its second
    // digit pair is "ZZ", which is why the message quotes '$ZZ'.
    const std::string settingsText =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\Mine "
        "too]\n\"Color0\"=\"000000\"\n\"Color1\"=\"0000FF\"\n\n"
        "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\Broken]\n"
        "\"Color0\"=\"00ZZ00\"\n\n";
    WriteFile(settings, settingsText);
    const std::string palette = folder.File("warm.gpl");
    WriteFile(palette, "GIMP Palette\r\nName: Warm\r\n#\r\n255 0 0\tRed\r\n255 255 0 Yellow\r\n");
    const std::string notPalette = folder.File("notes.txt");
    WriteFile(notPalette, "Shopping list\n");
    // The permissions are taken away only after the files are written. Without write permission on
    // the folder no file can be created, renamed or removed in it; the execute bit still lets the
    // settings be opened by path.
    std::filesystem::permissions(settings, std::filesystem::perms::owner_read);
    std::filesystem::permissions(config + "/Kestrova", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_exec);
    // XDG_CONFIG_HOME is set for this one command, so the program reads the test's settings and
    // not those of the account running it.
    const std::string run =
        "printf 'Hi' | XDG_CONFIG_HOME='" + config + "' \"$FADE\" --no-name --no-size --no-quote ";
    const std::string builtIn =
        "Rainbow\nSunset\nPastels\nOcean\nForest\nFire\nIce\nGrayscale\nCandy\nNeon\nAutumn\n"
        "Lavender\n";
    struct Case {
        std::string args;
        int status;
        std::string output;
    };
    // "Hi" has two letters, so each takes an end colour unchanged and the output shows which list
    // was used. "mine too" finds "Mine too" regardless of case, the later --colors overrides Neon,
    // and the palette has CRLF line ends, a "#" line and both a tab and a space before names.
    // Broken is listed although loading it fails with status 2.
    const Case cases[] = {
        {"--list-gradients", 0, builtIn + "Broken\nMine too\n"},
        {"--gradient 'mine too'", 0, "<FONT COLOR=#000000>H</FONT><FONT COLOR=#0000FF>i</FONT>"},
        {"--gradient grayscale", 0, "<FONT COLOR=#000000>H</FONT><FONT COLOR=#FFFFFF>i</FONT>"},
        {"--gradient Neon --colors 0000FF,00FF00", 0,
         "<FONT COLOR=#0000FF>H</FONT><FONT COLOR=#00FF00>i</FONT>"},
        {"--palette '" + palette + "'", 0,
         "<FONT COLOR=#FF0000>H</FONT><FONT COLOR=#FFFF00>i</FONT>"},
        {"--gradient Nope", 2,
         "vantrel-fade: unknown gradient 'Nope' (see 'vantrel-fade --list-gradients')\n"},
        {"--gradient Broken", 2,
         "vantrel-fade: The gradient \"Broken\" in the settings file \"" + settings +
             "\" holds a value that is not a colour: Color0 ('$ZZ' is not a valid integer "
             "value).\n"},
        {"--palette '" + notPalette + "'", 2,
         "vantrel-fade: the palette '" + notPalette +
             "' cannot be used: Line 1 of the palette is \"Shopping list\": this is not a GIMP "
             "palette, whose first line reads \"GIMP Palette\".\n"},
        {"--palette '" + folder.File("none.gpl") + "'", 2,
         "vantrel-fade: cannot read the palette '" + folder.File("none.gpl") +
             "': No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ShellResult r = Shell(run + c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.output);
    }
    EXPECT_EQ(ReadFile(settings), settingsText);
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(config + "/Kestrova")) {
        entries.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(entries, std::vector<std::string>{"Vantrel.reg"});

    // A damaged file: the built-in gradients still work and are still listed.
    std::filesystem::permissions(config + "/Kestrova", std::filesystem::perms::owner_all);
    std::filesystem::permissions(settings, std::filesystem::perms::owner_all);
    // The key line lacks its closing bracket, which is enough for the file to count as damaged.
    WriteFile(settings, "REGEDIT4\n[HKEY_CURRENT_USER\n");
    const std::string damaged = "the settings file \"" + settings + "\" is damaged (";
    ShellResult r = Shell(run + "--list-gradients");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with(builtIn + "vantrel-fade: " + damaged)) << r.out;
    r = Shell(run + "--gradient Mine");
    EXPECT_EQ(r.status, 2);
    // The name might have stood in the damaged file, so the message gives the damage where it
    // otherwise points to --list-gradients.
    EXPECT_TRUE(r.out.starts_with("vantrel-fade: unknown gradient 'Mine' (" + damaged)) << r.out;
    EXPECT_EQ(Shell(run + "--gradient Fire").status, 0);
    EXPECT_EQ(ReadFile(settings), "REGEDIT4\n[HKEY_CURRENT_USER\n");
}

// The list of gradients goes where the output goes, holds only names --gradient takes, and so
// nothing that could drive the terminal it is printed on.
TEST(FadeBinary, TheGradientListGoesToTheOutputAndOnlyUsableNames) {
    TempFolder folder;
    const std::string config = folder.File("config");
    std::filesystem::create_directories(config + "/Kestrova");
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\";
    const std::string colors = "\"Color0\"=\"000000\"\n\"Color1\"=\"0000FF\"\n\n";
    // Of these four keys one is usable. One has an escape and a bell character in its name, one a
    // carriage return, and "Above\Below" spans two levels, so "Above" is only a key on the way.
    WriteFile(config + "/Kestrova/Vantrel.reg",
              "REGEDIT4\n\n" + key + "Mine]\n" + colors + key + "Retitled\x1B]0;owned\x07]\n" +
                  colors + key + "Hidden\rMine]\n" + colors + key + "Above\\Below]\n" + colors);
    const std::string fade = "XDG_CONFIG_HOME='" + config + "' \"$FADE\" ";
    const std::string listed = RunShell(folder, fade + "--gradient Fire --list-gradients").out;
    // Lavender is the last built-in name, so this also shows that Mine is the only own gradient
    // listed. --gradient Fire beside --list-gradients does not start a fade.
    EXPECT_TRUE(listed.ends_with("Lavender\nMine\n")) << listed;
    EXPECT_EQ(RunShell(folder, fade + "--gradient Mine").status, 0);

    // -o works before or after --list-gradients, and the file then gets exactly what standard
    // output got above. An input name, even "-", is refused with status 2 and list.txt is not
    // created; an empty file field stands for that absence.
    const struct Case {
        std::string args;
        int status;
        std::string out, err;
        std::string file;  // what list.txt holds afterwards
    } cases[] = {
        {"--list-gradients -o list.txt", 0, "", "", listed},
        {"-o list.txt --list-gradients", 0, "", "", listed},
        {"--list-gradients notes.txt", 2, "",
         "vantrel-fade: --list-gradients reads no input file ('notes.txt') (see 'vantrel-fade "
         "--help')\n",
         ""},
        {"--list-gradients -o list.txt -", 2, "",
         "vantrel-fade: --list-gradients reads no input file ('-') (see 'vantrel-fade "
         "--help')\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // A list written by an earlier row would otherwise pass for this row's result.
        std::filesystem::remove(folder.File("list.txt"));
        const ShellResult r = RunShell(folder, fade + c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(std::filesystem::exists(folder.File("list.txt")), !c.file.empty());
        if (!c.file.empty()) {
            EXPECT_EQ(ReadFile(folder.File("list.txt")), c.file);
        }
    }
}

// A palette or gradient of one colour makes no fade: the text is written as --colors with that
// colour writes it, and standard error says why.
TEST(FadeBinary, AOneColourPaletteOrGradientIsToldAndWrittenAsOneColour) {
    TempFolder folder;
    const std::string config = folder.File("config");
    std::filesystem::create_directories(config + "/Kestrova");
    WriteFile(config + "/Kestrova/Vantrel.reg",
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\Lone]\n"
              "\"Color0\"=\"3366CC\"\n\n");
    WriteFile(folder.File("one.gpl"), "GIMP Palette\n204 102 51 Rust\n");
    const std::string fade = "printf 'Hi' | XDG_CONFIG_HOME='" + config + "' \"$FADE\" ";
    // same holds the --colors call whose output must match, and told the words that name the
    // source. 204 102 51 in the palette is CC 66 33 in hex. The gradient stored as "Lone" is
    // reported as "lone", the way it was typed.
    const struct Case {
        std::string args, same, told;
    } cases[] = {
        {"--palette one.gpl", "--colors CC6633", "the palette 'one.gpl'"},
        {"--gradient lone", "--colors 3366CC", "the gradient 'lone'"},
        {"--format ansi --palette one.gpl", "--format ansi --colors CC6633",
         "the palette 'one.gpl'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ShellResult r = RunShell(folder, fade + c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, RunShell(folder, fade + c.same).out);
        EXPECT_EQ(r.err, "vantrel-fade: " + c.told +
                             " has one colour only: at least two colors are needed for fade\n");
    }
}

// Standard input redirected from a file is read in place, from where the shell left it (here
// after `read` took the first line), and left at its end as a filter leaves it: the output is
// the same as for a pipe of the same bytes, in every line mode.
TEST(FadeBinary, StandardInputFromAFile) {
    TempFolder folder;
    std::string text = "first line, not faded\n";
    for (int line = 0; line < 4000; ++line) {  // several read pieces
        // Every third line ends in CRLF; the others have mixed blanks and a two-byte letter,
        // sequences that a reader working in pieces may find split.
        text += "line " + std::to_string(line) + (line % 3 == 0 ? "\r\n" : " \t  caf\xC3\xA9\n");
    }
    WriteFile(folder.File("text.txt"), text);
    const char* const modes[] = {"", "--per-line", "--per-line --skip-whitespace --format ansi",
                                 "--merge --format span"};
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        const std::string fade = "\"$FADE\" --colors FF0000,00FF00,0000FF " + std::string(mode);
        // tail -n +2 starts at the second line, the same bytes that remain once read has taken the
        // first.
        const ShellResult piped = RunShell(folder, "tail -n +2 text.txt | " + fade);
        ASSERT_EQ(piped.status, 0) << piped.err;
        // The braces make read, the program and cat share one open file and its position. cat
        // prints whatever is left, so nothing behind "after:" means the program left the position
        // at the end.
        const ShellResult redirected =
            RunShell(folder, "{ read -r first; " + fade + "; printf 'after:'; cat; } < text.txt");
        EXPECT_EQ(redirected.status, 0) << redirected.err;
        // Comparing inside EXPECT_TRUE keeps a failure from printing both long outputs.
        EXPECT_TRUE(redirected.out == piped.out + "after:") << "outputs differ";
    }
}
