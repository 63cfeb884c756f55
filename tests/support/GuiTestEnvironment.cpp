// One QApplication for the whole test program, created before the first test runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
class GuiTestEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "vantrel-tests";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Vantrel"));
        QApplication::setOrganizationName(QStringLiteral("Kestrova"));
    }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

  private:
    QApplication* m_app = nullptr;
};

// Every test gets an empty home and settings folder: no test reads or writes the user's own
// settings, and none sees what an earlier test's window saved.
class FreshSettingsFolder : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantrel-gui-test-XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
        setenv("HOME", m_folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

  private:
    std::filesystem::path m_folder;
};

[[maybe_unused]] const bool freshSettings = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsFolder);
    return true;
}();

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment);
}  // namespace
