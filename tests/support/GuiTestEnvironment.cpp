// One QApplication for the whole test program, created before the first test runs, and a home
// folder of its own for every test.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "TemporaryHome.h"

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
        m_home = std::make_unique<vantrel::test::TemporaryHome>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_home.reset(); }

  private:
    std::unique_ptr<vantrel::test::TemporaryHome> m_home;
};

[[maybe_unused]] const bool freshSettings = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsFolder);
    return true;
}();

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment);
}  // namespace
