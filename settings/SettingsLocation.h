#pragma once
// Where the settings file lives: ${XDG_CONFIG_HOME:-$HOME/.config}/Kestrova/Vantrel.reg.

#include <filesystem>

namespace vantrel {

// XDG_CONFIG_HOME counts only when it is an absolute path, as the base-directory rules say;
// without HOME the account's home folder is used.
std::filesystem::path DefaultSettingsFile();

}  // namespace vantrel
