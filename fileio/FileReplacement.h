#pragma once
// Replaces a regular file so that a crash or power cut leaves either the old or the new contents,
// never a mix: a temporary file beside it is written, flushed to disk, renamed over the target,
// and the folder is flushed so the rename itself is durable. Until then the temporary file is
// all there is of the new contents; a failure or a destroyed replacement removes it.

#include <filesystem>
#include <string_view>

#include "fileio/FileOperations.h"
#include "fileio/WriteTarget.h"

namespace vantrel {

class FileReplacement {
  public:
    // `target` must be a NewFile or a RegularFile (see FindWriteTarget); an existing file's
    // permissions carry over to the new one. Throws FileError.
    FileReplacement(FileOperations& files, const WriteTarget& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Throws FileError; the temporary file is then gone.
    void Write(std::string_view bytes);
    // Puts the new contents in place and clears the temporary files that killed writers left
    // beside the target. Throws FileError saying which step failed; the target is then as it
    // was and the temporary file gone.
    void Commit();

  private:
    [[noreturn]] void Abandon(const std::string& step, int error);

    FileOperations& m_files;
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    int m_fd = -1;
    int m_ticket = -1;  // for the signal handler's list
};

// A whole file in one go, as above.
void WriteFileAtomically(FileOperations& files, const WriteTarget& target,
                         std::string_view contents);

}  // namespace vantrel
