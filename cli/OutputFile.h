#pragma once
// The file of -o. A regular file (or a new one) appears only when the run succeeds: the bytes go
// to a temporary file beside it, which replaces it at the end; a failed run removes the
// temporary file and leaves any earlier file of that name untouched. A symbolic link stays in
// place and the file it points to is replaced. A FIFO or a character device (/dev/null, a
// terminal) is written in place, as a shell redirection would; a folder, a block device or a
// socket is refused, and so is a file no one may write.

#include <memory>
#include <string>

#include "OutputTarget.h"

namespace vantrel {
class FileReplacement;
}

namespace vantrel::cli {

class OutputFile : public OutputTarget {
  public:
    explicit OutputFile(std::string path);  // throws IoError
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::string_view bytes) override;
    void Commit();  // throws IoError; the temporary file is gone either way

  private:
    std::string m_path;
    std::unique_ptr<FileReplacement> m_replacement;
    int m_streamFd = -1;  // a FIFO or a character device, written in place
};

}  // namespace vantrel::cli
