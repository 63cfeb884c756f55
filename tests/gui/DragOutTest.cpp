// Drags the HTML out of the window with the real pointer (driven by xdotool) under Xvfb.

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include "ExactTextEdit.h"
#include "MessageBox.h"
#include "TempFolder.h"
#include "TfmMain.h"

namespace {
// Any application that accepts dropped text: records what it got.
class DropTarget : public QWidget {
  public:
    DropTarget() { setAcceptDrops(true); }
    QString received;
    QStringList formats;
    // Tells a drop of empty text from no drop at all, which `received` alone cannot.
    bool dropped = false;

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasText()) {
            event->acceptProposedAction();
        }
    }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        received = event->mimeData()->text();
        formats = event->mimeData()->formats();
        dropped = true;
        event->setDropAction(Qt::MoveAction);  // even a move leaves the pane alone
        event->accept();
    }
};

// The two coordinates as xdotool's mousemove takes them: (800, 200) becomes "800 200".
QString point(const QPoint& p) {
    return QString::number(p.x()) + u' ' + QString::number(p.y());
}

// Puts the program's window and a DropTarget in one process, so a test can look at both ends of a
// drag. An ASSERT that fails in SetUp skips the test body, but TearDown still runs.
class DragOut : public ::testing::Test {
  protected:
    void SetUp() override {
        vantrel::MessageBox::setInterceptor([this](const QString& text) { messages << text; });
        window = std::make_unique<TfmMain>();
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(10, 10, 639, 488);
        window->show();
        // Clear of the main window, whose geometry ends at x = 649 (10 + 639), so neither covers
        // the other's drop point.
        target.setGeometry(700, 100, 200, 200);
        target.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
        pane = window->findChild<vantrel::ExactTextEdit*>(QStringLiteral("memHTML"));
        button = window->findChild<QToolButton*>(QStringLiteral("spdDragCopy"));
        ASSERT_TRUE(pane && button);
    }
    void TearDown() override {
        // The window goes first, so that a message shown while it is destroyed still has its
        // interceptor; that is then cleared because it holds a pointer to this fixture.
        window.reset();
        vantrel::MessageBox::setInterceptor({});
    }
    // Presses on the drag button, then plays the rest of the gesture while the drag runs.
    void drag(const QString& gesture) {
        const QString start = point(button->mapToGlobal(button->rect().center()));
        // Detached, because this process has to get back to its event loop: the press and what
        // follows are handled during the wait below.
        QProcess::startDetached(
            QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("xdotool mousemove ") + start +
                                       QStringLiteral(" sleep 0.3 mousedown 1 sleep 0.5 ") +
                                       gesture});
        // Either outcome ends the wait: a drop on the target, or a message such as the one shown
        // on a cancel.
        EXPECT_TRUE(QTest::qWaitFor([&] { return target.dropped || !messages.isEmpty(); }, 20000));
        QTest::qWait(200);
    }

    std::unique_ptr<TfmMain> window;
    DropTarget target;
    vantrel::ExactTextEdit* pane = nullptr;
    QToolButton* button = nullptr;
    QStringList messages;
};

TEST_F(DragOut, ARealDropReceivesExactlyThePaneText) {
    // A lone CR, a lone LF and an accented letter: text that a conversion of line ends or of
    // encoding could change.
    const QString html =
        QStringLiteral("<FONT COLOR=#FF0000>\r</FONT><FONT COLOR=#0000FF>\n</FONT>é");
    pane->setExactText(html);
    const QString into = point(target.mapToGlobal(target.rect().center()));
    drag(QStringLiteral("mousemove ") + into +
         QStringLiteral(" sleep 0.3 mousemove_relative 5 5 sleep 0.3 mouseup 1"));
    ASSERT_TRUE(target.dropped) << messages.join(u'|').toStdString();
    EXPECT_EQ(target.received, html);
    // The tags are to arrive as text, so no HTML format may be offered that an editor would render
    // instead.
    EXPECT_FALSE(target.formats.contains(QStringLiteral("text/html")));
    EXPECT_TRUE(messages.isEmpty());
    // The target answered with a move, and the source must still not delete its text.
    EXPECT_EQ(pane->exactText(), html);
}

TEST_F(DragOut, EscapeCancelsTheDrag) {
    pane->setExactText(QStringLiteral("<FONT>x</FONT>"));
    drag(QStringLiteral("mousemove_relative 40 -40 sleep 0.3 key Escape sleep 0.3 mouseup 1"));
    EXPECT_FALSE(target.dropped);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Drop was cancelled")});
    EXPECT_EQ(pane->exactText(), QStringLiteral("<FONT>x</FONT>"));
}

// Let go over the window's own output pane, the drag is refused there: the pane keeps its one
// copy of the HTML, as after a cancel.
TEST_F(DragOut, TheOwnPaneTakesNoDropOfItsDrag) {
    const QString html = QStringLiteral("<FONT COLOR=\"#FF0000\">a</FONT>\r\n");
    pane->setExactText(html);
    const QString into = point(pane->viewport()->mapToGlobal(pane->viewport()->rect().center()));
    drag(QStringLiteral("mousemove ") + into +
         QStringLiteral(" sleep 0.3 mousemove_relative 5 5 sleep 0.3 mouseup 1"));
    // Gives a drop wrongly taken by the pane time to show in its text.
    QTest::qWait(300);
    EXPECT_EQ(pane->exactText(), html);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Drop was cancelled")});
}

// Another program as the target, one that fetches the text only when the drop has happened:
// by then the drag has ended on this side, and the text must still be there to give.
struct LateReadCase {
    const char* name;
    int pauseMs;  // how long the target waits in its drop handler before it asks
};

class DragToAnotherProgram : public ::testing::TestWithParam<LateReadCase> {};

TEST_P(DragToAnotherProgram, TheTargetGetsThePaneTextWhenItAsksAtTheDrop) {
    QStringList messages;
    vantrel::MessageBox::setInterceptor([&](const QString& text) { messages << text; });
    TfmMain window;
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(10, 10, 639, 488);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* pane = window.findChild<vantrel::ExactTextEdit*>(QStringLiteral("memHTML"));
    auto* button = window.findChild<QToolButton*>(QStringLiteral("spdDragCopy"));
    ASSERT_TRUE(pane && button);
    QString html;
    // Colours run from #000000 to #0000ea (39 * 6 = 234), each span different, so a lost or
    // repeated one shows in the comparison.
    for (int i = 0; i < 40; ++i) {
        html += QStringLiteral("<FONT COLOR=#%1>\u00e9</FONT>").arg(i * 6, 6, 16, QLatin1Char('0'));
    }
    // Ends with a character beyond the 16-bit range: two QString units, four bytes in UTF-8.
    html += QStringLiteral("<BR>\r\n\U0001F600");
    pane->setExactText(html);

    vantrel::test::TempFolder folder;
    const QString received = QString::fromStdString(folder.File("received.txt"));
    QProcess target;
    target.start(QStringLiteral(VANTREL_DROP_TARGET),
                 {QStringLiteral("700"), QStringLiteral("100"), QStringLiteral("200"),
                  QStringLiteral("200"), received, QString::number(GetParam().pauseMs)});
    ASSERT_TRUE(target.waitForStarted(10'000));
    // The drag may start only once the target has shown its window; canReadLine() comes first so
    // that half a line is not consumed.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return target.canReadLine() && target.readLine().startsWith("ready"); }, 10'000));

    const QString start = point(button->mapToGlobal(button->rect().center()));
    // 800 200 is the centre of the target's window: 700 + 200 / 2 and 100 + 200 / 2.
    QProcess::startDetached(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("xdotool mousemove ") + start +
             QStringLiteral(" sleep 0.3 mousedown 1 sleep 0.5 mousemove 800 200 sleep 0.3 "
                            "mousemove_relative 5 5 sleep 0.3 mouseup 1")});
    // The target quits after its first drop, so its exit marks the end. The wait must keep events
    // running, since this process has to answer the request for the text, in the second case a
    // full second after the drop; a blocking waitForFinished() would leave it unanswered.
    const bool finished =
        QTest::qWaitFor([&] { return target.state() == QProcess::NotRunning; }, 20'000);
    if (!finished) {
        target.kill();
        target.waitForFinished(5'000);
    }
    ASSERT_TRUE(finished) << messages.join(u'|').toStdString();
    EXPECT_EQ(vantrel::test::ReadFile(received.toStdString()), html.toUtf8().toStdString());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(pane->exactText(), html);
    vantrel::MessageBox::setInterceptor({});
}

// The row's name becomes the end of the test's name, so it must be unique and made of characters
// GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(ReadAtDrop, DragToAnotherProgram,
                         ::testing::Values(LateReadCase{"AtOnce", 0},
                                           LateReadCase{"AfterASecond", 1000}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
