// The settings file as the window leaves it, byte for byte, after a user has brought the window
// into one of a few states and closed it, and again after a restart that changes nothing: names,
// their order, the text forms and the file's layout must stay what users' files already hold.
//
// To record the files anew (only when a change to the stored format is meant), run this test
// with VANTREL_RECORD_STORED_FILES=1; it then writes them into the source tree.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QScrollArea>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "ChildNamed.h"
#include "ColorButton.h"
#include "MessageBox.h"
#include "TemporaryHome.h"
#include "TfmMain.h"

namespace {

using vantrel::test::ChildNamed;
using vantrel::test::TemporaryHome;

// The colour buttons left to right, as the user sees them.
QList<vantrel::ColorButton*> ColorButtons(const TfmMain& window) {
    QList<vantrel::ColorButton*> buttons = ChildNamed<QScrollArea>(window, "scbColorList")
                                               ->widget()
                                               ->findChildren<vantrel::ColorButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    return buttons;
}

void Press(TfmMain& window, const char* button) {
    auto* target = ChildNamed<QWidget>(window, button);
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(3, 3));
}

void PasteInput(TfmMain& window, const QString& text) {
    auto* input = ChildNamed<QWidget>(window, "memInput");
    QApplication::clipboard()->setText(text);
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
}

void PutNormal(TfmMain& window, QRect geometry) {
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(geometry);
    QCoreApplication::processEvents();
}

struct WindowState {
    const char* file;
    std::function<void(TfmMain&)> bringAbout;
};

const WindowState kStates[] = {
    {"first-run", [](TfmMain&) {}},
    {"colours-changed",
     [](TfmMain& window) {
         Press(window, "tbbRemoveColor");
         ColorButtons(window)[1]->setColor(QColor(0x12, 0x34, 0x56));
         Press(window, "tbbAddColor");
         Press(window, "tbbAddColor");
         ColorButtons(window).constLast()->setColor(QColor(0xFE, 0xDC, 0xBA));
     }},
    {"options-off",
     [](TfmMain& window) {
         for (const char* box :
              {"ckbIncName", "ckbIncSize", "ckbIncludeQuote", "ckbAutoColorize"}) {
             ChildNamed<QCheckBox>(window, box)->click();
         }
     }},
    {"input-lines",
     [](TfmMain& window) {
         PasteInput(window, QStringLiteral("first line\r\n\r\n  blanks kept  \r\nGr\u00FC\u00DFe "
                                           "\u2013 \u2713 \U0001F600\n") +
                                QString(5000, u'w') + QStringLiteral("\rlast"));
     }},
    {"stay-on-top",
     [](TfmMain& window) { ChildNamed<QAction>(window, "mitStayOnTop")->trigger(); }},
    {"output-choices",
     [](TfmMain& window) {
         auto* format = ChildNamed<QComboBox>(window, "cmbOutputFormat");
         format->setCurrentIndex(format->findText(QStringLiteral("BBCode")));
         auto* space = ChildNamed<QComboBox>(window, "cmbColorSpace");
         space->setCurrentIndex(space->findText(QStringLiteral("HSV (round the color wheel)")));
         ChildNamed<QCheckBox>(window, "ckbMerge")->click();
         ChildNamed<QCheckBox>(window, "ckbSkipWhitespace")->click();
     }},
    {"preview",
     [](TfmMain& window) {
         for (int i = 0; i < 3; ++i) {
             Press(window, "tbbPreviewSizeUp");
         }
         auto* fonts = ChildNamed<QListWidget>(window, "ltbFonts");
         const auto serif = fonts->findItems(QStringLiteral("DejaVu Serif"), Qt::MatchExactly);
         ASSERT_EQ(serif.size(), 1) << "fonts-dejavu-core is one of the build's packages";
         fonts->setCurrentItem(serif.first());
         ChildNamed<vantrel::ColorButton>(window, "btnBack")->setColor(QColor(0xAB, 0xCD, 0xEF));
     }},
    {"placement-normal",
     [](TfmMain& window) {
         PutNormal(window, QRect(40, 50, 700, 560));
         // The splitter gives the preview 40 more pixels.
         auto* splitter = ChildNamed<QWidget>(window, "splHTMLPreview");
         const QPoint grip(splitter->width() / 2, 1);
         QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
         QTest::mouseMove(splitter, grip - QPoint(0, 40));
         QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip - QPoint(0, 40));
     }},
    {"placement-maximized",
     [](TfmMain& window) {
         PutNormal(window, QRect(60, 70, 650, 500));
         window.setWindowState(Qt::WindowMaximized);
         QCoreApplication::processEvents();
     }},
};

class StoredFile : public ::testing::TestWithParam<WindowState> {
  protected:
    void SetUp() override {
        vantrel::MessageBox::setInterceptor([this](const QString& text) { messages.append(text); });
    }
    void TearDown() override { vantrel::MessageBox::setInterceptor({}); }

    // As the program runs: the window is built and shown, the user works, the close is
    // granted and the window goes.
    std::string Run(const std::function<void(TfmMain&)>& work) {
        auto window = std::make_unique<TfmMain>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        work(*window);
        EXPECT_TRUE(window->close());
        window.reset();
        return TemporaryHome::ReadFile(home.SettingsFile());
    }

    TemporaryHome home;
    QStringList messages;
};

TEST_P(StoredFile, IsTheFileUsersAlreadyHave) {
    const std::filesystem::path folder(VANTREL_STORED_FILES_DIR);
    const std::string name = GetParam().file;
    const std::filesystem::path closed = folder / (name + ".reg");
    const std::filesystem::path restarted = folder / (name + ".restarted.reg");
    const std::string written = Run(GetParam().bringAbout);
    const std::string rewritten = Run([](TfmMain&) {});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    if (std::getenv("VANTREL_RECORD_STORED_FILES") != nullptr) {
        TemporaryHome::WriteFile(closed, written);
        TemporaryHome::WriteFile(restarted, rewritten);
        GTEST_SKIP() << "recorded " << closed << " and " << restarted;
    }
    ASSERT_TRUE(std::filesystem::exists(closed)) << closed;
    EXPECT_EQ(written, TemporaryHome::ReadFile(closed));
    // Deleted and written anew at every close, the sub-key of the input lines moves behind the
    // colour key on a restart.
    ASSERT_TRUE(std::filesystem::exists(restarted)) << restarted;
    EXPECT_EQ(rewritten, TemporaryHome::ReadFile(restarted));
}

INSTANTIATE_TEST_SUITE_P(WindowStates, StoredFile, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<WindowState>& paramInfo) {
                             std::string name = paramInfo.param.file;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
