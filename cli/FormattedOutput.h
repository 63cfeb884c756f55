#pragma once
// vantrel-fade's run: the fade of the input, in the format, colour space and line mode asked
// for (or the colour list), written to the target.

#include "CliOptions.h"
#include "FadeDriver.h"
#include "InputSource.h"
#include "OutputTarget.h"

namespace vantrel::cli {

// Writes the fade (or with --list-colors the colour list) to `target`. A regular file is read
// in pieces: first counted (the whole text, or per line by a second reader running ahead of
// the fade by one line), then faded, so memory stays bounded even for one huge line.
// Throws IoError.
void FadeFormatted(const CliOptions& options, InputSource& input, OutputTarget& target);
// The same for a text of any kind (the plain text of coloured input, in memory).
void FadeTextFormatted(const CliOptions& options, FadeText& text, OutputTarget& target);

}  // namespace vantrel::cli
