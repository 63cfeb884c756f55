#include <gtest/gtest.h>

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "VantrelApplication.h"

namespace {
// A handler that fails, as a toolkit call inside a handler can.
class FailingWidget : public QWidget {
  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw std::runtime_error("'$GG' is not a valid integer value");
        }
        return QWidget::event(event);
    }
};

int argc = 1;
char name[] = "vantrel";
char* argv[] = {name, nullptr};
}  // namespace

TEST(VantrelApplication, FailureInAHandlerIsReportedAndTheProgramCarriesOn) {
    VantrelApplication app(argc, argv);
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Vantrel"));
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Kestrova"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.kestrova.Vantrel"));

    QStringList reports;
    VantrelApplication::setReporter([&](const QString& text) { reports << text; });
    FailingWidget widget;
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    bool laterHandlerRan = false;
    QTimer::singleShot(0, &app, [&] {
        laterHandlerRan = true;
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(reports, QStringList{QStringLiteral("'$GG' is not a valid integer value")});
    EXPECT_TRUE(laterHandlerRan);

    // Start-up and shutdown steps are guarded the same way.
    EXPECT_FALSE(VantrelApplication::guarded([] { throw std::runtime_error("start-up failed"); }));
    EXPECT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.last(), QStringLiteral("start-up failed"));
    EXPECT_TRUE(VantrelApplication::guarded([] {}));
    VantrelApplication::setReporter({});
}
