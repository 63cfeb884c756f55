// A long paste into the input pane: how long the paste and the first paint take, and how busy
// the pane keeps the processor afterwards while its caret blinks. Run by hand, one case per
// process, under the offscreen platform:
//   vantrel_bench_paste CHARACTERS [one-line|prose] [plain]
// "plain" measures a bare QPlainTextEdit, which holds a line as one block, for comparison.

#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "InputTextEdit.h"

namespace {
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QString Text(qsizetype characters, bool prose) {
    if (!prose) {
        return QString(characters, u'a');
    }
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog ");
    QString text;
    text.reserve(characters + words.size());
    while (text.size() < characters) {
        text += words;
    }
    text.truncate(characters);
    return text;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CHARACTERS [one-line|prose] [plain]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const qsizetype characters = std::strtoll(argv[1], nullptr, 10);
    const bool prose = argc > 2 && std::strcmp(argv[2], "prose") == 0;
    const bool plain = argc > 3 && std::strcmp(argv[3], "plain") == 0;

    std::unique_ptr<QPlainTextEdit> edit;
    if (plain) {
        edit = std::make_unique<QPlainTextEdit>();
    } else {
        edit = std::make_unique<vantrel::InputTextEdit>();
    }
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->resize(620, 60);
    edit->show();
    edit->activateWindow();
    edit->setFocus();
    QApplication::clipboard()->setText(Text(characters, prose));
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    edit->paste();
    const qint64 pasteMs = clock.elapsed();
    clock.restart();
    edit->repaint();
    QApplication::processEvents();
    const qint64 paintMs = clock.elapsed();

    // Idle with the caret blinking: the share of one core the pane takes.
    const double cpuBefore = CpuSeconds();
    clock.restart();
    QTimer::singleShot(3000, &app, &QCoreApplication::quit);
    app.exec();
    const double idleShare = (CpuSeconds() - cpuBefore) / (double(clock.elapsed()) / 1000.0);

    std::printf("%s %lld characters, %s: paste %lld ms, first paint %lld ms, idle %.1f %% CPU\n",
                plain ? "QPlainTextEdit" : "InputTextEdit", static_cast<long long>(characters),
                prose ? "prose in one line" : "one line of 'a'", static_cast<long long>(pasteMs),
                static_cast<long long>(paintMs), idleShare * 100.0);
    return 0;
}
