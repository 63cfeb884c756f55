#pragma once
// --format terminal: the colours this terminal shows, from the environment as terminals and
// colour tools set it.

#include <string>

#include "OutputFormat.h"

namespace vantrel::cli {

struct TerminalEnvironment {
    std::string colorTerm;  // COLORTERM
    std::string term;       // TERM
    std::string noColor;    // NO_COLOR

    static TerminalEnvironment Current();
};

// 24-bit when COLORTERM is truecolor or 24bit, else 256 colours when TERM holds "256color",
// else 16; with NO_COLOR set and not empty, the text without colour.
OutputFormat TerminalFormat(const TerminalEnvironment& environment);
// What --help says of it: the choice and why.
std::string TerminalChoiceText(const TerminalEnvironment& environment);

}  // namespace vantrel::cli
