#pragma once
// The sink of a caller that wants only the output: every piece goes to one function (append
// to a string, write to a file).

#include <functional>
#include <string_view>
#include <utility>

#include "FadeEngine.h"

namespace vantrel {

class OutputSink : public FadeSink {
  public:
    explicit OutputSink(std::function<void(std::string_view)> write) : m_write(std::move(write)) {}
    void OnHtml(std::string_view piece) override { m_write(piece); }
    bool WantsColors() const override { return false; }

  private:
    std::function<void(std::string_view)> m_write;
};

}  // namespace vantrel
