// Times colour lists through the main window: the longest list the window takes replacing the
// first run's four (buttons made, shown and painted), a seven-colour gradient replacing it, the
// whole list changed, and a list of 100,000 colours being refused. Run by hand:
//   vantrel_bench_color_list [COLOURS]     (default: as many as the window takes)

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "MessageBox.h"
#include "TfmMain.h"

namespace {
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::vector<vantrel::ColorValue> Shades(std::size_t count, vantrel::ColorValue step) {
    std::vector<vantrel::ColorValue> colors(count);
    for (std::size_t i = 0; i < count; ++i) {
        colors[i] = vantrel::ColorValue(i * step) & 0xFFFFFFu;
    }
    return colors;
}

// One step, until the window has painted what it shows.
void Time(const char* what, TfmMain& window, const std::function<void()>& step) {
    const double cpuBefore = CpuSeconds();
    QElapsedTimer clock;
    clock.start();
    step();
    QCoreApplication::processEvents();
    window.repaint();
    window.findChild<QScrollArea*>(QStringLiteral("scbColorList"))->viewport()->repaint();
    std::printf("%-44s %6lld ms wall %6lld ms CPU  %zu colours\n", what,
                static_cast<long long>(clock.elapsed()),
                static_cast<long long>((CpuSeconds() - cpuBefore) * 1000),
                window.model().Colors().size());
}
}  // namespace

int main(int argc, char** argv) {
    // The window's settings go to a folder of their own, never the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    QApplication app(argc, argv);
    const std::size_t count =
        argc > 1 ? std::strtoul(argv[1], nullptr, 10) : vantrel::WindowModel::MostColors;
    vantrel::MessageBox::setInterceptor(
        [](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });
    TfmMain window;
    window.show();
    QCoreApplication::processEvents();
    Time("long list replaces the four", window,
         [&] { window.model().ReplaceColors(Shades(count, 0x010307)); });
    Time("long list changed in every colour", window,
         [&] { window.model().ReplaceColors(Shades(count, 0x030501)); });
    Time("seven colours replace the long list", window,
         [&] { window.model().ReplaceColors(Shades(7, 0x252525)); });
    Time("100,000 colours asked for (refused)", window,
         [&] { window.model().ReplaceColors(Shades(100000, 0x010101)); });
    return 0;
}
