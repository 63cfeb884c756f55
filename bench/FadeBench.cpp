// Engine throughput in HTML bytes per second for ordinary text with line breaks (four
// colours, quote on), next to memcpy of the same number of bytes in the same run; the ratio
// engine / memcpy is printed at the end.
//
//   build/bin/vantrel_bench [--benchmark_filter=10MB]

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "FadeEngine.h"

namespace {

struct Size {
    const char* name;
    std::size_t bytes;
};
const Size kSizes[] = {{"1KB", 1 << 10}, {"100KB", 100 << 10}, {"10MB", 10 << 20}};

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

const std::vector<vantrel::ColorValue> kColors = {0x0000FF, 0x00FF00, 0xFF0000, 0x000000};

// Lends one buffer that receives the whole HTML, as a caller that keeps it in memory would.
class BufferSink : public vantrel::FadeSink {
  public:
    BufferSink(char* buffer, std::size_t size) : cursor_(buffer), end_(buffer + size) {}
    void OnHtml(std::string_view html) override {
        std::memcpy(cursor_, html.data(), html.size());
        cursor_ += html.size();
    }
    std::span<char> HtmlSpace(std::size_t) override { return {cursor_, end_}; }
    void HtmlWritten(std::size_t bytes) override { cursor_ += bytes; }
    bool WantsColors() const override { return false; }

  private:
    char* cursor_;
    char* end_;
};

std::size_t HtmlSize(const std::string& text) {
    return vantrel::DoMultipleFadeToString(text, kColors, vantrel::FadeOptions()).size();
}

void BM_Engine(benchmark::State& state, std::size_t textSize) {
    const std::string text = OrdinaryText(textSize);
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
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * htmlSize));
}

void BM_Memcpy(benchmark::State& state, std::size_t textSize) {
    const std::size_t htmlSize = HtmlSize(OrdinaryText(textSize));
    auto from = std::make_unique<char[]>(htmlSize);
    auto to = std::make_unique<char[]>(htmlSize);
    std::memset(from.get(), 'x', htmlSize);
    std::memset(to.get(), 0, htmlSize);
    for (auto _ : state) {
        std::memcpy(to.get(), from.get(), htmlSize);
        benchmark::DoNotOptimize(to.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * htmlSize));
}

// Keeps each run's byte rate so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (rate != run.counters.end()) {
                rates[run.benchmark_name()] = rate->second;
            }
        }
    }
    std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
    for (const Size& size : kSizes) {
        benchmark::RegisterBenchmark((std::string("Engine/") + size.name).c_str(), BM_Engine,
                                     size.bytes);
        benchmark::RegisterBenchmark((std::string("Memcpy/") + size.name).c_str(), BM_Memcpy,
                                     size.bytes);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "\nengine / memcpy (HTML bytes per second):\n";
    for (const Size& size : kSizes) {
        const auto engine = reporter.rates.find(std::string("Engine/") + size.name);
        const auto copy = reporter.rates.find(std::string("Memcpy/") + size.name);
        if (engine != reporter.rates.end() && copy != reporter.rates.end() && copy->second > 0) {
            std::cout << "  " << size.name << ": " << engine->second / 1e9 << " GB/s / "
                      << copy->second / 1e9 << " GB/s = " << engine->second / copy->second << "\n";
        }
    }
    benchmark::Shutdown();
    return 0;
}
