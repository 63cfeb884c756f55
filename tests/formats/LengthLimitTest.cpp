// vantrel-fade --max-length, run in-process: for every format and a table of texts and limits,
// the output fits, reads back as the text, fades from the first colour to the last, larger
// limits never give fewer runs, and a limit below the shortest output is refused with that
// length. Also how output lengths are counted in each unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "FadeCommand.h"
#include "OutputLength.h"
#include "TempFolder.h"

namespace {

struct LimitOutcome {
    int status;
    std::string out;
    std::string err;
};

LimitOutcome RunLimited(std::vector<std::string> args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = vantrel::cli::RunFadeCommand(args, in, out, err);
    return {status, out.str(), err.str()};
}

// A length counted apart from the program's own counter: the texts here are valid UTF-8.
std::int64_t LengthIn(const std::string& unit, const std::string& bytes) {
    std::int64_t length = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (unit == "bytes" || (byte & 0xC0) != 0x80) {
            ++length;
        }
        if (unit == "utf16" && byte >= 0xF0) {
            ++length;  // a four-byte sequence is a surrogate pair
        }
    }
    return length;
}

// The text of an output without its codes and markup: the same strip on the output without a
// limit gives what the fitted output must read back as.
std::string Stripped(const std::string& format, const std::string& output) {
    static const std::vector<std::pair<std::string, std::regex>> codes = {
        {"font", std::regex("<[^>]*>")},
        {"span", std::regex("<[^>]*>")},
        {"bbcode", std::regex("\\[/?(color|b|i|u|s)(=#[0-9A-F]{6})?\\]")},
        {"ansi", std::regex("\x1b\\[[0-9;]*m")},
        {"ansi256", std::regex("\x1b\\[[0-9;]*m")},
        {"ansi16", std::regex("\x1b\\[[0-9;]*m")},
        {"discord", std::regex("\x1b\\[[0-9;]*m")},
        {"minecraft", std::regex("\xC2\xA7x(\xC2\xA7[0-9a-f]){6}|\xC2\xA7[k-or]")},
        {"minecraft-amp", std::regex("&#[0-9A-Fa-f]{6}|&[k-or]")},
        {"minimessage", std::regex("<(#[0-9a-f]{6}|/?[a-z]+)>")},
        {"irc", std::regex("\x03[0-9]{2}(,[0-9]{2})?|[\x02\x1d\x1f\x1e\x0f]")},
        {"template", std::regex("\\[[0-9a-f]{6}\\]")},
    };
    if (format == "minecraft-json") {
        // The texts of the components, in order.
        static const std::regex text("\"text\":\"((?:[^\"\\\\]|\\\\.)*)\"");
        std::string joined;
        for (auto it = std::sregex_iterator(output.begin(), output.end(), text);
             it != std::sregex_iterator(); ++it) {
            joined += (*it)[1].str();
        }
        return joined;
    }
    for (const auto& [name, pattern] : codes) {
        if (name == format) {
            return std::regex_replace(output, pattern, "");
        }
    }
    ADD_FAILURE() << "no strip for " << format;
    return output;
}

// The colours listed, coloured positions only.
std::vector<std::string> Listed(const std::string& list) {
    std::vector<std::string> colors;
    std::istringstream words(list);
    for (std::string word; words >> word;) {
        if (word != "-") {
            colors.push_back(word);
        }
    }
    return colors;
}

std::int64_t NumberAfter(const std::string& text, const std::string& before) {
    const std::size_t at = text.find(before);
    if (at == std::string::npos) {
        return -1;
    }
    std::string digits;
    for (std::size_t i = at + before.size(); i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits += text[i];
        } else if (text[i] != ',') {
            break;
        }
    }
    return digits.empty() ? -1 : std::stoll(digits);
}

TEST(LengthLimit, EveryFormatFitsReadsBackAndFades) {
    const std::vector<std::string> formats = {
        "font",          "span",        "bbcode",         "ansi", "ansi256", "ansi16",  "minecraft",
        "minecraft-amp", "minimessage", "minecraft-json", "irc",  "discord", "template"};
    struct Text {
        std::string name;
        std::string text;
        std::vector<std::string> options;
        std::string unit;
    };
    const Text texts[] = {
        {"one character", "x", {}, "code-points"},
        {"a line", "Hello world, fitted where it goes", {}, "code-points"},
        {"emoji", "Smile \xF0\x9F\x98\x80 thumbs \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD ok", {}, "utf16"},
        {"CR LF lines", "first line\r\nsecond line\r\nthird\r\n", {}, "bytes"},
        {"per line", "first line\nsecond line here\nthird\n", {"--per-line"}, "code-points"},
        {"skipping blanks", "spaced out words\tand tabs\n", {"--skip-whitespace"}, "utf16"},
    };
    for (const std::string& format : formats) {
        for (const Text& text : texts) {
            SCOPED_TRACE(format + ", " + text.name);
            std::vector<std::string> args = {
                "--format", format, "--colors", "FF0000,00FF00,0000FF", "--length-unit", text.unit};
            if (format == "template") {
                args.insert(args.end(), {"--template", "[{hex}]{text}"});
            }
            args.insert(args.end(), text.options.begin(), text.options.end());
            auto limited = [&](std::int64_t limit, bool list) {
                std::vector<std::string> all = args;
                all.insert(all.end(), {"--max-length", std::to_string(limit)});
                if (list) {
                    all.push_back("--list-colors");
                }
                return RunLimited(all, text.text);
            };
            std::vector<std::string> unlimitedArgs(args.begin(), args.end());
            unlimitedArgs.erase(unlimitedArgs.begin() + 4, unlimitedArgs.begin() + 6);
            const LimitOutcome whole = RunLimited(unlimitedArgs, text.text);
            ASSERT_EQ(whole.status, 0) << whole.err;
            unlimitedArgs.push_back("--list-colors");
            const std::vector<std::string> wholeColors =
                Listed(RunLimited(unlimitedArgs, text.text).out);
            const std::int64_t length = LengthIn(text.unit, whole.out);

            // The shortest possible output, from the refusal of a limit of 1.
            const LimitOutcome refused = limited(1, false);
            ASSERT_EQ(refused.status, 2);
            EXPECT_TRUE(refused.out.empty());
            const std::int64_t shortest = NumberAfter(refused.err, "cannot be shorter than ");
            ASSERT_GT(shortest, 0) << refused.err;

            std::int64_t lastRuns = 0;
            for (const std::int64_t limit :
                 {shortest - 1, shortest, (shortest + length) / 2, length - 1, length}) {
                SCOPED_TRACE("limit " + std::to_string(limit));
                const LimitOutcome fitted = limited(limit, false);
                if (limit < shortest) {
                    EXPECT_EQ(fitted.status, 2);
                    EXPECT_TRUE(fitted.out.empty());
                    EXPECT_EQ(NumberAfter(fitted.err, "cannot be shorter than "), shortest);
                    continue;
                }
                ASSERT_EQ(fitted.status, 0) << fitted.err;
                EXPECT_LE(LengthIn(text.unit, fitted.out), limit);
                EXPECT_EQ(Stripped(format, fitted.out), Stripped(format, whole.out));
                if (limit >= length) {
                    EXPECT_EQ(fitted.out, whole.out);  // it fits as it is
                    EXPECT_TRUE(fitted.err.empty()) << fitted.err;
                    continue;
                }
                const std::int64_t runs =
                    NumberAfter(fitted.err.substr(fitted.err.rfind(": ") + 1), " ");
                EXPECT_GE(runs, std::max<std::int64_t>(lastRuns, 1)) << fitted.err;
                EXPECT_EQ(NumberAfter(fitted.err, "fitted "), length) << fitted.err;
                lastRuns = runs;
                // The colours the fitted output shows, from the first to the last.
                const std::vector<std::string> colors = Listed(limited(limit, true).out);
                ASSERT_EQ(colors.size(), wholeColors.size());
                if (runs >= 2 && !colors.empty()) {
                    EXPECT_EQ(colors.front(), wholeColors.front());
                    EXPECT_EQ(colors.back(), wholeColors.back());
                }
            }
        }
    }
}

TEST(LengthLimit, UnitsCountEachByteThatIsNoCharacterOnce) {
    struct Case {
        std::string bytes;
        std::int64_t codePoints;
        std::int64_t utf16;
    };
    const Case cases[] = {
        {"abc", 3, 3},
        {"caf\xC3\xA9", 4, 4},
        {"\xE2\x86\x92", 1, 1},
        {"\xF0\x9F\x98\x80", 1, 2},
        {"\x80", 1, 1},          // a stray continuation byte
        {"\xC3(", 2, 2},         // a lead byte without its continuation
        {"\xE2\x82", 2, 2},      // cut off by the end
        {"\xED\xA0\x80", 3, 3},  // a surrogate
        {"\xC0\xAF\xFF", 3, 3},  // an overlong form, a byte never in UTF-8
        {"\xF0\x9F\x98x\xF0\x9F\x98\x80", 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Whole, and a byte at a time (pieces may cut a character).
        for (const bool bytewise : {false, true}) {
            vantrel::OutputLength length;
            if (bytewise) {
                for (const char byte : c.bytes) {
                    length.Feed(std::string_view(&byte, 1));
                }
            } else {
                length.Feed(c.bytes);
            }
            EXPECT_EQ(length.In(vantrel::LengthUnit::Bytes),
                      static_cast<std::int64_t>(c.bytes.size()));
            EXPECT_EQ(length.In(vantrel::LengthUnit::CodePoints), c.codePoints);
            EXPECT_EQ(length.In(vantrel::LengthUnit::Utf16), c.utf16);
        }
    }
}

TEST(LengthLimit, OptionValues) {
    struct Case {
        std::vector<std::string> args;
        std::string errorPart;
    };
    const Case cases[] = {
        {{"--max-length", "0"}, "--max-length needs a whole number from 1 on, not '0'"},
        {{"--max-length", "-5"}, "not '-5'"},
        {{"--max-length", "12x"}, "not '12x'"},
        {{"--max-length", "99999999999999999999"}, "whole number"},
        {{"--max-length", "10", "--length-unit", "chars"},
         "unknown length unit 'chars' (code-points, bytes or utf16)"},
        {{"--length-unit", "bytes"}, "--length-unit needs --max-length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const LimitOutcome outcome = RunLimited(c.args, "ab");
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.err.find(c.errorPart), std::string::npos) << outcome.err;
        EXPECT_TRUE(outcome.out.empty());
    }
}

// A file is measured by reading it again for each measure: the same fit as from standard input.
// A limit that cannot be met leaves no -o file.
TEST(LengthLimit, FilesFitAsStandardInputAndRefusalsWriteNoFile) {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "Line " + std::to_string(i) + (i % 3 ? " caf\xC3\xA9\r\n" : " \xF0\x9F\x98\x80\n");
    }
    vantrel::test::TempFolder folder;
    const std::string path = folder.File("in.txt");
    vantrel::test::WriteFile(path, text);
    for (const std::vector<std::string>& variant :
         std::vector<std::vector<std::string>>{{"--format", "minecraft"},
                                               {"--format", "irc", "--per-line"},
                                               {"--format", "span", "--skip-whitespace"}}) {
        SCOPED_TRACE(variant[1]);
        std::vector<std::string> args = variant;
        args.insert(args.end(), {"--length-unit", "utf16", "--max-length", "1"});
        // A little more than the shortest output: some runs, not all.
        const std::int64_t shortest =
            NumberAfter(RunLimited(args, text).err, "cannot be shorter than ");
        ASSERT_GT(shortest, 0);
        args.back() = std::to_string(shortest + 40);
        const LimitOutcome piped = RunLimited(args, text);
        ASSERT_EQ(piped.status, 0) << piped.err;
        EXPECT_NE(piped.err.find("fitted "), std::string::npos);
        args.push_back(path);
        const LimitOutcome fromFile = RunLimited(args, "");
        EXPECT_EQ(fromFile.out, piped.out);
        EXPECT_EQ(fromFile.err, piped.err);
    }
    const std::string output = folder.File("out.txt");
    const LimitOutcome refused =
        RunLimited({"--format", "minecraft", "--max-length", "10", "-o", output, path}, "");
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.out.empty());
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(folder.EntryCount(), 1u);  // the input alone: no temporary file left
}

TEST(LengthLimit, NoticeSaysWhatWasFitted) {
    std::string text;
    for (int i = 0; i < 120; ++i) {
        text += "word ";
    }
    const LimitOutcome outcome = RunLimited({"--format", "minecraft", "--max-length", "700"}, text);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // 600 characters, each after a code of 14, thousands grouped.
    const std::regex notice(
        "vantrel-fade: fitted 9,000 \xE2\x86\x92 (6[2-9][0-9]|700) code points: [0-9]+ colour "
        "runs\n");
    EXPECT_TRUE(std::regex_match(outcome.err, notice)) << outcome.err;
}

}  // namespace
