// Huge texts in the window: a long paste says it is working, a long pass shows its progress,
// and a text too long for a pass is refused with a message while everything stays as it was.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "../main/MainWindowFixture.h"
#include "AvailableMemory.h"
#include "ColorTextView.h"
#include "ColorizePass.h"
#include "InputTextEdit.h"
#include "UStatusBar.h"

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {
// Lines of ordinary prose, exactly this many UTF-16 units long.
QString ProseOfLength(qsizetype units) {
    const QString line =
        QStringLiteral("The quick brown fox jumps over the lazy dog, again and again.\n");
    QString text;
    text.reserve(units + line.size());
    while (text.size() < units) {
        text += line;
    }
    text.truncate(units);
    return text;
}

class LargeText : public MainWindowFixture {
  protected:
    QPlainTextEdit* input() { return child<QPlainTextEdit>("memInput"); }
    TUStatusBar* statusBar() { return child<TUStatusBar>("stbMain"); }

    // Pastes with Ctrl+V as a user would, and returns what the status bar said as it started.
    QString PasteWithKeys(const QString& text) {
        QApplication::clipboard()->setText(text);
        QString said;
        auto* edit = qobject_cast<vantrel::InputTextEdit*>(input());
        EXPECT_NE(edit, nullptr);
        // Connected after the window's own handler, so this runs right after it.
        const auto after = QObject::connect(edit, &vantrel::InputTextEdit::longInsertStarting, edit,
                                            [&] { said = statusBar()->wholeBarText(); });
        QTest::keyClick(input(), Qt::Key_V, Qt::ControlModifier);
        QObject::disconnect(after);
        return said;
    }
};
// The output pane holds at most about two billion characters, some 63 million input characters'
// worth of HTML: a longer text is refused before anything changes.
TEST_F(LargeText, ATextTooLongForThePaneIsPastedKeptAndRefusedWithAMessage) {
    // A first pass leaves HTML that the refused pass must not take away.
    QTest::keyClick(input(), Qt::Key_F2);
    const QString earlierHtml = htmlText();
    ASSERT_FALSE(earlierHtml.isEmpty());

    input()->selectAll();
    const qsizetype most = vantrel::ColorizePass::MostUnits(vantrel::FadeOptions{});
    // Lines of 63 characters: every line break turns into CR LF, one unit more.
    const QString pasted = ProseOfLength(most / 64 * 63 + 63);
    const QString characters = QLocale(QLocale::English).toString(pasted.size());
    EXPECT_EQ(PasteWithKeys(pasted),
              QStringLiteral("Inserting %1 characters. Please wait!").arg(characters));
    EXPECT_EQ(statusBar()->wholeBarText(), QString());
    EXPECT_FALSE(QApplication::overrideCursor());
    ASSERT_EQ(input()->document()->characterCount() - 1, pasted.size());

    QTest::keyClick(input(), Qt::Key_F2);
    // Counted as the pass would take it, every line break CR LF.
    const qsizetype units = pasted.size() + pasted.count(u'\n');
    ASSERT_GT(units, most);
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("This text is too long to colorize here: it has %1 "
                                         "characters, and the most is %2. vantrel-fade "
                                         "colorizes texts of any length.")
                              .arg(QLocale(QLocale::English).toString(units),
                                   QLocale(QLocale::English).toString(most))});
    EXPECT_EQ(htmlText(), earlierHtml);
    EXPECT_EQ(input()->document()->characterCount() - 1, pasted.size());
    EXPECT_FALSE(statusBar()->wholeBarText().startsWith(QStringLiteral("Generating")));

    // The window goes on working.
    input()->setPlainText(QStringLiteral("ab"));
    messages.clear();
    QTest::keyClick(input(), Qt::Key_F2);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(htmlText().contains(QStringLiteral(">b</FONT>")));
}

TEST_F(LargeText, ALongPassShowsItsProgressAndFinishes) {
    input()->clear();
    const QString pasted = ProseOfLength(vantrel::InputTextEdit::LongInsert);
    EXPECT_EQ(PasteWithKeys(pasted),
              QStringLiteral("Inserting 1,000,000 characters. Please wait!"));

    // The pass repaints as it goes: a timer sees the status bar between its steps.
    QStringList seen;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] { seen.append(statusBar()->wholeBarText()); });
    watcher.start(20);
    QTest::keyClick(input(), Qt::Key_F2);
    watcher.stop();

    EXPECT_TRUE(messages.isEmpty());
    const QRegularExpression progress(
        QStringLiteral("^Generating \"The quick brown fox jumps over...\" Please wait! \\d+%$"));
    EXPECT_FALSE(seen.filter(progress).isEmpty()) << seen.join(u'|').toStdString();
    EXPECT_EQ(statusBar()->wholeBarText(),
              QStringLiteral("Finish! \"The quick brown fox jumps over...\" Generated"));
    // Every character but the 1,000,000 / 63 line ends (CR LF, two positions) has one element.
    EXPECT_TRUE(htmlText().endsWith(QStringLiteral("</FONT></FONT>")));
    EXPECT_GT(htmlText().size(), 28 * pasted.size());
}

// A text is as long as memory allows: when the system says too little is free, the pass is
// refused with a message and the panes, the preview and the status bar stay as they were.
TEST_F(LargeText, APassMemoryCannotHoldIsRefusedAndNothingChanges) {
    QTest::keyClick(input(), Qt::Key_F2);
    const QString earlierHtml = htmlText();
    ASSERT_FALSE(earlierHtml.isEmpty());
    auto* preview = child<vantrel::ColorTextView>("rePreview");
    const QString earlierPreview = preview->text();
    const QRgb earlierColor = preview->colorAt(1);
    const QString earlierStatus = statusBar()->wholeBarText();

    const QString text = ProseOfLength(500'000);
    input()->setPlainText(text);
    window->model().SetMemoryGauge([] { return std::optional<std::uint64_t>(3 << 20); });
    QTest::keyClick(input(), Qt::Key_F2);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(
        QStringLiteral("There is not enough free memory to colorize this text: it needs about ")))
        << messages.first().toStdString();
    EXPECT_TRUE(messages.first().endsWith(QStringLiteral("and 3 MB are free.")));
    EXPECT_EQ(htmlText(), earlierHtml);
    EXPECT_EQ(preview->text(), earlierPreview);
    EXPECT_EQ(preview->colorAt(1), earlierColor);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(statusBar()->wholeBarText(), earlierStatus);
    EXPECT_EQ(input()->toPlainText(), text);
    EXPECT_FALSE(QApplication::overrideCursor());

    // With the memory back the same text goes through.
    window->model().SetMemoryGauge({});
    messages.clear();
    QTest::keyClick(input(), Qt::Key_F2);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(htmlText().startsWith(QStringLiteral("<FONT FACE=")));
    EXPECT_NE(htmlText(), earlierHtml);
}

TEST(PassRefusal, LengthThenMemory) {
    using vantrel::ColorizePass;
    const vantrel::FadeOptions options;
    const qsizetype most = ColorizePass::MostUnits(options);
    constexpr quint64 perUnit = ColorizePass::BytesPerUnit;
    constexpr quint64 megabyte = 1024 * 1024;
    const QString tooLong =
        QStringLiteral(
            "This text is too long to colorize here: it has %1 characters, and the "
            "most is %2. vantrel-fade colorizes texts of any length.")
            .arg(QLocale(QLocale::English).toString(most + 1),
                 QLocale(QLocale::English).toString(most));
    const auto notEnough = [](quint64 neededMb, quint64 freeMb) {
        return QStringLiteral(
                   "There is not enough free memory to colorize this text: it needs about %1 "
                   "MB, and %2 MB are free.")
            .arg(QLocale(QLocale::English).toString(neededMb),
                 QLocale(QLocale::English).toString(freeMb));
    };
    struct Case {
        qsizetype units;
        std::optional<quint64> available;
        QString refusal;
    };
    const Case cases[] = {
        {1, std::nullopt, {}},
        {most, std::nullopt, {}},
        {most, quint64(most) * perUnit, {}},
        {most + 1, std::nullopt, tooLong},
        {most + 1, quint64(1) << 50, tooLong},
        {most, quint64(most) * perUnit - 1,
         notEnough((quint64(most) * perUnit + megabyte - 1) / megabyte,
                   (quint64(most) * perUnit - 1) / megabyte)},
        {10'000'000, quint64(512) * megabyte,
         notEnough((10'000'000 * perUnit + megabyte - 1) / megabyte, 512)},
        {100, 0, notEnough(1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(ColorizePass::Refusal(c.units, options, c.available), c.refusal);
    }
    // A longer font name and size text leave room for fewer characters.
    vantrel::FadeOptions longTags;
    longTags.fontName = std::string(1000, 'f');
    longTags.sizeText = std::string(1000, 's');
    EXPECT_LT(ColorizePass::MostUnits(longTags), most);
    EXPECT_GE(ColorizePass::MostUnits(longTags) * ColorizePass::MostHtmlPerUnit + 2030,
              (most - 1) * ColorizePass::MostHtmlPerUnit);
}

TEST(AvailableMemory, ReadFromMeminfo) {
    struct Case {
        const char* meminfo;
        std::optional<std::uint64_t> bytes;
    };
    const Case cases[] = {
        {"MemTotal:       24682752 kB\nMemFree:        20163072 kB\n"
         "MemAvailable:   23776256 kB\nBuffers:          101264 kB\n",
         std::uint64_t(23776256) * 1024},
        {"MemAvailable: 0 kB\n", 0},
        {"MemTotal:       24682752 kB\nMemFree:        20163072 kB\n", std::nullopt},
        {"XMemAvailable: 5 kB\n", std::nullopt},
        {"XMemAvailable: 5 kB\nMemAvailable: 7 kB\n", 7 * 1024},
        {"MemAvailable:   lots kB\n", std::nullopt},
        {"MemAvailable: 99999999999999999999999 kB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meminfo);
        EXPECT_EQ(vantrel::AvailableMemoryFromMeminfo(c.meminfo), c.bytes);
    }
    // This system says how much it has.
    EXPECT_GT(vantrel::AvailableMemoryBytes().value_or(0), 0u);
}

#if !defined(__SANITIZE_ADDRESS__)
// Running out of memory part-way through a pass (here: an address-space limit the memory check
// cannot see) ends in a message, with the preview back and the input whole. Run in a child
// process, as the limit cannot be lifted again for the rest of the tests.
TEST_F(LargeText, RunningOutOfMemoryInAPassEndsInAMessage) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        alarm(120);  // a hang fails the test instead of stalling it
        // Nothing is painted here: the painter's helper threads did not come along in the fork.
        window->hide();
        input()->setPlainText(ProseOfLength(3'000'000));
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        std::ifstream status("/proc/self/statm");
        unsigned long long pages = 0;
        status >> pages;
        limit.rlim_cur =
            rlim_t(pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + (256ull << 20));
        setrlimit(RLIMIT_AS, &limit);
        window->DoMultipleFade();
        const bool ok =
            messages == QStringList{QStringLiteral(
                            "There is not enough free memory to colorize this text.")} &&
            !child<QWidget>("rePreview")->isHidden() && htmlText().isEmpty() &&
            input()->document()->characterCount() > 3'000'000;
        std::fflush(stderr);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status)) << "the window died: signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
