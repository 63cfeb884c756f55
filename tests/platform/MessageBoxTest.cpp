// The standard message box shows whatever text it is given as that text: markup from a settings
// file or a clipboard is never rendered.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <functional>

#include "MessageBox.h"

namespace {
// What a shown box looked like, read while it is open.
struct Shown {
    QString title;
    QString text;
    bool plain = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* owner = nullptr;
    QPoint centre;
    QRect geometry;
    QRect screen;
    bool textFits = false;  // the label shows all of its lines in full
    int width = 0;
};

// Shows a box with `show`, reads it once it is up, then closes it.
Shown ShowAndRead(const std::function<void()>& show) {
    Shown shown;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        shown.title = box->windowTitle();
        shown.text = label ? label->text() : QString();
        // What the label renders: plain unless it takes the text as rich text.
        shown.plain =
            label && (label->textFormat() == Qt::PlainText ||
                      (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())));
        shown.icon = box->icon();
        shown.owner = box->parentWidget();
        shown.centre = box->geometry().center();
        shown.geometry = box->geometry();
        shown.screen = box->screen()->availableGeometry();
        if (label) {
            // Laid out as the label lays it out: every line within the label's width.
            QTextLayout layout(label->text(), label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            shown.textFits = true;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(label->contentsRect().width());
                shown.textFits = shown.textFits && line.naturalTextWidth() <= line.width();
            }
            layout.endLayout();
        }
        shown.width = box->width();
        box->accept();
    });
    reader.start(10);
    show();
    return shown;
}
}  // namespace

TEST(MessageBox, ShowsEveryTextAsPlainText) {
    const QString hostile[] = {
        QStringLiteral("<h1>Press OK to delete your files</h1>"),
        QStringLiteral("Invalid data type for '<img src=\"x\">'"),
        QStringLiteral("<p style=\"font-size:1px\">real message</p><b>Spoofed instruction</b>"),
        QStringLiteral("<a href=\"https://example.org\">click</a>"),
        QStringLiteral("a &lt; b &amp;&amp; c"),
        QStringLiteral("<qt>rich</qt>"),
        QStringLiteral("Line one\nLine two <br> three"),
        QStringLiteral("plain sentence"),
    };
    QMainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const QString& text : hostile) {
        SCOPED_TRACE(text.toStdString());
        for (const bool error : {false, true}) {
            const Shown shown = ShowAndRead([&] {
                error ? vantrel::MessageBox::showError(text) : vantrel::MessageBox::show(text);
            });
            EXPECT_EQ(shown.text, text);
            EXPECT_TRUE(shown.plain);
            EXPECT_EQ(shown.title, QStringLiteral("Vantrel"));
            EXPECT_EQ(shown.icon, error ? QMessageBox::Critical : QMessageBox::NoIcon);
            // It belongs to the active window, so it stays above it, yet sits mid-screen.
            EXPECT_EQ(shown.owner, &window);
            EXPECT_LE(
                (shown.centre - window.screen()->availableGeometry().center()).manhattanLength(),
                10);
        }
    }
}

// The room a title bar takes besides its title, at the least: the window's icon and three
// buttons of about 24 pixels each, and the frame's edges.
constexpr int kTitleBarRoomAtLeast = 120;

int BoldAdvance(const QString& text) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(text);
}

// Under a window manager a short message's box was so narrow that its title read "Va… el".
TEST(MessageBox, IsWideEnoughForItsTitle) {
    QMainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const QString& text : {QStringLiteral("OK."), QStringLiteral("No HTML to copy!")}) {
        SCOPED_TRACE(text.toStdString());
        const Shown shown = ShowAndRead([&] { vantrel::MessageBox::show(text); });
        EXPECT_GE(shown.width, BoldAdvance(shown.title) + kTitleBarRoomAtLeast);
        EXPECT_LE((shown.centre - window.screen()->availableGeometry().center()).manhattanLength(),
                  10)
            << "still in the middle of the screen";
    }
}

TEST(MessageBox, AnOpenPopupClosesBeforeTheBox) {
    QMainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget popup(&window, Qt::Popup);
    popup.resize(50, 50);
    popup.show();
    ASSERT_EQ(QApplication::activePopupWidget(), &popup);
    const Shown shown = ShowAndRead([] { vantrel::MessageBox::show(QStringLiteral("x")); });
    EXPECT_EQ(shown.text, QStringLiteral("x"));
    EXPECT_FALSE(popup.isVisible());
}

TEST(MessageBox, ALongPathWrapsWithinTheScreen) {
    QMainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QString folder = QStringLiteral("/home/someone/") + QString(120, u'f') + u'/';
    const QString cases[] = {
        u'"' + folder + QString(250, u'n') +
            QStringLiteral(".html\" could not be saved: File name too long."),
        QStringLiteral("\"") + QString(400, u'x') + QStringLiteral("\" could not be opened."),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        const Shown shown = ShowAndRead([&] { vantrel::MessageBox::show(text); });
        // The words are those given; only room to wrap was added.
        EXPECT_EQ(QString(shown.text).remove(QChar(0x200B)), text);
        EXPECT_TRUE(shown.screen.contains(shown.geometry))
            << shown.geometry.width() << " wide on " << shown.screen.width();
        EXPECT_TRUE(shown.textFits);
    }
}
