// Engine speed on ordinary text with line breaks (four colours, quote on), two tables:
//   - the classic FONT-tag HTML in HTML bytes per second next to memcpy of the same number of
//     bytes (1 KB, 100 KB, 10 MB), written into memory the sink lends, as the window does;
//   - every output format and mode next to the classic output on 1 MB and 20 MB, on the paths
//     users run: `vantrel-fade FILE -o /dev/null` (in-process: the file counted, then read
//     again and faded, per line with the counts read ahead) and, where the window is built, one
//     pass of the window's model over the text; with the time each may take at most as a
//     multiple of the classic time.
// The ratios are printed after the tables: the classic output's byte rate over memcpy's, and
// each mode's CPU time over the classic output's on each path (and, for comparison, the call
// on a text in memory), the median of many pairs of runs one right after the other (the
// benchmarks themselves run in random order unless the command line says otherwise).
//
//   build/bin/vantrel_bench [--benchmark_filter=Modes]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FadeCommand.h"
#include "FadeEngine.h"
#include "FadePipeline.h"
#include "OutputSink.h"
#ifdef VANTREL_BENCH_WINDOW
#include "ColorizePass.h"
#include "PassTarget.h"
#endif

namespace {

using vantrel::FormatOptions;
using vantrel::OutputFormat;

struct Size {
    const char* name;
    std::size_t bytes;
};
const Size kMemcpySizes[] = {{"1KB", 1 << 10}, {"100KB", 100 << 10}, {"10MB", 10 << 20}};
const Size kModeSizes[] = {{"1MB", 1 << 20}, {"20MB", 20 << 20}};

// Words and spaces, a CR LF every 60 to 80 characters.
std::string OrdinaryText(std::size_t size) {
    static const char* words[] = {"the",    "colour", "of",   "every", "character", "fades",
                                  "slowly", "from",   "red",  "to",    "green",     "and",
                                  "blue",   "while",  "text", "stays", "readable",  "Vantrel"};
    std::string text;
    std::size_t line = 0, i = 0;
    while (text.size() < size) {
        const std::string word = words[(i * 7 + i / 3) % std::size(words)];
        ++i;
        if (line + word.size() > 60 + i % 20) {
            text += "\r\n";
            line = 0;
        } else if (line > 0) {
            text += ' ';
            ++line;
        }
        text += word;
        line += word.size();
    }
    text.resize(size);
    return text;
}

const std::string& TextOfSize(std::size_t size) {
    static std::map<std::size_t, std::string> texts;
    auto found = texts.find(size);
    if (found == texts.end()) {
        found = texts.emplace(size, OrdinaryText(size)).first;
    }
    return found->second;
}

const std::vector<vantrel::ColorValue> kColors = {0x0000FF, 0x00FF00, 0xFF0000, 0x000000};

// Lends one buffer that receives the whole HTML, as a caller that keeps it in memory would.
class BufferSink : public vantrel::FadeSink {
  public:
    BufferSink(char* buffer, std::size_t size) : m_cursor(buffer), m_end(buffer + size) {}
    void OnHtml(std::string_view html) override {
        std::memcpy(m_cursor, html.data(), html.size());
        m_cursor += html.size();
    }
    std::span<char> HtmlSpace(std::size_t) override { return {m_cursor, m_end}; }
    void HtmlWritten(std::size_t bytes) override { m_cursor += bytes; }
    bool WantsColors() const override { return false; }

  private:
    char* m_cursor;
    char* m_end;
};

std::size_t HtmlSize(const std::string& text) {
    return vantrel::DoMultipleFadeToString(text, kColors, vantrel::FadeOptions()).size();
}

void BM_Engine(benchmark::State& state, std::size_t textSize) {
    const std::string& text = TextOfSize(textSize);
    const std::size_t htmlSize = HtmlSize(text);
    const std::size_t bufferSize = htmlSize + 4096;  // the writer wants a little room to spare
    auto buffer = std::make_unique<char[]>(bufferSize);
    std::memset(buffer.get(), 0, bufferSize);  // fault the pages in before timing
    const vantrel::FadeOptions options;
    for (auto _ : state) {
        BufferSink sink(buffer.get(), bufferSize);
        vantrel::DoMultipleFade(text, kColors, options, sink);
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(static_cast<std::size_t>(state.iterations()) * htmlSize));
}

void BM_Memcpy(benchmark::State& state, std::size_t textSize) {
    const std::size_t htmlSize = HtmlSize(TextOfSize(textSize));
    auto from = std::make_unique<char[]>(htmlSize);
    auto to = std::make_unique<char[]>(htmlSize);
    std::memset(from.get(), 'x', htmlSize);
    std::memset(to.get(), 0, htmlSize);
    for (auto _ : state) {
        std::memcpy(to.get(), from.get(), htmlSize);
        benchmark::DoNotOptimize(to.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(static_cast<std::size_t>(state.iterations()) * htmlSize));
}

// A format or mode of vantrel-fade, and the most time it may take next to the classic output.
struct Mode {
    const char* name;
    FormatOptions format;
    double goal;  // 0 for the classic output itself
};

std::vector<Mode> Modes() {
    const auto with = [](auto change) {
        FormatOptions format;
        change(format);
        return format;
    };
    return {
        {"classic", FormatOptions{}, 0},
        {"ansi", with([](FormatOptions& f) { f.format = OutputFormat::Ansi; }), 1.25},
        {"span", with([](FormatOptions& f) { f.format = OutputFormat::Span; }), 1.25},
        {"bbcode", with([](FormatOptions& f) { f.format = OutputFormat::Bbcode; }), 1.25},
        {"merge", with([](FormatOptions& f) { f.merge = true; }), 1.25},
        {"per-line", with([](FormatOptions& f) { f.perLine = true; }), 1.25},
        {"skip-whitespace", with([](FormatOptions& f) { f.skipWhitespace = true; }), 1.25},
        {"oklab", with([](FormatOptions& f) { f.space = vantrel::ColorSpace::Oklab; }), 2},
        {"hsv", with([](FormatOptions& f) { f.space = vantrel::ColorSpace::Hsv; }), 2},
        {"list-colors", with([](FormatOptions& f) { f.format = OutputFormat::ColorList; }), 0},
        {"minecraft", with([](FormatOptions& f) { f.format = OutputFormat::Minecraft; }), 2},
        {"minimessage", with([](FormatOptions& f) { f.format = OutputFormat::MiniMessage; }), 2},
        {"irc", with([](FormatOptions& f) { f.format = OutputFormat::Irc; }), 2},
        {"ansi256", with([](FormatOptions& f) { f.format = OutputFormat::Ansi256; }), 2},
        {"ansi16", with([](FormatOptions& f) { f.format = OutputFormat::Ansi16; }), 2},
        {"discord", with([](FormatOptions& f) { f.format = OutputFormat::Discord; }), 2},
        {"minecraft-json", with([](FormatOptions& f) { f.format = OutputFormat::MinecraftJson; }),
         2},
        {"template", with([](FormatOptions& f) {
             f.format = OutputFormat::Template;
             f.templateElement = "<c=#{HEX}>{text}</c>";
         }),
         2},
        {"bold", with([](FormatOptions& f) { f.effects.bold = true; }), 1.25},
        {"minecraft-bold", with([](FormatOptions& f) {
             f.format = OutputFormat::Minecraft;
             f.effects.bold = true;
         }),
         2},
    };
}

// Where a fade runs: the paths users run, and the call on a text in memory.
enum class Path { File, Window, Memory };
const char* PathName(Path path) {
    return path == Path::File ? "file" : path == Path::Window ? "window" : "memory";
}

// The text of `size` bytes as a file, made once.
const std::string& FileOfSize(std::size_t size) {
    static std::map<std::size_t, std::string> files;
    auto found = files.find(size);
    if (found == files.end()) {
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("vantrel-bench-" + std::to_string(::getpid()) + "-" + std::to_string(size) + ".txt"))
                .string();
        std::ofstream(path, std::ios::binary) << TextOfSize(size);
        found = files.emplace(size, path).first;
        std::atexit([] {
            for (const auto& [bytes, name] : files) {
                std::filesystem::remove(name);
            }
        });
    }
    return found->second;
}

// vantrel-fade's arguments for the four colours and `format`.
std::vector<std::string> CommandLine(const FormatOptions& format, const std::string& file) {
    std::vector<std::string> args = {"--colors", "0000FF,00FF00,FF0000,000000", "-o", "/dev/null"};
    // By OutputFormat's order; the colour list is an option of its own.
    static const char* const kFormats[] = {
        "font",        "span", "bbcode",  "ansi",   "",        "minecraft",      "minecraft-amp",
        "minimessage", "irc",  "ansi256", "ansi16", "discord", "minecraft-json", "template"};
    if (format.format == OutputFormat::ColorList) {
        args.push_back("--list-colors");
    } else {
        args.insert(args.end(), {"--format", kFormats[static_cast<int>(format.format)]});
    }
    if (format.format == OutputFormat::Template) {
        args.insert(args.end(), {"--template", format.templateElement});
    }
    if (format.effects.bold) {
        args.push_back("--bold");
    }
    static const char* const kSpaces[] = {"rgb", "oklab", "hsv"};
    args.insert(args.end(), {"--space", kSpaces[static_cast<int>(format.space)]});
    if (format.merge) {
        args.push_back("--merge");
    }
    if (format.perLine) {
        args.push_back("--per-line");
    }
    if (format.skipWhitespace) {
        args.push_back("--skip-whitespace");
    }
    args.push_back(file);
    return args;
}

#ifdef VANTREL_BENCH_WINDOW
// Takes the pass's results as the window would, without widgets: the HTML is kept (the pane
// holds it), the preview's runs counted.
class PaneTarget : public vantrel::PassTarget {
  public:
    void PassStarting(const QString&) override { m_html.clear(); }
    void PreviewStarting(const QString&, const QString&, vantrel::ColorValue,
                         const vantrel::TextEffects&) override {}
    void PreviewColors(qsizetype, qsizetype, vantrel::ColorValue) override { ++m_runs; }
    void HtmlPiece(QStringView piece) override { m_html.append(piece); }
    void PassProgress(const QString&, int) override {}
    void PassFinished(const QString&) override {}
    void PassFailed() override { std::abort(); }

  private:
    QString m_html;
    std::size_t m_runs = 0;
};
#endif

// One run of `format` on the text of `size` bytes along `path`.
void RunOn(Path path, std::size_t size, const FormatOptions& format) {
    switch (path) {
        case Path::File: {
            std::istringstream in;
            std::ostringstream out, err;
            const std::vector<std::string> args = CommandLine(format, FileOfSize(size));
            if (vantrel::cli::RunFadeCommand(args, in, out, err) != 0) {
                std::cerr << err.str();
                std::abort();
            }
            return;
        }
        case Path::Window: {
#ifdef VANTREL_BENCH_WINDOW
            static std::map<std::size_t, QString> texts;
            auto found = texts.find(size);
            if (found == texts.end()) {
                found = texts.emplace(size, QString::fromLatin1(TextOfSize(size))).first;
            }
            vantrel::PassRequest request{found->second, kColors, {}, format, QString(), 0xFFFFFF};
            PaneTarget target;
            if (!vantrel::ColorizePass::Run(request, target).ok()) {
                std::abort();
            }
#endif
            return;
        }
        case Path::Memory: {
            vantrel::OutputSink sink(
                [](std::string_view piece) { benchmark::DoNotOptimize(piece.data()); });
            vantrel::FormatFade(TextOfSize(size), kColors, vantrel::FadeOptions{}, format, sink);
            return;
        }
    }
}

void BM_Mode(benchmark::State& state, std::size_t textSize, FormatOptions format) {
    FileOfSize(textSize);
    for (auto _ : state) {
        RunOn(Path::File, textSize, format);
    }
}

// Keeps each run's CPU time and byte rate so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            // The name as registered, without "/repeats:5".
            const std::string& name = run.run_name.function_name;
            const auto known = cpuTimes.find(name);
            if (known == cpuTimes.end() || run.GetAdjustedCPUTime() < known->second) {
                cpuTimes[name] = run.GetAdjustedCPUTime();
            }
            const auto rate = run.counters.find("bytes_per_second");
            if (rate != run.counters.end()) {
                rates[run.benchmark_name()] = rate->second;
            }
        }
    }
    std::map<std::string, double> rates;
    std::map<std::string, double> cpuTimes;
};

// The CPU time of this thread, in seconds.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A mode's time over the classic output's: the median of the ratios of pairs of runs, the two
// one right after the other (the order alternating). What else the machine does in a moment
// weighs on both runs of a pair alike, where separate benchmarks a second apart, or the best
// of each side, can meet different loads (this machine's speed may change by half from one
// second to the next).
double PairedRatio(Path path, std::size_t size, const FormatOptions& format, int pairs) {
    const auto timed = [&](const FormatOptions& which) {
        const double start = ThreadCpuSeconds();
        RunOn(path, size, which);
        return ThreadCpuSeconds() - start;
    };
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        double classic = 0;
        double mode = 0;
        if (i % 2 == 0) {
            classic = timed(FormatOptions{});
            mode = timed(format);
        } else {
            mode = timed(format);
            classic = timed(FormatOptions{});
        }
        ratios.push_back(mode / classic);
    }
    const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    return *middle;
}

std::string ModeName(const Mode& mode, const Size& size) {
    return std::string("Modes/") + mode.name + "/" + size.name;
}

}  // namespace

int main(int argc, char** argv) {
    for (const Size& size : kMemcpySizes) {
        benchmark::RegisterBenchmark((std::string("Engine/") + size.name).c_str(), BM_Engine,
                                     size.bytes);
        benchmark::RegisterBenchmark((std::string("Memcpy/") + size.name).c_str(), BM_Memcpy,
                                     size.bytes);
    }
    const std::vector<Mode> modes = Modes();
    for (const Size& size : kModeSizes) {
        for (const Mode& mode : modes) {
            benchmark::RegisterBenchmark(ModeName(mode, size).c_str(), BM_Mode, size.bytes,
                                         mode.format)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5);
        }
    }
    std::vector<char*> arguments(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(arguments.begin(), arguments.end(), [](const char* argument) {
            return std::string_view(argument).starts_with("--benchmark_enable_random_interleaving");
        })) {
        arguments.insert(arguments.begin() + 1, interleave);
    }
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "\nclassic output / memcpy (HTML bytes per second):\n";
    for (const Size& size : kMemcpySizes) {
        const auto engine = reporter.rates.find(std::string("Engine/") + size.name);
        const auto copy = reporter.rates.find(std::string("Memcpy/") + size.name);
        if (engine != reporter.rates.end() && copy != reporter.rates.end() && copy->second > 0) {
            std::cout << "  " << size.name << ": " << engine->second / 1e9 << " GB/s / "
                      << copy->second / 1e9 << " GB/s = " << engine->second / copy->second
                      << (size.bytes == (10u << 20) ? "  (goal: at least 0.5)" : "") << "\n";
        }
    }
    std::cout << "\neach format and mode / the classic output (CPU time, median of paired runs; "
                 "the goals hold for the file and the window):\n";
    std::vector<Path> paths = {Path::File, Path::Memory};
#ifdef VANTREL_BENCH_WINDOW
    paths.insert(paths.begin() + 1, Path::Window);
#endif
    for (const Size& size : kModeSizes) {
        // Enough pairs for about a second of each mode.
        const int pairs = size.bytes < (10u << 20) ? 51 : 15;
        for (const Mode& mode : modes) {
            if (reporter.cpuTimes.find(ModeName(mode, size)) == reporter.cpuTimes.end()) {
                continue;  // left out by --benchmark_filter
            }
            std::cout << "  " << std::left << std::setw(16) << mode.name << std::setw(6)
                      << size.name;
            bool over = false;
            for (const Path path : paths) {
                const double ratio = PairedRatio(path, size.bytes, mode.format, pairs);
                over = over || (path != Path::Memory && mode.goal > 0 && ratio > mode.goal);
                std::cout << "  " << PathName(path) << " " << std::fixed << std::setprecision(2)
                          << ratio;
            }
            if (mode.goal > 0) {
                std::cout << "  (goal: at most " << mode.goal << ")" << (over ? "  OVER" : "");
            }
            std::cout << "\n";
        }
    }
    benchmark::Shutdown();
    return 0;
}
