#pragma once
#include <string_view>

namespace vantrel::cli {

// Where the result goes: standard output or the output file. Write throws IoError.
class OutputTarget {
  public:
    virtual ~OutputTarget() = default;
    virtual void Write(std::string_view bytes) = 0;
};

}  // namespace vantrel::cli
