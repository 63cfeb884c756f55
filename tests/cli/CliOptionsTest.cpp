#include <gtest/gtest.h>

#include "CliOptions.h"

using namespace vantrel;
using namespace vantrel::cli;

TEST(CliOptions, Defaults) {
    const CliOptions options = ParseArguments({});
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

TEST(CliOptions, RejectsBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--font"}, "option '--font' needs a value (NAME)"},
        {{"-o"}, "option '-o' needs a value (FILE)"},
        {{"--no-name=yes"}, "option '--no-name' takes no value"},
        {{"a.txt", "b.txt"}, "more than one input file given ('a.txt', 'b.txt')"},
        {{"--colors", "FF0000,ZZ0000"},
         "invalid colour in --colors: '$ZZ' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            ParseArguments(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(CliOptions, TheLastColourSourceGivenDecides) {
    struct Case {
        std::vector<std::string> args;
        ColorSource source;
        std::string name;
        std::vector<ColorValue> colors;
    };
    const std::vector<ColorValue> defaults = {0x0000FF, 0x00FF00, 0xFF0000, 0};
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

TEST(CliOptions, HelpListsEveryOption) {
    const std::string help = HelpText();
    for (const OptionSpec& option : OptionTable()) {
        EXPECT_NE(help.find("--" + std::string(option.longName)), std::string::npos)
            << option.longName;
    }
}
