#pragma once
// An output file that appears only when the run succeeds: the bytes go to a temporary file
// beside it, which is flushed to disk and renamed over the target at the end. A failed run
// removes the temporary file and leaves any earlier file of that name untouched.

#include <string>

#include "OutputTarget.h"

namespace vantrel::cli {

class AtomicFile : public OutputTarget {
  public:
    explicit AtomicFile(std::string path);  // throws IoError
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(std::string_view bytes) override;
    void Commit();  // throws IoError; the temporary file is gone either way

  private:
    void Discard();

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
};

}  // namespace vantrel::cli
