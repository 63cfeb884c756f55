#pragma once
// The colours of --gradient and --palette, and the list of --list-gradients. The user's own
// gradients are read from the settings file without changing it: no lock file, no save, and a
// read-only file is fine.

#include <filesystem>
#include <string>

#include "CliOptions.h"

namespace vantrel::cli {

// Sets options.colors from the gradient or palette the options name (nothing to do for
// --colors). Throws UsageError naming the problem: an unknown gradient, a palette file that
// cannot be read or is no palette. Returns a warning for standard error when the gradient or
// palette has fewer than two colours, which make no fade; empty otherwise.
std::string ResolveColorSource(CliOptions& options, const std::filesystem::path& settingsFile);

struct GradientList {
    std::string text;     // one name a line: the built-in gradients, then the user's own
    std::string warning;  // why the user's own are missing, when the settings could not be read
};
GradientList ListGradients(const std::filesystem::path& settingsFile);

}  // namespace vantrel::cli
