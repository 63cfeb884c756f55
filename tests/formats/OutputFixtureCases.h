#pragma once
// The table of vantrel-fade runs whose outputs are kept as fixtures: every output format with
// and without merging, in every colour space, line mode and text mode, for two colour lists;
// the tag options for every format; short and long colour lists; the colour list. Each run is
// made on every input below. The recorder writes what a built vantrel-fade gives for them,
// and the fixture test checks that the code still gives exactly that.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "HexDigits.h"

namespace vantrel::test {

struct FixtureInput {
    std::string name;
    std::string text;
};

struct FixtureCase {
    std::vector<std::string> args;
    // The key in the fixture file: the arguments joined by blanks, each in double quotes
    // (with \", \\ and \t) when it holds anything but letters, digits and - , + = #.
    std::string Key() const {
        std::string key;
        for (const std::string& arg : args) {
            bool plain = !arg.empty();
            for (const char c : arg) {
                const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == ',' || c == '+' ||
                                c == '=' || c == '#';
                plain = plain && ok;
            }
            key += key.empty() ? "" : " ";
            if (plain) {
                key += arg;
                continue;
            }
            key += '"';
            for (const char c : arg) {
                if (c == '"' || c == '\\') {
                    key += '\\';
                }
                key += c == '\t' ? std::string("\\t") : std::string(1, c);
            }
            key += '"';
        }
        return key.empty() ? "(defaults)" : key;
    }
};

inline std::vector<FixtureInput> FixtureInputs() {
    std::vector<FixtureInput> inputs = {
        {"empty", ""},
        {"one-char", "x"},
        {"one-emoji", "\xF0\x9F\x98\x80"},
        {"crlf", "Hello,\r\nworld!\r\nthird line\r\n"},
        // Lone CR, lone LF, CR LF, CR CR, LF LF, LF CR, and a CR at the very end.
        {"mixed-breaks", "a\rb\nc\r\n\r\rd\n\ne\n\rf\r"},
        // A stray continuation byte, a bad second byte, a truncated sequence, a surrogate, an
        // overlong form, a byte that is never UTF-8, and a sequence cut off by the end.
        {"invalid-utf8",
         "ok\x80 \xC3( \xE2\x82 \xF0\x9F\x98x \xED\xA0\x80 \xC0\xAF \xFF end\xE2\x82"},
        // Skin tone modifier, flags (regional indicator pairs), a keycap, emoji in a row.
        {"emoji",
         "Smile \xF0\x9F\x98\x80 thumbs \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD flags "
         "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 key "
         "1\xEF\xB8\x8F\xE2\x83\xA3"
         "\xF0\x9F\x8E\x89\xF0\x9F\x8E\x88\xF0\x9F\x8E\x81\n"},
        // A family of four and a rainbow flag: zero-width joiner sequences.
        {"zwj",
         "family \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80"
         "\x8D\xF0\x9F\x91\xA6 and \xF0\x9F\x8F\xB3\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x8C\x88 ok"},
        // Combining marks, a Devanagari conjunct, Hangul, a space carrying a combining mark,
        // and a tab and CR LF for the whitespace rule.
        {"combining",
         "e\xCC\x81 a\xCC\x88\xCC\xA3 \xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7 \xED\x95\x9C\xEA\xB5"
         "\xAD \xCC\x81x\t\xC3\xA9\r\n"},
        {"html-specials", "<b>&amp; \"quoted\" 'single'\t tab</b>\n"},
        {"whitespace-only", " \t \r\n \n\r"},
    };
    // One long line of words, one colour change every few positions: long exact runs.
    std::string longLine;
    static const char* const kWords[] = {"the",  "colour", "fades", "across", "every",
                                         "line", "of",     "this",  "text",   "slowly"};
    for (int i = 0; longLine.size() < 7000; ++i) {
        longLine += kWords[(i * 7 + i / 3) % 10];
        longLine += ' ';
    }
    inputs.push_back({"long-line", longLine});
    // Many lines of ordinary text, CR LF and LF mixed, some letters accented.
    std::string lines;
    for (int i = 0; lines.size() < 6000; ++i) {
        lines += "Line " + std::to_string(i) + ": " + kWords[i % 10] + " " + kWords[(i * 3) % 10];
        lines += i % 4 == 0 ? " caf\xC3\xA9" : " <&>";
        lines += i % 3 == 0 ? "\n" : "\r\n";
    }
    inputs.push_back({"many-lines", lines});
    // One character of more than 64 KB (a letter with 35000 combining marks), between others.
    std::string longCharacter = "ab";
    for (int i = 0; i < 35000; ++i) {
        longCharacter += "\xCC\x81";
    }
    longCharacter += "cd\n";
    inputs.push_back({"long-character", longCharacter});
    return inputs;
}

inline std::vector<FixtureCase> FixtureCases() {
    const std::vector<std::string> formats = {"font", "span", "bbcode", "ansi"};
    const std::vector<std::string> spaces = {"rgb", "oklab", "hsv"};
    const std::vector<std::vector<std::string>> modes = {{}, {"--bytes"}, {"--code-points"}};
    // The defaults, and a list with a grey, black and white (no hue, no saturation) in it.
    const std::vector<std::vector<std::string>> colorLists = {
        {}, {"--colors", "FF0000,808080,00FF00,000000,0000FF,FFFFFF,123456"}};
    std::vector<FixtureCase> cases;
    const auto add = [&](std::vector<std::vector<std::string>> parts) {
        FixtureCase c;
        for (const auto& part : parts) {
            c.args.insert(c.args.end(), part.begin(), part.end());
        }
        cases.push_back(c);
    };
    for (const auto& colors : colorLists) {
        for (const std::string& format : formats) {
            for (const bool merge : {false, true}) {
                for (const std::string& space : spaces) {
                    for (const bool perLine : {false, true}) {
                        for (const bool skip : {false, true}) {
                            for (const auto& mode : modes) {
                                add({colors,
                                     {"--format", format},
                                     merge ? std::vector<std::string>{"--merge"}
                                           : std::vector<std::string>{},
                                     {"--space", space},
                                     perLine ? std::vector<std::string>{"--per-line"}
                                             : std::vector<std::string>{},
                                     skip ? std::vector<std::string>{"--skip-whitespace"}
                                          : std::vector<std::string>{},
                                     mode});
                            }
                        }
                    }
                }
            }
        }
    }
    // The colour list in every space, line mode and text mode; the format does not matter.
    for (const auto& colors : colorLists) {
        for (const std::string& space : spaces) {
            for (const bool perLine : {false, true}) {
                for (const bool skip : {false, true}) {
                    for (const auto& mode : modes) {
                        add({colors,
                             {"--list-colors", "--space", space},
                             perLine ? std::vector<std::string>{"--per-line"}
                                     : std::vector<std::string>{},
                             skip ? std::vector<std::string>{"--skip-whitespace"}
                                  : std::vector<std::string>{},
                             mode});
                    }
                }
            }
        }
    }
    for (const std::string& format : formats) {
        add({{"--list-colors", "--format", format, "--merge"}});
    }
    // The tag options for every format, merged and not.
    const std::vector<std::vector<std::string>> tagOptions = {
        {},
        {"--no-name"},
        {"--no-size"},
        {"--no-quote"},
        {"--no-name", "--no-size"},
        {"--no-name", "--no-quote"},
        {"--no-size", "--no-quote"},
        {"--no-name", "--no-size", "--no-quote"},
        {"--font", "Comic Sans MS", "--size", "+2"},
        {"--font", "a\"b<c>'&\\d", "--size", " 7x", "--no-quote"},
        {"--font", "", "--size", ""},
        {"--font", "Tab\tName", "--size", "-9"},
        {"--size", "abc"},
        {"--size", "\"4\""},
    };
    for (const std::string& format : formats) {
        for (const bool merge : {false, true}) {
            for (const auto& tags : tagOptions) {
                add({{"--format", format},
                     merge ? std::vector<std::string>{"--merge"} : std::vector<std::string>{},
                     tags});
            }
        }
    }
    // No colour, one colour, two, and more colours than most inputs have positions.
    const std::vector<std::vector<std::string>> counts = {
        {"--colors", ""},
        {"--colors", "00FF00"},
        {"--colors", "FF0000,0000FF"},
        {"--colors",
         "000000,FFFFFF,FF0000,00FF00,0000FF,FFFF00,00FFFF,FF00FF,C0C0C0,808080,"
         "800000,808000,008000,800080,008080,000080,FFFFFF,000000,FF8000,0080FF"},
    };
    for (const auto& colors : counts) {
        for (const std::string& format : formats) {
            for (const std::string& space : spaces) {
                add({colors, {"--format", format, "--space", space}});
                add({colors,
                     {"--format", format, "--space", space, "--merge", "--per-line",
                      "--skip-whitespace"}});
            }
        }
        add({colors, {"--list-colors"}});
        add({colors, {"--list-colors", "--per-line", "--skip-whitespace"}});
    }
    // The formats of colour codes, Minecraft's JSON and the template: each merged and not, on
    // its own and per line with blanks skipped, in every text mode; the palette formats' colour
    // lists.
    const std::vector<std::string> codeFormats = {"minecraft",      "minecraft-amp", "minimessage",
                                                  "minecraft-json", "irc",           "ansi256",
                                                  "ansi16",         "discord"};
    const std::vector<std::string> templateArgs = {
        "--format",         "template", "--template",     "<{HEX}|{hex}|{r},{g},{b}>{text}{{}}",
        "--template-begin", "[begin]",  "--template-end", "[end]"};
    for (const bool merge : {false, true}) {
        for (const bool perLineSkip : {false, true}) {
            for (const auto& mode : modes) {
                const std::vector<std::string> rest = {merge ? "--merge" : "",
                                                       perLineSkip ? "--per-line" : "",
                                                       perLineSkip ? "--skip-whitespace" : ""};
                std::vector<std::string> options;
                for (const std::string& arg : rest) {
                    if (!arg.empty()) {
                        options.push_back(arg);
                    }
                }
                for (const std::string& format : codeFormats) {
                    add({{"--format", format}, options, mode});
                }
                add({templateArgs, options, mode});
            }
        }
    }
    for (const char* format : {"irc", "ansi256", "ansi16", "discord"}) {
        add({{"--list-colors", "--format", format, "--space", "oklab"}});
    }
    // Without a fade (no colour, one colour): only the beginning and the end.
    for (const auto& colors : {counts[0], counts[1]}) {
        for (const std::string& format : codeFormats) {
            add({colors, {"--format", format}});
        }
        add({colors, templateArgs});
    }
    return cases;
}

// FNV-1a, 64 bits: a compact fingerprint of an output for the fixture file.
inline std::uint64_t Fingerprint(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211u;
    }
    return hash;
}

// "<length>:<16 hex digits>", one output's entry in the fixture file.
inline std::string FixtureEntry(std::string_view output) {
    std::string hex(16, '0');
    const std::uint64_t hash = Fingerprint(output);
    for (int i = 0; i < 8; ++i) {
        WriteHexPair(hex.data() + 2 * i, static_cast<std::uint8_t>(hash >> (56 - 8 * i)));
    }
    return std::to_string(output.size()) + ":" + hex;
}

}  // namespace vantrel::test
