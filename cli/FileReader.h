#pragma once
// A second, independent reader of a regular file: the per-line fade reads the line counts
// ahead of the fade itself.

#include <cstddef>
#include <string>

namespace vantrel::cli {

class FileReader {
  public:
    explicit FileReader(std::string path);  // throws IoError
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Up to `capacity` bytes; 0 at the end of the file. Throws IoError.
    std::size_t Read(char* into, std::size_t capacity);

  private:
    std::string m_path;
    int m_fd = -1;
};

}  // namespace vantrel::cli
