// vantrel-fade's command line from arbitrary bytes (arguments separated by NUL bytes). The
// parser must read it or refuse it with one line for standard error; the colour list must be the
// texts between the commas, each as HexToColor reads it. A command line the parser accepts is
// also run in-process on a short text when it names no file, gradient or palette (files are
// never touched here): it ends with 0, 1 or 2, and on a failure writes one line to standard
// error and nothing else.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CliOptions.h"
#include "ColorValue.h"
#include "FadeCommand.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

bool IsOneLine(std::string_view text) {
    return !text.empty() && text.find('\n') == std::string_view::npos;
}

void CheckColorList(std::string_view list) {
    std::vector<vantrel::ColorValue> expected;
    std::string expectedError;
    if (!list.empty()) {
        std::string_view rest = list;
        for (;;) {
            const auto comma = rest.find(',');
            try {
                expected.push_back(vantrel::HexToColor(rest.substr(0, comma)));
            } catch (const vantrel::ConversionError& e) {
                expectedError = e.what();
                break;
            }
            if (comma == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(comma + 1);
        }
    }
    try {
        const auto colors = vantrel::cli::ParseColorList(list);
        if (!expectedError.empty()) {
            Fail("colour list accepted despite: " + expectedError);
        }
        if (colors != expected) {
            Fail("colour list read differently from its comma-separated texts");
        }
    } catch (const vantrel::ConversionError& e) {
        if (e.what() != expectedError) {
            Fail(std::string("colour list refused with '") + e.what() + "' instead of '" +
                 expectedError + "'");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckColorList(input.substr(0, input.find('\0')));

    std::vector<std::string> arguments;
    std::string_view rest = input;
    while (!rest.empty()) {
        const auto cut = rest.find('\0');
        arguments.emplace_back(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }

    vantrel::cli::CliOptions options;
    try {
        options = vantrel::cli::ParseArguments(arguments);
    } catch (const vantrel::cli::UsageError& e) {
        if (!IsOneLine(e.what())) {
            Fail(std::string("usage error is not one line: ") + e.what());
        }
        return 0;
    }
    if (!(options.inputPath.empty() || options.inputPath == "-") || !options.outputPath.empty() ||
        options.colorSource != vantrel::cli::ColorSource::List || options.listGradients) {
        return 0;  // a palette file or the settings file would be read
    }
    std::istringstream in("ab\r\nc\xC3\xA9");
    std::ostringstream out;
    std::ostringstream err;
    const int status = vantrel::cli::RunFadeCommand(arguments, in, out, err);
    if (status != 0 && status != 1 && status != 2) {
        Fail("exit status " + std::to_string(status));
    }
    if (status != 0) {
        const std::string line = err.str();
        if (!out.str().empty() || line.empty() || line.find('\n') != line.size() - 1) {
            Fail("a failure wrote to standard output or not one line to standard error: " + line);
        }
    }
    return 0;
}
