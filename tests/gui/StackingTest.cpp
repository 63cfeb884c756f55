// Under a real window manager: whatever the program opens over its window (message boxes, the
// About box, the help window, the colour dialog) is stacked above it, also when the window
// stays on top of all others.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "../support/WindowManager.h"
#include "ColorButton.h"
#include "ColorPalette.h"
#include "HelpViewer.h"
#include "MessageBox.h"
#include "PopupButton.h"
#include "PopupPanel.h"
#include "StayOnTop.h"
#include "TfmMain.h"
#include "TfrmAbout.h"

using vantrel::HelpViewer;
using vantrel::PopupButton;
using vantrel::PopupPanel;

namespace {
quint64 NativeId(const QWidget* window) {
    return window->windowHandle() ? window->windowHandle()->winId() : window->winId();
}

// Where a point of a widget is on the screen, as the X server has its window: the real pointer
// must hit it even before Qt hears where the window manager put the window.
QPoint OnScreen(const QWidget* widget, QPoint point) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-id"), QString::number(NativeId(widget->window()))});
    xwininfo.waitForFinished(10'000);
    const QString out = QString::fromUtf8(xwininfo.readAllStandardOutput());
    auto number = [&](const QString& label) {
        const qsizetype at = out.indexOf(label);
        return at < 0 ? 0 : out.mid(at + label.size()).section(u'\n', 0, 0).trimmed().toInt();
    };
    const QPoint origin(number(QStringLiteral("Absolute upper-left X:")),
                        number(QStringLiteral("Absolute upper-left Y:")));
    return origin + widget->mapTo(widget->window(), point);
}

class Stacking : public ::testing::Test {
  protected:
    // One window manager for all the tests: starting one per test is slow and races.
    static void SetUpTestSuite() { wm = new testwm::WindowManager; }
    static void TearDownTestSuite() {
        delete wm;
        wm = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(wm->running()) << "openbox did not start";
        window = std::make_unique<TfmMain>();
        window->show();  // a first run: the window opens maximized
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->showNormal();
        window->setGeometry(100, 100, 640, 480);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Where the window manager has settled it, not where it first showed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == 640; }, 5'000));
        QTest::qWait(200);
    }
    void TearDown() override { window.reset(); }

    // Opens something over the window with `open` (which may run a modal loop), waits until the
    // window manager has it, and tells whether it stands above the main window; then closes it.
    bool OpensAbove(const std::function<void()>& open, const std::function<QWidget*()>& find) {
        bool above = false;
        bool seen = false;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            QWidget* opened = find();
            if (seen || !opened || !opened->isVisible()) {
                return;
            }
            const quint64 id = NativeId(opened);
            // Managed and stacked once the window manager lists it.
            if (!QTest::qWaitFor([&] { return testwm::StackingOrder().contains(id); }, 5'000)) {
                return;
            }
            QTest::qWait(200);  // let the window manager settle its layers
            const QList<quint64> order = testwm::StackingOrder();
            above = order.indexOf(id) > order.indexOf(NativeId(window.get()));
            seen = true;
            opened->close();
        });
        check.start(50);
        open();
        static_cast<void>(QTest::qWaitFor([&] { return seen; }, 10'000));
        return seen && above;
    }

    static testwm::WindowManager* wm;
    std::unique_ptr<TfmMain> window;
};

testwm::WindowManager* Stacking::wm = nullptr;

QWidget* ActiveModal() {
    return QApplication::activeModalWidget();
}

TEST_F(Stacking, EverythingOpenedOverTheWindowStaysAboveIt) {
    struct Opener {
        const char* what;
        std::function<void()> open;
        std::function<QWidget*()> find;
    };
    TfmMain* w = window.get();
    const Opener openers[] = {
        {"a refusal", [w] { vantrel::MessageBox::show(QStringLiteral("A message")); }, ActiveModal},
        {"the error box", [] { vantrel::MessageBox::showError(QStringLiteral("A failure")); },
         ActiveModal},
        {"the About box", [w] { w->tbbHelpClick(); }, ActiveModal},
        {"the help window", [w] { w->mitHelpClick(); },
         [w] { return static_cast<QWidget*>(w->findChild<HelpViewer*>()); }},
        {"the colour dialog",
         [w] {
             w->findChild<vantrel::ColorButton*>(QStringLiteral("btnBack"))->chooseOther(Qt::red);
         },
         ActiveModal},
    };
    for (const bool onTop : {false, true}) {
        window->findChild<QAction*>(QStringLiteral("mitStayOnTop"))->setChecked(onTop);
        window->UpdateStayOnTop();
        window->activateWindow();
        // Best effort: a window manager may keep the focus elsewhere; the checks below decide.
        static_cast<void>(QTest::qWaitFor([&] {
            return testwm::RootProperty(QStringLiteral("_NET_ACTIVE_WINDOW"))
                .contains(QString::number(NativeId(window.get()), 16));
        }));
        for (const Opener& opener : openers) {
            SCOPED_TRACE(std::string(opener.what) + (onTop ? ", stay on top" : ""));
            EXPECT_TRUE(OpensAbove(opener.open, opener.find));
        }
    }
}

TEST_F(Stacking, APaletteClosesWhenAnotherWindowOfTheProgramIsActivated) {
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another window"));
    other.setGeometry(800, 100, 200, 150);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // The window manager gives a new window the focus, maybe late: wait until the main window
    // has it back and keeps it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            window->activateWindow();
            QTest::qWait(300);
            return QGuiApplication::focusWindow() == window->windowHandle();
        },
        10'000));

    auto* button = window->findChild<vantrel::ColorButton*>(QStringLiteral("btnBack"));
    const QColor before = button->color();
    QPointer<vantrel::ColorPalette> palette = button->dropDown();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette.data()));
    // The window it drops from becoming active again leaves it open.
    window->activateWindow();
    QTest::qWait(300);
    ASSERT_TRUE(palette && palette->isVisible());
    // The window manager activates the other window (a click on its frame, a key of its own).
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowactivate"), QString::number(NativeId(&other))});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !palette || !palette->isVisible(); }, 5'000));
    EXPECT_EQ(button->color(), before);
}

TEST_F(Stacking, APaletteClosesWhenTheHelpWindowOpensOverIt) {
    auto* button = window->findChild<vantrel::ColorButton*>(QStringLiteral("btnBack"));
    QPointer<vantrel::ColorPalette> palette = button->dropDown();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette.data()));
    QTest::keyClick(palette.data(), Qt::Key_F1);
    auto* help = window->findChild<HelpViewer*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !palette || !palette->isVisible(); }, 5'000));
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
}

TEST_F(Stacking, APopUpButtonLooksAsBeforeOnceAPressOutsideClosedItsPanel) {
    // The real pointer: while the panel is open it holds the pointer, so the button never
    // hears it leave.
    auto* button = window->findChild<PopupButton*>(QStringLiteral("ebtOptions"));
    const QImage before = button->grab().toImage();
    auto pointerTo = [](QPoint global) {
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(global.x()),
                           QString::number(global.y())});
    };
    pointerTo(OnScreen(button, button->rect().center()));
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return button->popupPanel()->state() == PopupPanel::State::Dropped; }, 5'000));
    pointerTo(OnScreen(window.get(), QPoint(200, 300)));
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return button->popupPanel()->state() == PopupPanel::State::Hidden; }, 5'000));
    QTest::qWait(100);
    EXPECT_EQ(button->grab().toImage(), before);
}

}  // namespace
