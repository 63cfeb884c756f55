#pragma once
// A settings file that cannot be understood, with the line where reading stopped.

#include <string>

#include "settings/SettingsError.h"

namespace vantrel {

class RegFileParseError : public SettingsError {
  public:
    RegFileParseError(int line, std::string problem)
        : SettingsError("line " + std::to_string(line) + ": " + problem),
          line_(line),
          problem_(std::move(problem)) {}

    int Line() const { return line_; }
    const std::string& Problem() const { return problem_; }

  private:
    int line_;
    std::string problem_;
};

}  // namespace vantrel
