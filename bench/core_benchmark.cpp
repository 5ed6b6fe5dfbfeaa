// Read, convert and join a generated page of a million lines (about 64 MB),
// as loading, converting and copying it all does, in both styles.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clipboard_export.h"
#include "line_converter.h"
#include "page_converter.h"
#include "page_generator.h"
#include "peak_memory.h"
#include "source_file.h"
#include "source_reader.h"

namespace varnelle::bench {
namespace {

const std::string& PagePath() {
    static const std::string path = [] {
        std::filesystem::create_directories(VARNELLE_BENCH_TMP);
        const std::string page = std::string(VARNELLE_BENCH_TMP) + "/page.html";
        if (!WritePage(page, 1000000)) {
            std::fprintf(stderr, "cannot write %s\n", page.c_str());
            std::exit(1);
        }
        return page;
    }();
    return path;
}

void ReportPage(benchmark::State& state) {
    const auto pageBytes = static_cast<std::int64_t>(std::filesystem::file_size(PagePath()));
    state.SetBytesProcessed(state.iterations() * pageBytes);
    state.counters["peak_MiB"] = PeakMegabytes();
    state.counters["page_MiB"] = static_cast<double>(pageBytes) / (1024.0 * 1024.0);
}

// The way the form goes: the list of entries, the list of output lines, then
// the joined text of all of them.
void ReadConvertJoin(benchmark::State& state, int mode) {
    const std::string& page = PagePath();
    ResetPeak();
    for (auto _ : state) {
        std::optional<SourcePage> source = ReadSourceLines(page);
        const LineList lines = ConvertLines(std::move(source->lines), source->endsLine, mode);
        std::string text = JoinSelectedLines(lines, std::vector<bool>(lines.size(), true));
        benchmark::DoNotOptimize(text.data());
    }
    ReportPage(state);
}

// The same text, handed on in chunks as the entries are read, with no lists.
void StreamConvertJoin(benchmark::State& state, int mode) {
    const std::string& page = PagePath();
    ResetPeak();
    for (auto _ : state) {
        PageConverter converter(mode, [](std::string_view chunk) {
            benchmark::DoNotOptimize(chunk.data());
            return true;
        });
        SourceFile file;
        file.Open(page);
        FeedBlocks(file, [&converter](std::string_view block) { return converter.Feed(block); });
        converter.Finish();
    }
    ReportPage(state);
}

BENCHMARK_CAPTURE(ReadConvertJoin, string, kConvertString)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadConvertJoin, char, kConvertChar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StreamConvertJoin, string, kConvertString)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StreamConvertJoin, char, kConvertChar)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnelle::bench

BENCHMARK_MAIN();
