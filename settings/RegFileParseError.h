#pragma once
// A settings file that cannot be understood, with the line where reading stopped.

#include <string>

#include "settings/SettingsError.h"

namespace vantrel {

class RegFileParseError : public SettingsError {
  public:
    RegFileParseError(int line, std::string problem)
        : SettingsError("line " + std::to_string(line) + ": " + problem),
          m_line(line),
          m_problem(std::move(problem)) {}

    int Line() const { return m_line; }
    const std::string& Problem() const { return m_problem; }

  private:
    int m_line;
    std::string m_problem;
};

}  // namespace vantrel
