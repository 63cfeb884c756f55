#pragma once
// vantrel-fade's run for the output formats, colour spaces and line modes other than the
// classic FONT-tag HTML (which FadeCommand writes through the tuned FadeStream).

#include "CliOptions.h"
#include "InputSource.h"
#include "OutputTarget.h"

namespace vantrel::cli {

// Writes the fade (or with --list-colors the colour list) to `target`. A regular file is read
// in pieces: first counted (the whole text, or per line by a second reader running ahead of
// the fade by one line), then faded, so memory stays bounded even for one huge line.
// Throws IoError.
void FadeFormatted(const CliOptions& options, InputSource& input, OutputTarget& target);

}  // namespace vantrel::cli
