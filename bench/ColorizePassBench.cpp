// Times one whole colorize pass through the main window (HTML pane filled, preview coloured and
// shown, first paint done) and measures its peak memory above the idle window, per input
// character. Usage: vantrel_bench_colorize 10k|100k|1m|10m|1m-one-line

#include <sys/resource.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "ExactTextEdit.h"
#include "InputTextEdit.h"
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

// A figure of /proc/self/status in kB: VmRSS (now) or VmHWM (the peak).
long statusKb(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return -1;
}

// From now on the peak counts from the present size (Linux: "5" resets VmHWM).
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}
}  // namespace

int main(int argc, char** argv) {
    // The window's settings go to a folder of their own, never the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("100k");
    qsizetype size = 100'000;
    bool lineBreaks = true;
    if (which == QStringLiteral("10k")) {
        size = 10'000;
    } else if (which == QStringLiteral("1m")) {
        size = 1'000'000;
    } else if (which == QStringLiteral("10m")) {
        size = 10'000'000;
    } else if (which == QStringLiteral("1m-one-line")) {
        size = 1'000'000;
        lineBreaks = false;
    }
    vantrel::MessageBox::setInterceptor(
        [](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });

    TfmMain window;
    window.show();
    auto* input = window.findChild<vantrel::InputTextEdit*>(QStringLiteral("memInput"));
    input->setExactText(makeText(size, lineBreaks));
    const qsizetype characters = window.model().Input().Text().size();  // line breaks CR LF
    QCoreApplication::processEvents();
    const long idleKb = statusKb("VmRSS");
    const bool peakReset = resetPeak();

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
    const long peakKb = statusKb("VmHWM");
    const auto* html = window.findChild<vantrel::ExactTextEdit*>(QStringLiteral("memHTML"));

    std::printf(
        "%-12s %9lld characters  %7lld ms wall  %7lld ms CPU  idle %5ld MB  peak %5ld MB  "
        "%6.1f bytes per character above idle%s  HTML %lld\n",
        qPrintable(which), static_cast<long long>(characters), static_cast<long long>(elapsed),
        cpuMs, idleKb / 1024, peakKb / 1024,
        double(peakKb - idleKb) * 1024.0 / double(std::max<qsizetype>(1, characters)),
        peakReset ? "" : " (peak since start: no reset)",
        static_cast<long long>(html->exactLength()));
    return 0;
}
