/*
 * Checks how command-line words become a CliOptions value, and that the texts describing the
 * options agree with each other. Several tests are tables: a row's words go through
 * ParseArguments, or a colour list through ParseColorList, and the result or the message of the
 * thrown error is compared. The help and the manual page are each read into the same kind of map,
 * so one comparison finds an option or value name that differs. Nothing here runs the built
 * program.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "CliOptions.h"
#include "TerminalFormat.h"

using namespace vantrel;
using namespace vantrel::cli;

TEST(CliOptions, Defaults) {
    const CliOptions options = ParseArguments({});
    // A ColorValue keeps red in its lowest byte, so these are red, green, blue and black.
    EXPECT_EQ(options.colors, (std::vector<ColorValue>{0x0000FF, 0x00FF00, 0xFF0000, 0}));
    EXPECT_TRUE(options.fade.includeName && options.fade.includeSize && options.fade.quote);
    EXPECT_EQ(options.fade.fontName, "Arial");
    EXPECT_EQ(options.fade.sizeText, "1");
    EXPECT_EQ(options.fade.mode, TextMode::Characters);
    EXPECT_FALSE(options.listColors);
    EXPECT_TRUE(options.inputPath.empty());
    EXPECT_TRUE(options.outputPath.empty());
}

TEST(CliOptions, ValuesAndForms) {
    // The list mixes the accepted spellings: a value after "=", as the next word, or joined to a
    // short option. "--size=" sets an empty size instead of leaving the default "1", and after
    // "--" the word "-file" is an input path although it starts with a dash. ff8000 becomes
    // 0x0080FF because red goes into the lowest byte.
    const std::vector<std::string> args = {"--colors=ff8000", "--font",     "Times New Roman",
                                           "--size=",         "-oout.html", "--no-quote",
                                           "--code-points",   "--",         "-file"};
    const CliOptions options = ParseArguments(args);
    EXPECT_EQ(options.colors, std::vector<ColorValue>{0x0080FF});
    EXPECT_EQ(options.fade.fontName, "Times New Roman");
    EXPECT_EQ(options.fade.sizeText, "");
    EXPECT_EQ(options.outputPath, "out.html");
    EXPECT_FALSE(options.fade.quote);
    EXPECT_EQ(options.fade.mode, TextMode::CodePoints);
    EXPECT_EQ(options.inputPath, "-file");
}

TEST(CliOptions, ColorLists) {
    struct Case {
        const char* list;
        std::vector<ColorValue> colors;
        const char* error;
    };
    // Each colour is read two digits at a time, and the message quotes the failing pair after a
    // "$". In "FF0000, 00FF00" the second item starts with the space, so its first pair is " 0";
    // an empty item beside a comma fails with a bare "$". A wholly empty list is accepted and
    // gives no colours.
    const Case cases[] = {
        {"", {}, nullptr},
        {"000000", {0}, nullptr},
        {"FF0000,0000FF", {0x0000FF, 0xFF0000}, nullptr},
        {"FF0000,", {}, "'$' is not a valid integer value"},
        {"FF0000,,00FF00", {}, "'$' is not a valid integer value"},
        {"FF0000, 00FF00", {}, "'$ 0' is not a valid integer value"},
        {"GG0000", {}, "'$GG' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        if (c.error == nullptr) {
            EXPECT_EQ(ParseColorList(c.list), c.colors);
            continue;
        }
        try {
            ParseColorList(c.list);
            ADD_FAILURE() << "accepted";
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

namespace {

// Each option a text names, with the name of its value ("" for none): "output" -> "FILE".
using OptionNames = std::map<std::string, std::string>;

// The options of the manual page: the .TP entries of its OPTIONS section that start with a dash,
// as ".BI \-\-colors " LIST"" or ".BI \-o " FILE" "\fR,\fP \-\-output " FILE".
OptionNames ManualPageOptions(std::istream& page) {
    // Matches the escaped "\-\-" of a long option, with its name in group 1 and the capitals of
    // its value in group 2, skipping the quote between them. For \-\-output " FILE" the groups are
    // "output" and "FILE"; with no capitals after the name, group 2 is empty.
    static const std::regex longName(R"re(\\-\\-((?:[a-z]|\\-)+)\s*"?\s*([A-Z]*))re");
    OptionNames options;
    bool inOptions = false;
    bool afterTag = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH")) {
            inOptions = line == ".SH OPTIONS";
        }
        // Only the line right after a .TP is a tag, so options mentioned within the descriptions
        // are not collected.
        if (inOptions && afterTag && (line.starts_with(".B \\-") || line.starts_with(".BI \\-"))) {
            for (auto it = std::sregex_iterator(line.begin(), line.end(), longName);
                 it != std::sregex_iterator(); ++it) {
                // The page writes a dash inside a name as "\-", so "no\-name" is turned into
                // "no-name" to match the help.
                options[std::regex_replace((*it)[1].str(), std::regex(R"(\\-)"), "-")] =
                    (*it)[2].str();
            }
        }
        // Set last, so that in the next turn it tells about the line before.
        afterTag = line == ".TP";
    }
    return options;
}

TEST(CliOptions, TheLastColourSourceGivenDecides) {
    struct Case {
        std::vector<std::string> args;
        ColorSource source;
        std::string name;
        std::vector<ColorValue> colors;
    };
    const std::vector<ColorValue> defaults = {0x0000FF, 0x00FF00, 0xFF0000, 0};
    // The parser only names a gradient or palette and does not load it, so colors keeps the last
    // --colors list or the defaults: after "--colors FF0000 --palette a.gpl" it is still red.
    const Case cases[] = {
        {{}, ColorSource::List, "", defaults},
        {{"--gradient", "Sunset"}, ColorSource::Gradient, "Sunset", defaults},
        {{"--gradient=Ocean", "--gradient", "My own"}, ColorSource::Gradient, "My own", defaults},
        {{"--colors", "FF0000", "--palette", "a.gpl"}, ColorSource::Palette, "a.gpl", {0x0000FF}},
        {{"--palette=a.gpl", "--colors", "00FF00"}, ColorSource::List, "a.gpl", {0x00FF00}},
        {{"--palette", "a.gpl", "--gradient", "Fire"}, ColorSource::Gradient, "Fire", defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CliOptions options = ParseArguments(c.args);
        EXPECT_EQ(options.colorSource, c.source);
        if (c.source != ColorSource::List) {
            EXPECT_EQ(options.colorSourceName, c.name);
        }
        EXPECT_EQ(options.colors, c.colors);
        EXPECT_FALSE(options.listGradients);
    }
    EXPECT_TRUE(ParseArguments(std::vector<std::string>{"--list-gradients"}).listGradients);
    for (const auto& [args, message] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--gradient", ""}, "the gradient name is empty"},
             {{"--palette="}, "the palette file name is empty"},
             {{"--gradient"}, "option '--gradient' needs a value (NAME)"},
             {{"--list-gradients=all"}, "option '--list-gradients' takes no value"},
         }) {
        try {
            ParseArguments(args);
            ADD_FAILURE() << "accepted " << message;
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

// The options of the help: the lines "  -o, --output FILE   ..." and "      --bytes   ...".
OptionNames HelpOptions(const std::string& help) {
    // The two spaces at the end keep the description out of the value: "--output FILE   ..." gives
    // FILE, while "--bytes   ..." leaves group 2 unmatched, which str() turns into the same ""
    // that the manual page reader stores.
    static const std::regex optionLine(R"(^  (?:-., |    )--([a-z-]+)(?: ([A-Z]+))?  )");
    OptionNames options;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, optionLine)) {
            options[match[1].str()] = match[2].str();
        }
    }
    return options;
}

}  // namespace

// The help and the manual page name the same options with the same values.
TEST(CliOptions, HelpAndManualPageNameTheSameOptions) {
    std::ifstream page(VANTREL_FADE_MANUAL_PAGE);
    ASSERT_TRUE(page) << VANTREL_FADE_MANUAL_PAGE;
    const OptionNames documented = ManualPageOptions(page);
    EXPECT_EQ(HelpOptions(HelpText()), documented);
    // Sanity of the reading itself: an option with a value, and one with a short form.
    EXPECT_EQ(documented.at("colors"), "LIST");
    EXPECT_EQ(documented.at("output"), "FILE");
    EXPECT_EQ(documented.at("no-name"), "");
}

// --format terminal: what the environment says the terminal shows.
TEST(CliOptions, TerminalFormatFollowsTheEnvironment) {
    using vantrel::OutputFormat;
    using vantrel::cli::TerminalEnvironment;
    // The three texts are COLORTERM, TERM and NO_COLOR. A NO_COLOR that is not empty wins; then
    // "truecolor" or "24bit" decides whatever TERM says, even "dumb". Another COLORTERM such as
    // "yes" is passed over, so a TERM with "256color" gives 256 colours and the remaining rows get
    // 16.
    const struct {
        TerminalEnvironment environment;
        OutputFormat format;
    } cases[] = {
        {{"truecolor", "xterm-256color", ""}, OutputFormat::Ansi},
        {{"24bit", "dumb", ""}, OutputFormat::Ansi},
        {{"", "xterm-256color", ""}, OutputFormat::Ansi256},
        {{"yes", "screen-256color", ""}, OutputFormat::Ansi256},
        {{"", "xterm", ""}, OutputFormat::Ansi16},
        {{"", "", ""}, OutputFormat::Ansi16},
        {{"truecolor", "xterm-256color", "1"}, OutputFormat::Plain},
        {{"truecolor", "xterm", ""}, OutputFormat::Ansi},  // NO_COLOR empty: ignored
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vantrel::cli::TerminalFormat(c.environment), c.format)
            << c.environment.colorTerm << " / " << c.environment.term << " / "
            << c.environment.noColor;
    }
    // The help names the choice, and a value with a control character stays on its line.
    const std::string said = vantrel::cli::TerminalChoiceText({"", "evil\x1b]0;x\a", ""});
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    EXPECT_NE(said.find("ansi16"), std::string::npos) << said;
}

TEST(CliOptions, TemplateProblemsAndEffectsNotShownAreUsageErrors) {
    using vantrel::cli::ParseArguments;
    // The second text need only occur somewhere in the message. Underline and strikethrough are
    // both asked for with discord, yet the message names strikethrough alone, the one that format
    // cannot show.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--format", "template", "--template", "{text}", "--bold"},
         "--format template cannot show --bold"},
        {{"--underline", "--strikethrough", "--format", "discord"},
         "--format discord cannot show --strikethrough"},
        {{"--format", "template"}, "needs --template"},
        {{"--format", "template", "--template", "{text}{rgb}"}, "{rgb}"},
        {{"--format", "template", "--template", "{hex}"}, "no {text}"},
    };
    for (const auto& [args, says] : refused) {
        try {
            ParseArguments(args);
            ADD_FAILURE() << "accepted: " << args.back();
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(says), std::string::npos) << error.what();
        }
    }
    const auto options =
        ParseArguments(std::vector<std::string>{"--format", "template", "--template", "{text}"});
    EXPECT_EQ(options.format.format, vantrel::OutputFormat::Template);
    const auto effects = ParseArguments(std::vector<std::string>{
        "--format", "discord", "--bold", "--underline", "--italic", "--format", "ansi"});
    EXPECT_EQ(effects.format.effects, (vantrel::TextEffects{true, true, true, false}));
}

// Every option's description starts in one column, the longest option's included.
TEST(CliOptions, HelpDescriptionsStartInOneColumn) {
    // The final " +" takes every space up to the description, so the match length is the column
    // where it starts: "  -o, --output FILE   " is 2 + 4 + 8 + 5 + 3 = 22 characters.
    static const std::regex optionLine(R"(^  (?:-., |    )--[a-z-]+(?: [A-Z]+)? +)");
    std::set<std::size_t> columns;
    std::istringstream lines(HelpText());
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, optionLine)) {
            columns.insert(static_cast<std::size_t>(match.length(0)));
        }
    }
    // One entry means one shared column; a help text with no option lines would leave the set
    // empty and fail too.
    EXPECT_EQ(columns.size(), 1u) << HelpText();
}

// BBCode writes only colours unless its own font and size are asked for; the opening tag's
// name and size never reach it.
TEST(CliOptions, BbcodeWrappersOnlyWhenAsked) {
    const CliOptions plain = ParseArguments(std::vector<std::string>{"--format", "bbcode"});
    EXPECT_EQ(plain.fade.bbcodeFont, "");
    EXPECT_EQ(plain.fade.bbcodeSize, "");
    // --size 7 changes the opening tag's size and leaves the BBCode size at 150, so the two
    // settings stay apart.
    const CliOptions asked = ParseArguments(std::vector<std::string>{
        "--format=bbcode", "--bbcode-font", "Comic Sans MS", "--bbcode-size=150", "--size", "7"});
    EXPECT_EQ(asked.fade.bbcodeFont, "Comic Sans MS");
    EXPECT_EQ(asked.fade.bbcodeSize, "150");
    EXPECT_EQ(asked.fade.sizeText, "7");
}
