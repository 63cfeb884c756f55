/*
 * Works out the path from the environment, with the account database as a fallback, and creates
 * nothing on disk.
 */
#include "settings/SettingsLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vantrel {

namespace {

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset; it would otherwise make the settings path relative to the
    // working directory.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* account = ::getpwuid(::getuid()); account != nullptr && account->pw_dir) {
        return account->pw_dir;
    }
    return "/";
}

}  // namespace

std::filesystem::path DefaultSettingsFile() {
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        config = xdg;
    } else {
        config = HomeFolder() / ".config";
    }
    return config / "Kestrova" / "Vantrel.reg";
}

}  // namespace vantrel
