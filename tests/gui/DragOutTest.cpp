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
#include "TfmMain.h"

namespace {
// Any application that accepts dropped text: records what it got.
class DropTarget : public QWidget {
  public:
    DropTarget() { setAcceptDrops(true); }
    QString received;
    QStringList formats;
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

QString point(const QPoint& p) {
    return QString::number(p.x()) + u' ' + QString::number(p.y());
}

class DragOut : public ::testing::Test {
  protected:
    void SetUp() override {
        vantrel::MessageBox::setInterceptor([this](const QString& text) { messages << text; });
        window = std::make_unique<TfmMain>();
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(10, 10, 639, 488);
        window->show();
        target.setGeometry(700, 100, 200, 200);
        target.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
        pane = window->findChild<vantrel::ExactTextEdit*>(QStringLiteral("memHTML"));
        button = window->findChild<QToolButton*>(QStringLiteral("spdDragCopy"));
        ASSERT_TRUE(pane && button);
    }
    void TearDown() override {
        window.reset();
        vantrel::MessageBox::setInterceptor({});
    }
    // Presses on the drag button, then plays the rest of the gesture while the drag runs.
    void drag(const QString& gesture) {
        const QString start = point(button->mapToGlobal(button->rect().center()));
        QProcess::startDetached(
            QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("xdotool mousemove ") + start +
                                       QStringLiteral(" sleep 0.3 mousedown 1 sleep 0.5 ") +
                                       gesture});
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
    const QString html =
        QStringLiteral("<FONT COLOR=#FF0000>\r</FONT><FONT COLOR=#0000FF>\n</FONT>é");
    pane->setExactText(html);
    const QString into = point(target.mapToGlobal(target.rect().center()));
    drag(QStringLiteral("mousemove ") + into +
         QStringLiteral(" sleep 0.3 mousemove_relative 5 5 sleep 0.3 mouseup 1"));
    ASSERT_TRUE(target.dropped) << messages.join(u'|').toStdString();
    EXPECT_EQ(target.received, html);
    EXPECT_FALSE(target.formats.contains(QStringLiteral("text/html")));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(pane->exactText(), html);
}

TEST_F(DragOut, EscapeCancelsTheDrag) {
    pane->setExactText(QStringLiteral("<FONT>x</FONT>"));
    drag(QStringLiteral("mousemove_relative 40 -40 sleep 0.3 key Escape sleep 0.3 mouseup 1"));
    EXPECT_FALSE(target.dropped);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Drop was cancelled")});
    EXPECT_EQ(pane->exactText(), QStringLiteral("<FONT>x</FONT>"));
}

}  // namespace
