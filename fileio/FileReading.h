#pragma once
// Reading and writing a descriptor as every caller needs it: again after a signal interrupts a
// call, on after a short write, and never more than a given size into memory.

#include <cstddef>
#include <string>
#include <string_view>

#include "fileio/FileOperations.h"

namespace vantrel {

// Up to `size` bytes: their count, 0 at the end of the file, -1 with errno on failure.
ssize_t ReadSome(FileOperations& files, int fd, void* into, std::size_t size);

// The same from `offset`, without moving the descriptor's place.
ssize_t ReadSomeAt(FileOperations& files, int fd, void* into, std::size_t size, off_t offset);

// All of `bytes`: 0, or the errno of the write that failed (EIO for one that wrote nothing).
int WriteAll(FileOperations& files, int fd, std::string_view bytes);

// Appends the rest of the file to `bytes`, but never more than `limit` bytes: 0 at the end of
// the file, EFBIG when it holds more than `limit`, or the errno of the read that failed.
int ReadToEnd(FileOperations& files, int fd, std::string& bytes, std::size_t limit);

}  // namespace vantrel
