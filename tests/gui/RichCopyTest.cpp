// Copy as Formatted Text under a real X server: another X client (xclip) asks the clipboard for
// its targets and their bytes, as a word processor or a browser does when it pastes.
//
// With VANTREL_RICH_COPY_DIR set, the test also leaves there the text/html it read
// (window.frag) and the colour of every position (window.colors), for
// tests/browser/check-colours.sh to render in Chromium.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <cstdlib>

#include "ExactTextEdit.h"
#include "FadePipeline.h"
#include "MessageBox.h"
#include "TfmMain.h"

namespace {

class RichCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        vantrel::MessageBox::setInterceptor([this](const QString& text) { messages << text; });
        window = std::make_unique<TfmMain>();
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(10, 10, 639, 488);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        window.reset();
        vantrel::MessageBox::setInterceptor({});
    }

    // What another client gets for `target`; our event loop keeps running meanwhile, since it
    // is this process that answers.
    QByteArray clipboard(const QString& target) {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                     QStringLiteral("-t"), target, QStringLiteral("-o")});
        EXPECT_TRUE(xclip.waitForStarted(5000)) << "xclip is one of the build's packages";
        QDeadlineTimer deadline(10000);
        while (xclip.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QTest::qWait(10);
        }
        EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
        return xclip.readAllStandardOutput();
    }

    std::unique_ptr<TfmMain> window;
    QStringList messages;
};

TEST_F(RichCopy, CtrlShiftCGivesTheSpansToRichEditorsAndTheWordsToPlainOnes) {
    // Specials, accented letters, both kinds of line break (the pane makes them CR LF), and
    // white space that only shows where it is kept: indentation, a tab, a run of spaces.
    const QString input = QStringLiteral("HM<W&X\r\n  A\"B>\u00C9\u00E9Kq\r\nZ#\tO   w");
    window->findChild<QPlainTextEdit*>(QStringLiteral("memInput"))->setPlainText(input);
    // The pane shows BBCode in OKLab, per line; the copy is the same pass as spans.
    window->model().SetOutput(
        {vantrel::OutputFormat::Bbcode, vantrel::ColorSpace::Oklab, false, true, false});
    window->mitColorizeClick();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    const QString pane =
        window->findChild<vantrel::ExactTextEdit*>(QStringLiteral("memHTML"))->exactText();
    ASSERT_TRUE(pane.startsWith(QStringLiteral("[color="))) << pane.toStdString();

    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();

    const QList<QByteArray> targets = clipboard(QStringLiteral("TARGETS")).split('\n');
    EXPECT_TRUE(targets.contains("text/html")) << targets.join(' ').toStdString();
    EXPECT_TRUE(targets.contains("text/plain") || targets.contains("UTF8_STRING"))
        << targets.join(' ').toStdString();

    const QByteArray text = input.toUtf8();
    vantrel::FadeOptions options;
    options.fontName = "Arial";
    options.sizeText = "1";
    options.mode = vantrel::TextMode::Characters;
    vantrel::FormatOptions span{vantrel::OutputFormat::Span, vantrel::ColorSpace::Oklab, false,
                                true, false};
    const std::vector<vantrel::ColorValue>& colors = window->model().Colors();
    std::string spans = vantrel::FormatFadeToString(text.toStdString(), colors, options, span);
    // White space kept: the <br> elements alone break the lines, each one once.
    std::erase_if(spans, [](char c) { return c == '\r' || c == '\n'; });
    const QByteArray html = clipboard(QStringLiteral("text/html"));
    EXPECT_EQ(html.toStdString(), "<span style=\"white-space:pre-wrap\">" + spans + "</span>");
    EXPECT_EQ(html.count("<br>"), 2);
    EXPECT_EQ(QString::fromUtf8(clipboard(QStringLiteral("UTF8_STRING"))), input);
    // The pane and the classic Copy are untouched.
    EXPECT_EQ(window->findChild<vantrel::ExactTextEdit*>(QStringLiteral("memHTML"))->exactText(),
              pane);

    if (const char* dir = std::getenv("VANTREL_RICH_COPY_DIR")) {
        span.format = vantrel::OutputFormat::ColorList;
        QFile frag(QString::fromLocal8Bit(dir) + QStringLiteral("/window.frag"));
        QFile list(QString::fromLocal8Bit(dir) + QStringLiteral("/window.colors"));
        ASSERT_TRUE(frag.open(QIODevice::WriteOnly) && list.open(QIODevice::WriteOnly));
        frag.write(html);
        const std::string listed =
            vantrel::FormatFadeToString(text.toStdString(), colors, options, span);
        list.write(listed.data(), qint64(listed.size()));
        QFile shown(QString::fromLocal8Bit(dir) + QStringLiteral("/window.text"));
        ASSERT_TRUE(shown.open(QIODevice::WriteOnly));
        shown.write(text);
    }
}

TEST_F(RichCopy, TheMenuOffersItAndNothingIsCopiedBeforeAPass) {
    auto* item = window->findChild<QAction*>(QStringLiteral("mitCopyFormatted"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Copy as &Formatted Text"));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    item->trigger();
    EXPECT_EQ(messages, QStringList{QStringLiteral("No HTML to copy!")});
}

}  // namespace
