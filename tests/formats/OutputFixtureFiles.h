#pragma once
// The output fixtures as files of real bytes: one file per run of OutputFixtureCases.h, named
// after its arguments, holding the run's output for every input. A short output is kept whole;
// a long one by its length, its fingerprint and its first bytes. Each output is a section:
//
//   == <input name> <length>\n<length bytes>\n
//   == <input name> <length> fnv1a <16 hex digits> first <n>\n<n bytes>\n
//
// after one line "# vantrel-fade <key>". The bytes are the output as it is (escape sequences,
// invalid UTF-8 and all), so a viewer shows the elements as they were written.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "OutputFixtureCases.h"

namespace vantrel::test {

// Outputs longer than this are kept as a fingerprint and a prefix of kKeptPrefix bytes.
inline constexpr std::size_t kWholeOutputLimit = 4096;
inline constexpr std::size_t kKeptPrefix = 1024;

struct ExpectedOutput {
    std::size_t length = 0;
    std::optional<std::string> fingerprint;  // 16 hex digits, for a long output
    std::string bytes;                       // the whole output, or its first bytes
};

struct FixtureFile {
    std::string key;
    std::map<std::string, ExpectedOutput> outputs;  // by input name
};

inline std::string HexFingerprint(std::string_view output) {
    const std::string entry = FixtureEntry(output);
    return entry.substr(entry.find(':') + 1);
}

// The file name of a run: its arguments in letters, digits and dashes, and a fingerprint of
// the whole key, as two runs may differ only in punctuation.
inline std::string FixtureFileName(const std::string& key) {
    std::string slug;
    for (const char c : key) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (keep) {
            slug += c;
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    while (!slug.empty() && slug.back() == '-') {
        slug.pop_back();
    }
    slug.resize(std::min<std::size_t>(slug.size(), 90));
    return slug + "." + HexFingerprint(key).substr(0, 8) + ".out";
}

inline ExpectedOutput ExpectationOf(std::string_view output) {
    ExpectedOutput expected;
    expected.length = output.size();
    if (output.size() <= kWholeOutputLimit) {
        expected.bytes = std::string(output);
    } else {
        expected.fingerprint = HexFingerprint(output);
        expected.bytes = std::string(output.substr(0, kKeptPrefix));
    }
    return expected;
}

inline std::string FixtureFileText(const FixtureFile& file,
                                   const std::vector<FixtureInput>& inputOrder) {
    std::string text = "# vantrel-fade " + file.key + "\n";
    for (const FixtureInput& input : inputOrder) {
        const auto found = file.outputs.find(input.name);
        if (found == file.outputs.end()) {
            continue;
        }
        const ExpectedOutput& expected = found->second;
        text += "== " + input.name + " " + std::to_string(expected.length);
        if (expected.fingerprint) {
            text += " fnv1a " + *expected.fingerprint + " first " +
                    std::to_string(expected.bytes.size());
        }
        text += "\n" + expected.bytes + "\n";
    }
    return text;
}

// Reads a fixture file; nullopt with `problem` set when it is not one.
inline std::optional<FixtureFile> ParseFixtureFile(const std::string& text, std::string& problem) {
    FixtureFile file;
    std::size_t at = 0;
    const auto line = [&]() -> std::optional<std::string> {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            return std::nullopt;
        }
        std::string result = text.substr(at, end - at);
        at = end + 1;
        return result;
    };
    const std::optional<std::string> first = line();
    constexpr std::string_view kLead = "# vantrel-fade ";
    if (!first || !first->starts_with(kLead)) {
        problem = "no '# vantrel-fade' line at the start";
        return std::nullopt;
    }
    file.key = first->substr(kLead.size());
    while (at < text.size()) {
        const std::optional<std::string> header = line();
        std::istringstream words(header.value_or(""));
        std::string mark, name, word;
        ExpectedOutput expected;
        std::size_t kept = 0;
        if (!(words >> mark >> name >> expected.length) || mark != "==") {
            problem = "a section header is damaged near byte " + std::to_string(at);
            return std::nullopt;
        }
        kept = expected.length;
        if (words >> word) {
            std::string fingerprint, firstWord;
            if (word != "fnv1a" || !(words >> fingerprint >> firstWord >> kept) ||
                firstWord != "first") {
                problem = "a long output's header is damaged: " + *header;
                return std::nullopt;
            }
            expected.fingerprint = fingerprint;
        }
        if (at + kept + 1 > text.size() || text[at + kept] != '\n') {
            problem = "the output of '" + name + "' is not " + std::to_string(kept) + " bytes";
            return std::nullopt;
        }
        expected.bytes = text.substr(at, kept);
        at += kept + 1;
        file.outputs[name] = std::move(expected);
    }
    return file;
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Bytes shown on one line: printable ASCII as it is, everything else as \xHH (and \n, \r, \t,
// \e for the usual ones).
inline std::string Visible(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte == 0x1B) {
            shown += "\\e";
        } else if (byte == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7F) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

// Empty when `actual` is the output `expected` describes; otherwise where and how they first
// differ: the offset, then the bytes around it on both sides.
inline std::string FirstDifference(const ExpectedOutput& expected, std::string_view actual) {
    constexpr std::size_t kAround = 40;
    const std::string_view kept = expected.bytes;
    const std::size_t common = std::min(kept.size(), actual.size());
    std::size_t at = 0;
    while (at < common && kept[at] == actual[at]) {
        ++at;
    }
    const bool prefixDiffers = at < kept.size();
    if (!prefixDiffers && actual.size() == expected.length &&
        (!expected.fingerprint || *expected.fingerprint == HexFingerprint(actual))) {
        return {};
    }
    std::ostringstream text;
    text << "expected " << expected.length << " bytes, got " << actual.size() << "; ";
    if (!prefixDiffers && expected.fingerprint && actual.size() > kept.size()) {
        text << "the first " << kept.size()
             << " bytes agree, the rest differs (only its fingerprint is kept: record the "
                "outputs to a folder with record_output_fixtures to compare them whole)";
        return text.str();
    }
    const std::size_t from = at > kAround ? at - kAround : 0;
    text << "first difference at byte " << at
         << "\n  expected: " << Visible(kept.substr(from, at - from)) << " | "
         << Visible(kept.substr(at, std::min(kAround, kept.size() - std::min(at, kept.size()))))
         << "\n  actual:   " << Visible(actual.substr(from, at - from)) << " | "
         << Visible(actual.substr(std::min(at, actual.size()),
                                  std::min(kAround, actual.size() - std::min(at, actual.size()))));
    return text.str();
}

}  // namespace vantrel::test
