#pragma once
// The one failure type of the settings layer; what() is a sentence fit for the error box.

#include <stdexcept>

namespace vantrel {

class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace vantrel
