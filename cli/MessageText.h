#pragma once

#include <string>
#include <string_view>

namespace vantrel::cli {

// A message for standard error that stays on one line and cannot drive the terminal: control
// characters from arguments or file names (line breaks, escape sequences, C0 and C1 controls
// alike) are shown as \n, \t, \r or \xHH per byte, and so is every byte that is not part of
// valid UTF-8. Everything else, UTF-8 included, is kept as it is.
std::string OneLineText(std::string_view text);

}  // namespace vantrel::cli
