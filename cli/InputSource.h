#pragma once
// The text to fade. A regular file (named, or given as standard input) is read twice in pieces
// (count the positions, then fade), so its size does not matter; a pipe or another stream is
// read into memory once.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::cli {

class InputSource {
  public:
    // An empty path means standard input: the descriptor `standardInputFd` when there is one
    // (from its current place, as a filter reads it), otherwise `standardInput`.
    // Throws IoError.
    InputSource(const std::string& path, std::istream& standardInput, int standardInputFd = -1);
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // True for a regular file, read with ReadAt; otherwise the text is Buffered().
    bool Streamable() const { return m_fd >= 0; }
    std::string_view Buffered() const { return m_buffered; }

    // Up to `capacity` bytes from `offset` bytes into the text, 0 at its end: any number of
    // readers, each at its own offset (the fade, and the line counts running ahead of it).
    // Throws IoError.
    std::size_t ReadAt(std::int64_t offset, char* into, std::size_t capacity);
    // Leaves a file read in place (standard input) at its end, as a filter that read it all
    // would. Throws IoError.
    void SeekToEnd();

  private:
    void ReadStreamToEnd(std::istream& stream);
    void ReadDescriptorToEnd(int fd);
    [[noreturn]] void ThrowReadError(int error) const;

    std::string m_name;
    bool m_standardInput;
    int m_fd = -1;
    bool m_ownsFd = false;
    off_t m_start = 0;  // where the text begins in the file
    std::string m_buffered;
};

}  // namespace vantrel::cli
