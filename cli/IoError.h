#pragma once
#include <stdexcept>
#include <string>

namespace vantrel::cli {

// An input or output failure; what() is the one-line message for standard error.
class IoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "cannot <what> '<path>': <system message for errno>"
[[noreturn]] void ThrowIoError(const std::string& what, const std::string& path, int error);

}  // namespace vantrel::cli
