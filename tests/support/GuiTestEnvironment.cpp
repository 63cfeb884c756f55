// One QApplication for the whole test program, created before the first test runs.

#include <gtest/gtest.h>

#include <QApplication>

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

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment);
}  // namespace
