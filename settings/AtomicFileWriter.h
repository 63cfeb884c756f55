#pragma once
// Replaces a file so that a crash or power cut leaves either the old or the new contents, never
// a mix: a temporary file beside it is written, flushed to disk, renamed over the target, and the
// folder is flushed so the rename itself is durable.

#include <filesystem>
#include <string_view>

#include "settings/FileOperations.h"

namespace vantrel {

// Throws SettingsError saying which step failed and why; the target is then untouched and the
// temporary file removed.
void WriteFileAtomically(FileOperations& files, const std::filesystem::path& target,
                         std::string_view contents);

// Removes the temporary files that writers killed part-way left beside the target: names made
// as above whose process no longer runs. Best effort; whatever cannot be removed stays.
void RemoveAbandonedTemporaries(FileOperations& files, const std::filesystem::path& target);

}  // namespace vantrel
