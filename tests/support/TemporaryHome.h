#pragma once
// A fresh folder that stands in for the user's home and XDG_CONFIG_HOME while it lives, so a
// window test never reads or writes the user's own settings and never sees another test's. The
// variables it replaced come back, and the folder goes with everything in it, when it ends.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace vantrel::test {

class TemporaryHome {
  public:
    TemporaryHome() : m_home(Current("HOME")), m_config(Current("XDG_CONFIG_HOME")) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantrel-home-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();  // no test can run without a folder of its own
        }
        m_root = pattern;
        ::setenv("HOME", m_root.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    }
    ~TemporaryHome() {
        Put("HOME", m_home);
        Put("XDG_CONFIG_HOME", m_config);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    // Where the window keeps its settings under this home.
    std::filesystem::path SettingsFile() const {
        return m_root / "config" / "Kestrova" / "Vantrel.reg";
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

  private:
    static std::optional<std::string> Current(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::optional<std::string> m_home;
    std::optional<std::string> m_config;
    std::filesystem::path m_root;
};

}  // namespace vantrel::test
