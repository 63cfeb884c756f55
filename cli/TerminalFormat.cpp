/*
 * Picks a colour depth from three environment variables: Current copies them into a struct, and
 * both the choice and the text that explains it work from that struct alone.
 */
#include "TerminalFormat.h"

#include <cstdlib>

#include "MessageText.h"

namespace vantrel::cli {

namespace {
std::string Variable(const char* name) {
    // getenv gives null for a name that is not set, and a std::string must not be built from null;
    // unset and empty therefore look the same from here on.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}
}  // namespace

TerminalEnvironment TerminalEnvironment::Current() {
    TerminalEnvironment environment;
    environment.colorTerm = Variable("COLORTERM");
    environment.term = Variable("TERM");
    environment.noColor = Variable("NO_COLOR");
    return environment;
}

OutputFormat TerminalFormat(const TerminalEnvironment& environment) {
    // Tested first, so NO_COLOR=1 wins even beside COLORTERM=truecolor.
    if (!environment.noColor.empty()) {
        return OutputFormat::Plain;
    }
    if (environment.colorTerm == "truecolor" || environment.colorTerm == "24bit") {
        return OutputFormat::Ansi;
    }
    // Matches anywhere in the value, as in xterm-256color.
    if (environment.term.find("256color") != std::string::npos) {
        return OutputFormat::Ansi256;
    }
    return OutputFormat::Ansi16;
}

std::string TerminalChoiceText(const TerminalEnvironment& environment) {
    // The values are the environment's: shown without control characters.
    switch (TerminalFormat(environment)) {
        case OutputFormat::Plain:
            return "no colour (NO_COLOR is set)";
        case OutputFormat::Ansi:
            return "ansi, 24-bit (COLORTERM=" + OneLineText(environment.colorTerm) + ")";
        case OutputFormat::Ansi256:
            return "ansi256 (TERM=" + OneLineText(environment.term) + ")";
        default:
            return "ansi16 (TERM=" + OneLineText(environment.term) +
                   ", COLORTERM=" + OneLineText(environment.colorTerm) + ")";
    }
}

}  // namespace vantrel::cli
