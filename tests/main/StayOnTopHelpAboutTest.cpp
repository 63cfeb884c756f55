// Stay on top, the help topics and the About box, from the main window.
#include <QAction>
#include <QEnterEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "HelpViewer.h"
#include "MainWindowFixture.h"
#include "StayOnTop.h"
#include "TfrmAbout.h"
#include "UStatusBar.h"
#include "UrlLabel.h"

namespace StayOnTop = vantrel::StayOnTop;
using vantrel::HelpViewer;
using vantrel::UrlLabel;

namespace {

// Drives stay on top, the help viewer and the About box through the controls a user would press,
// and checks that everything showing the same state agrees. Stay on top is compared after each
// step across menu, toolbar, icon and window flags. The About box is modal, so its checks run from
// a timer inside the box's own event loop, and the click that opened it returns only once the box
// is closed. Help and About also have their lifetime checked: one help viewer is reused, while no
// About box remains after it closes.
QImage picture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

class StayOnTopHelpAbout : public MainWindowFixture {
  protected:
    // The tick, the toggle, its picture and the window's flag must all tell the same state.
    void expectState(bool on) {
        auto* tick = child<QAction>("mitStayOnTop");
        auto* toggle = child<QToolButton>("spdStayOnTop");
        EXPECT_EQ(tick->isChecked(), on);
        EXPECT_EQ(toggle->isChecked(), on);
        // QIcon has no comparison of its own, so both icons are rendered at 16 by 16 and compared
        // as images.
        EXPECT_EQ(picture(toggle->icon()), picture(StayOnTop::pinPicture(on)));
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        // The widget and its native window each keep their own flags, and a change made to one
        // need not show in the other, so both are checked. The native window must already exist,
        // because windowHandle() is null before that.
        EXPECT_EQ(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
    }

    // Runs `inside` while the About box is shown modally by the toolbar button, then closes it.
    void withAboutBox(const std::function<void(TfrmAbout*)>& inside) {
        // An ASSERT inside the timer's lambda leaves only the lambda, not the test. If no About
        // box is found, this stays false and the check after the click reports it.
        bool ran = false;
        QTimer::singleShot(0, window.get(), [&] {
            auto* box = qobject_cast<TfrmAbout*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ran = true;
            inside(box);
            // Closing the box ends its modal loop; without this the click below would not return.
            box->spCloseClick();
        });
        QTest::mouseClick(child<QToolButton>("tbbHelp"), Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
};

TEST_F(StayOnTopHelpAbout, TwiceFromEitherControlReturnsToNormal) {
    auto* tick = child<QAction>("mitStayOnTop");
    auto* toggle = child<QToolButton>("spdStayOnTop");
    // Changing window flags through QWidget can hide the window or create its native window anew,
    // so the id and geometry taken here must still hold after every step.
    const WId id = window->winId();
    const QRect geometry = window->geometry();
    expectState(false);

    struct Step {
        const char* control;
        bool expected;
    };
    // The last four steps switch on with one control and off with the other, which works only if
    // both act on one shared state.
    const Step steps[] = {{"menu", true},   {"menu", false}, {"toggle", true}, {"toggle", false},
                          {"toggle", true}, {"menu", false}, {"menu", true},   {"toggle", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.control);
        // The string_view makes this a comparison of text; two plain char pointers would be
        // compared by address.
        if (std::string_view(step.control) == "menu") {
            tick->trigger();
        } else {
            QTest::mouseClick(toggle, Qt::LeftButton);
        }
        expectState(step.expected);
        EXPECT_EQ(window->winId(), id) << "the same window, not a new one";
        EXPECT_EQ(window->geometry(), geometry);
    }
}

TEST_F(StayOnTopHelpAbout, RestoredTickIsAppliedByUpdateStayOnTop) {
    // As the stored settings leave it before the restore applies it.
    window->model().SetStayOnTop(true);
    EXPECT_TRUE(child<QAction>("mitStayOnTop")->isChecked());
    // Setting the model has already ticked the menu item, but it takes this call for expectState
    // to be required to hold for the window as well.
    window->UpdateStayOnTop();
    expectState(true);
}

TEST_F(StayOnTopHelpAbout, F1AndHelpItemOpenTheSameHelpTopicsWindow) {
    EXPECT_EQ(window->findChild<HelpViewer*>(), nullptr);
    QTest::keyClick(child<QWidget>("memInput"), Qt::Key_F1);
    auto* viewer = window->findChild<HelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->fileName(), TfmMain::HelpDocumentFor(TfmMain::HelpFilePathFor(
                                      QCoreApplication::applicationFilePath())));
    EXPECT_TRUE(viewer->fileName().endsWith(QStringLiteral("/vtl.html")));
    EXPECT_GE(viewer->listedTopics().size(), 8) << "the test runs beside the shipped help";
    // Closing only hides the viewer. The same pointer is used again below, so the viewer must
    // outlive its close and be shown again rather than replaced by a second one.
    viewer->close();

    child<QAction>("mitHelp")->trigger();
    EXPECT_EQ(window->findChildren<HelpViewer*>().size(), 1);
    EXPECT_TRUE(viewer->isVisible());
}

TEST_F(StayOnTopHelpAbout, HelpDocumentSitsBesideTheHelpFile) {
    EXPECT_EQ(TfmMain::HelpDocumentFor(QStringLiteral("/opt/vantrel/bin/vtl.hlp")),
              QStringLiteral("/opt/vantrel/bin/vtl.html"));
    // Only the extension changes: a path directly under a double slash keeps both slashes.
    EXPECT_EQ(TfmMain::HelpDocumentFor(QStringLiteral("//vtl.hlp")), QStringLiteral("//vtl.html"));
}

TEST_F(StayOnTopHelpAbout, EveryOpeningShowsNameAndDateAndBlocksTheWindow) {
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        withAboutBox([this](TfrmAbout* box) {
            EXPECT_EQ(box->lblProgramName->text(), QStringLiteral("Vantrel 2.04"));
            EXPECT_EQ(box->lblReleaseDate->text(), QStringLiteral("June 19, 1998"));
            EXPECT_EQ(box->parentWidget(), window.get());
            EXPECT_TRUE(box->isModal());
            // Whatever this opening does to its labels, the next one starts afresh.
            box->lblProgramName->setText(QStringLiteral("changed"));
        });
    }
    // The box has the main window as its parent, so one left over from either opening would be
    // found here.
    EXPECT_EQ(window->findChild<TfrmAbout*>(), nullptr) << "freed after each showing";
}

TEST_F(StayOnTopHelpAbout, LinkHintReachesStatusPanelZero) {
    auto* bar = child<TUStatusBar>("stbMain");
    withAboutBox([bar](TfrmAbout* box) {
        struct Case {
            UrlLabel* link;
            const char* hint;
        };
        const Case cases[] = {{box->URLLabel1, "Visit the Vantrel homepage."},
                              {box->URLLabel2, "Send me an email (please do :)"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.hint);
            // The enter event is built and sent by hand, so the result does not depend on where
            // the real pointer is. The link turns red and its hint appears in the main window's
            // status bar, even though the About box blocks that window; leaving turns the link
            // blue again.
            QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), c.link->mapToGlobal(QPointF(3, 3)));
            QCoreApplication::sendEvent(c.link, &enter);
            EXPECT_EQ(bar->panelText(), QString::fromUtf8(c.hint));
            EXPECT_EQ(c.link->palette().color(QPalette::WindowText), QColor(Qt::red));
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(c.link, &leave);
            EXPECT_EQ(c.link->palette().color(QPalette::WindowText), QColor(Qt::blue));
        }
    });
}

}  // namespace
