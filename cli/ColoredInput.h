#pragma once
// vantrel-fade's run on coloured input (--from): the input is read whole, its codes read
// into plain text and colours, and then converted (the colours kept, written in the output
// format), recoloured (the plain text faded with the colours given) or lifted (the colour
// list behind the read colours printed). Input in which auto finds no code is faded as
// plain text is.

#include <string>

#include "CliOptions.h"
#include "InputSource.h"
#include "OutputTarget.h"

namespace vantrel::cli {

// Writes the result to `target`. Returns a problem with the input for standard error (exit
// status 1), empty on success; `notice` says what --max-length fitted, if anything. Throws
// IoError, and LengthLimitError for a limit the recoloured text cannot meet or a conversion,
// which keeps every colour and so has nothing to fit with.
std::string RunColoredInput(const CliOptions& options, InputSource& input, OutputTarget& target,
                            std::string& notice);

}  // namespace vantrel::cli
