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
}  // namespace

TEST_F(LargeText, FiftyMegabytesPastedAreKeptAndThePassIsRefusedWithAMessage) {
    // A first pass leaves HTML that the refused pass must not take away.
    QTest::keyClick(input(), Qt::Key_F2);
    const QString earlierHtml = window->HtmlText();
    ASSERT_FALSE(earlierHtml.isEmpty());

    input()->selectAll();
    const QString pasted = ProseOfLength(50'000'000);
    EXPECT_EQ(PasteWithKeys(pasted),
              QStringLiteral("Inserting 50,000,000 characters. Please wait!"));
    EXPECT_EQ(statusBar()->wholeBarText(), QString());
    EXPECT_FALSE(QApplication::overrideCursor());
    ASSERT_EQ(input()->document()->characterCount() - 1, pasted.size());

    QTest::keyClick(input(), Qt::Key_F2);
    // Counted as the pass would take it, every line break CR LF.
    const QString characters =
        QLocale(QLocale::English).toString(pasted.size() + pasted.count(u'\n'));
    EXPECT_EQ(messages, QStringList{QStringLiteral("This text is too long to colorize here: it "
                                                   "has %1 characters, and the most is "
                                                   "10,000,000. vantrel-fade colorizes texts of "
                                                   "any length.")
                                        .arg(characters)});
    EXPECT_EQ(window->HtmlText(), earlierHtml);
    EXPECT_EQ(input()->document()->characterCount() - 1, pasted.size());
    EXPECT_FALSE(statusBar()->wholeBarText().startsWith(QStringLiteral("Generating")));

    // The window goes on working.
    input()->setPlainText(QStringLiteral("ab"));
    messages.clear();
    QTest::keyClick(input(), Qt::Key_F2);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(window->HtmlText().contains(QStringLiteral(">b</FONT>")));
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
    EXPECT_TRUE(window->HtmlText().endsWith(QStringLiteral("</FONT></FONT>")));
    EXPECT_GT(window->HtmlText().size(), 28 * pasted.size());
}

TEST(PassRefusal, LengthThenMemory) {
    constexpr qsizetype most = TfmMain::MostPassCharacters;
    constexpr quint64 perCharacter = TfmMain::PassBytesPerCharacter;
    struct Case {
        qsizetype characters;
        std::optional<quint64> available;
        QString refusal;
    };
    const QString tooLong = QStringLiteral(
        "This text is too long to colorize here: it has 10,000,001 characters, and the most is "
        "10,000,000. vantrel-fade colorizes texts of any length.");
    const Case cases[] = {
        {1, std::nullopt, {}},
        {most, std::nullopt, {}},
        {most, quint64(most) * perCharacter, {}},
        {most + 1, std::nullopt, tooLong},
        {most + 1, quint64(1) << 50, tooLong},
        {most, quint64(most) * perCharacter - 1,
         QStringLiteral("There is not enough free memory to colorize this text: it needs about "
                        "2,671 MB, and 2,670 MB are free.")},
        {4'000'000, quint64(512) * 1024 * 1024,
         QStringLiteral("There is not enough free memory to colorize this text: it needs about "
                        "1,069 MB, and 512 MB are free.")},
        {100, 0,
         QStringLiteral("There is not enough free memory to colorize this text: it needs about "
                        "1 MB, and 0 MB are free.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        EXPECT_EQ(TfmMain::PassRefusal(c.characters, c.available), c.refusal);
    }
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
            !child<QWidget>("rePreview")->isHidden() && window->HtmlText().isEmpty() &&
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
