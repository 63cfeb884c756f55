/*
 * Checks that VantrelApplication turns exceptions into messages for the user and keeps running. A
 * widget throws while it handles posted events, and an interceptor on MessageBox collects the
 * texts in a list. The single test goes through the event loop, then guarded() steps, then memory
 * failures; they share that list, so the expected contents depend on the steps before.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <new>
#include <stdexcept>

#include "MessageBox.h"
#include "VantrelApplication.h"

using vantrel::VantrelApplication;

namespace {
// A handler that fails, as a toolkit call inside a handler can.
class FailingWidget : public QWidget {
  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw std::runtime_error("'$GG' is not a valid integer value");
        }
        if (event->type() == QEvent::User + 1) {
            throw std::bad_alloc();
        }
        return QWidget::event(event);
    }
};

// QApplication keeps a reference to argc and uses argv for as long as it lives, so both have
// static storage; name is a writable array because argv holds char*.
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
    vantrel::MessageBox::setErrorInterceptor([&](const QString& text) { reports << text; });
    FailingWidget widget;
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    bool laterHandlerRan = false;
    QTimer::singleShot(0, &app, [&] {
        // Had the exception ended the event loop, this flag would stay false; exit(0) then gives
        // exec() the 0 expected below.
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

    // Running out of memory is told in words, never as "std::bad_alloc": what ran out, and
    // what the step in question leaves the user with.
    reports.clear();
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::Type(QEvent::User + 1)));
    // exec() has already returned, so the posted event is delivered by hand here, before guarded()
    // adds its own text.
    QCoreApplication::processEvents();
    EXPECT_FALSE(VantrelApplication::guarded([] { throw std::bad_alloc(); },
                                             QStringLiteral("Not enough memory to save.")));
    EXPECT_EQ(reports, (QStringList{VantrelApplication::HandlerOutOfMemory,
                                    QStringLiteral("Not enough memory to save.")}));
    for (const QString& report : reports) {
        EXPECT_FALSE(report.contains(QStringLiteral("bad_alloc")));
        EXPECT_TRUE(report.contains(QStringLiteral("memory")));
    }
    // The interceptor refers to the local list, so it is removed before that list goes out of
    // scope.
    vantrel::MessageBox::setErrorInterceptor({});
}
