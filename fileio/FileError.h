#pragma once
// The failure of one step of reading or replacing a file; what() is "<step> failed: <reason>",
// a sentence part fit for a user's message, and Error() the errno behind it.

#include <stdexcept>
#include <string>

namespace vantrel {

class FileError : public std::runtime_error {
  public:
    FileError(const std::string& step, int error);
    int Error() const { return m_error; }

  private:
    int m_error;
};

}  // namespace vantrel
