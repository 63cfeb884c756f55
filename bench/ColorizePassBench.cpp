// Times one whole colorize pass through the main window: HTML pane filled, preview coloured
// and shown, first paint done. Usage: vantrel_bench_colorize 10k|100k|1m|10m|1m-one-line

#include <sys/resource.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextStream>
#include <cstdio>

#include "MessageBox.h"
#include "TfmMain.h"

namespace {
// Ordinary prose: words of varying length, a line break about every 70 characters if wanted.
QString makeText(qsizetype size, bool lineBreaks) {
    static const char* words[] = {"the",    "colour",    "fades", "across", "every",
                                  "single", "character", "of",    "this",   "text,",
                                  "line",   "by",        "line."};
    QString text;
    text.reserve(size + 16);
    qsizetype lineLength = 0;
    std::size_t w = 0;
    while (text.size() < size) {
        const QString word = QString::fromLatin1(words[w++ % std::size(words)]);
        text += word;
        lineLength += word.size();
        if (lineBreaks && lineLength > 70) {
            text += QStringLiteral("\n");
            lineLength = 0;
        } else {
            text += u' ';
            ++lineLength;
        }
    }
    text.truncate(size);
    return text;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("100k");
    qsizetype size = 100'000;
    bool lineBreaks = true;
    if (which == QStringLiteral("10k")) {
        size = 10'000;
    } else if (which == QStringLiteral("1m")) {
        size = 1'000'000;
    } else if (which == QStringLiteral("10m")) {
        // Near the longest text a pass takes, once its line breaks are CR LF.
        size = TfmMain::MostPassCharacters / 50 * 49;
    } else if (which == QStringLiteral("1m-one-line")) {
        size = 1'000'000;
        lineBreaks = false;
    }
    vantrel::MessageBox::setInterceptor(
        [](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });

    TfmMain window;
    window.show();
    auto* input = window.findChild<QPlainTextEdit*>(QStringLiteral("memInput"));
    input->setPlainText(makeText(size, lineBreaks));
    QCoreApplication::processEvents();
    const long rssBefore = peakRssKb();

    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    window.mitColorizeClick();
    // First paint of the whole window, the two panes included.
    QCoreApplication::processEvents();
    window.repaint();
    for (const char* name : {"memHTML", "rePreview"}) {
        window.findChild<QAbstractScrollArea*>(QString::fromLatin1(name))->viewport()->repaint();
    }
    const qint64 elapsed = clock.elapsed();
    const auto cpuMs = static_cast<long long>((cpuSeconds() - cpuBefore) * 1000);

    std::printf(
        "%-12s %9lld characters  %7lld ms wall  %7lld ms CPU  peak RSS %5ld MB (before the pass "
        "%ld MB)  HTML %lld\n",
        qPrintable(which), static_cast<long long>(size), static_cast<long long>(elapsed), cpuMs,
        peakRssKb() / 1024, rssBefore / 1024, static_cast<long long>(window.HtmlText().size()));
    return 0;
}
