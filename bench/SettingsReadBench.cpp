// Reading a settings file of mixed lines: values of every kind, deletions of values and of
// keys, continued hex data and comments. Reading must stay near-linear in the number of lines
// whatever their mix, so the time per line is printed for each size, and its growth from the
// smallest to the largest file at the end (about 1 when linear; caches make it somewhat more).
//
//   build/bin/vantrel_bench_settings [--benchmark_filter=1M]

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>

#include "settings/RegFileReader.h"

namespace {

struct Size {
    const char* name;
    int lines;
};
const Size kSizes[] = {{"10k", 10'000}, {"100k", 100'000}, {"1M", 1'000'000}};

// About `lines` lines in blocks of twenty: a key with values of each kind, a continued hex value
// and a comment; every block deletes two values of its own and the key made two blocks before;
// every tenth block deletes a thousand values of one big key kept throughout.
std::string MixedSettings(int lines) {
    const std::string root = "HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel";
    std::string file = "REGEDIT4\n\n";
    int big = 0;
    int bigDeleted = 0;
    int written = 2;
    for (int block = 0; written < lines; ++block) {
        const std::string key = root + "\\K" + std::to_string(block);
        file += "[" + key + "]\n";
        for (int i = 0; i < 8; ++i) {
            file += "\"Item" + std::to_string(i) + "\"=\"line " + std::to_string(block) +
                    " with \\\"quotes\\\" and \\\\ slashes\"\n";
        }
        file += "\"Size\"=dword:" + std::to_string(10000000 + block) + "\n";
        file += "\"Data\"=hex:01,02,03,04,05,06,07,08,\\\n  09,0a,0b,0c\n";
        file += "; block " + std::to_string(block) + "\n";
        file += "\"Item3\"=-\n\"Item5\"=-\n";
        if (block >= 2) {
            file += "[-" + root + "\\K" + std::to_string(block - 2) + "]\n";
        }
        file += "[" + root + "\\Big]\n";
        for (int i = 0; i < 3; ++i) {
            file += "\"V" + std::to_string(big++) + "\"=\"x\"\n";
        }
        written += 20;
        if (block % 10 == 9) {
            for (; bigDeleted + 1000 <= big - 1000; written += 1) {
                file += "\"V" + std::to_string(bigDeleted++) + "\"=-\n";
            }
        }
    }
    return file;
}

void BM_ReadSettings(benchmark::State& state, int lines) {
    const std::string file = MixedSettings(lines);
    const auto lineCount = static_cast<double>(std::count(file.begin(), file.end(), '\n'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vantrel::ParseRegFile(file));
    }
    state.counters["lines_per_second"] =
        benchmark::Counter(lineCount, benchmark::Counter::kIsIterationInvariantRate);
}

// Keeps each size's line rate so the growth of the time per line can be printed after the table.
class GrowthReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("lines_per_second");
            if (rate != run.counters.end() && rate->second > 0) {
                nsPerLine[run.benchmark_name()] = 1e9 / rate->second;
            }
        }
    }
    std::map<std::string, double> nsPerLine;
};

}  // namespace

int main(int argc, char** argv) {
    for (const Size& size : kSizes) {
        benchmark::RegisterBenchmark((std::string("ReadSettings/") + size.name).c_str(),
                                     BM_ReadSettings, size.lines)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto first = reporter.nsPerLine.find(std::string("ReadSettings/") + kSizes[0].name);
    const auto last =
        reporter.nsPerLine.find(std::string("ReadSettings/") + kSizes[std::size(kSizes) - 1].name);
    if (first != reporter.nsPerLine.end() && last != reporter.nsPerLine.end()) {
        std::cout << "\ntime per line, " << kSizes[std::size(kSizes) - 1].name << " / "
                  << kSizes[0].name << ": " << last->second << " ns / " << first->second
                  << " ns = " << last->second / first->second << " (1 when linear)\n";
    }
    benchmark::Shutdown();
    return 0;
}
