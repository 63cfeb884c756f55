#pragma once
// vantrel-fade as a function of its arguments and streams, so tests can run it in-process.

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace vantrel::cli {

// Exit status: 0 success, 1 input or output failure, 2 bad arguments or colour texts.
// On failure one line goes to `err` and nothing to `out`. `standardInputFd` is the descriptor
// behind `in`, when there is one: a regular file there is then read in place.
int RunFadeCommand(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, int standardInputFd = -1);

}  // namespace vantrel::cli
