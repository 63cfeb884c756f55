#pragma once
// What a path names for writing, once its symbolic links are followed. Only a regular file can
// be replaced all-or-nothing (a temporary file renamed over it); a FIFO or a terminal can only
// be written in place, and a link is kept: what it points to is written.

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "fileio/FileOperations.h"

namespace vantrel {

struct WriteTarget {
    enum class Kind {
        NewFile,       // nothing there yet, or a link to nothing: the file is created
        RegularFile,   // replaced as a whole
        ReadOnlyFile,  // a regular file no one may write (chmod a-w): left alone
        Stream,        // a FIFO or a character device: written in place
        Other,         // a folder, a block device or a socket: not written
    };
    Kind kind = Kind::NewFile;
    // Where the bytes go: the file the links lead to, or for a stream the path as given (so
    // /proc/self/fd/1 still opens what it stands for).
    std::filesystem::path path;
    mode_t mode = 0;  // st_mode of what is there; 0 for a new file
};

// Throws FileError when the path cannot be looked up (a loop of links, a folder that cannot be
// searched, ...).
WriteTarget FindWriteTarget(FileOperations& files, const std::filesystem::path& path);

// "a folder", "a FIFO", ... for messages.
std::string FileTypeName(mode_t mode);

// The folder a file is in; "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

}  // namespace vantrel
