#pragma once
// The temporary files that all-or-nothing writes leave beside their target while they run:
// named "<target>.tmp-<pid>-<n>", so a later run can tell which process made one and clear those
// whose process no longer runs, and removed on the way out when a signal ends the process. For a
// target whose name leaves no room for the rest, the name's start stands in for it.

#include <filesystem>

#include "fileio/FileOperations.h"

namespace vantrel {

// Creates a fresh temporary file beside the target (never opens one that exists), writable, with
// the usual permissions of a new file, and remembered for the signal handler from before it
// exists (`ticket`, see RememberTemporary). Returns its descriptor, or -1 with errno; `temporary`
// is the name tried last.
int CreateTemporaryBeside(FileOperations& files, const std::filesystem::path& target,
                          std::filesystem::path& temporary, int& ticket);

// Removes the temporary files that writers killed part-way left beside the target: names made
// as above whose process no longer runs. Best effort; whatever cannot be removed stays.
void RemoveAbandonedTemporaries(FileOperations& files, const std::filesystem::path& target);

// From now on SIGINT, SIGTERM, SIGHUP and SIGQUIT first remove the temporary files this process
// is writing, then end it as they would have. A signal that is ignored stays ignored.
void RemoveTemporariesOnSignals();

// The temporary files a signal removes: Remember before anything is written to the file,
// Forget once it is renamed or removed. Remember returns a ticket for Forget, -1 when the name
// cannot be kept (too long, or too many at once): a later run then clears the file.
int RememberTemporary(const std::filesystem::path& temporary);
void ForgetTemporary(int ticket);

}  // namespace vantrel
