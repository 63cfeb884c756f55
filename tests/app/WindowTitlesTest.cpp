// Window titles as the X server has them: exactly the program's own, with nothing appended.

#include <gtest/gtest.h>

#include <QDialog>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "PopupPanel.h"
#include "VantrelApplication.h"

using vantrel::PopupPanel;
using vantrel::VantrelApplication;

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {
// The title the window manager is given for a window, as xprop reads it.
QString TitleOnTheServer(const QWidget& window) {
    QProcess xprop;
    // The native window of now: a panel torn off lives in a window of its own.
    const WId id = window.windowHandle() ? window.windowHandle()->winId() : window.winId();
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(id), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10'000)) {
        return QStringLiteral("(xprop did not finish)");
    }
    // _NET_WM_NAME(UTF8_STRING) = "About..."
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype quote = line.indexOf(u'"');
    return quote < 0 ? line : line.mid(quote + 1, line.size() - quote - 2);
}
}  // namespace

TEST(WindowTitles, AreExactlyTheProgramsOwn) {
    QWidget main;
    main.setWindowTitle(QStringLiteral("Vantrel"));
    QDialog about(&main, Qt::Tool);
    about.setWindowTitle(QStringLiteral("About..."));
    PopupPanel options(QStringLiteral("Options"), QSize(129, 111), &main);
    const struct Case {
        QWidget* window;
        const char* title;
    } cases[] = {{&main, "Vantrel"}, {&about, "About..."}, {&options, "Options"}};
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.window == &options) {
            // A floating panel carries its caption as its title.
            options.dropDown(&main);
            QTest::mousePress(&options, Qt::LeftButton, {}, QPoint(40, 4));
            QTest::mouseMove(&options, QPoint(40, 40));
            QTest::mouseRelease(&options, Qt::LeftButton, {}, QPoint(40, 40));
            ASSERT_EQ(options.state(), PopupPanel::State::Floating);
        }
        c.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        EXPECT_EQ(TitleOnTheServer(*c.window), QString::fromLatin1(c.title));
    }
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    VantrelApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
