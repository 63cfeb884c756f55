#pragma once
// vantrel-fade's run: the fade of the input, in the format, colour space and line mode asked
// for (or the colour list), written to the target.

#include <string>

#include "CliOptions.h"
#include "FadeDriver.h"
#include "InputSource.h"
#include "OutputTarget.h"

namespace vantrel::cli {

// Writes the fade (or with --list-colors the colour list) to `target`. A regular file is read
// in pieces: first counted (the whole text, or per line by a second reader running ahead of
// the fade by one line), then faded, so memory stays bounded even for one huge line.
// With --max-length the output is fitted first (LengthFit.h): the notice of what was fitted is
// returned (empty when the output fits as it is), and a limit that cannot be met throws
// LengthLimitError before anything is written. Throws IoError.
std::string FadeFormatted(const CliOptions& options, InputSource& input, OutputTarget& target);
// The same for a text of any kind (the plain text of coloured input, in memory).
std::string FadeTextFormatted(const CliOptions& options, FadeText& text, OutputTarget& target);

}  // namespace vantrel::cli
