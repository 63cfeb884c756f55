#pragma once
#include <ostream>

#include "OutputTarget.h"

namespace vantrel::cli {

class StreamOutput : public OutputTarget {
  public:
    explicit StreamOutput(std::ostream& stream) : m_stream(stream) {}
    void Write(std::string_view bytes) override;
    // Flushes; throws IoError when anything failed to reach the stream.
    void Finish();

  private:
    std::ostream& m_stream;
};

}  // namespace vantrel::cli
