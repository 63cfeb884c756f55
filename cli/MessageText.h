#pragma once

#include <string>
#include <string_view>

namespace vantrel::cli {

// A message for standard error that stays on one line and cannot drive the terminal: control
// bytes from arguments or file names (line breaks, escape sequences, ...) are shown as \n, \t,
// \r or \xHH. Everything else, UTF-8 included, is kept as it is.
std::string OneLineText(std::string_view text);

}  // namespace vantrel::cli
