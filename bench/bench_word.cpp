// Speed of writing tickets as a Word document: 70 tickets, two to a page, with a picture in every
// tenth or without pictures, written as Word and as RTF; writing Word must take no more than one
// and a half times as long as RTF, the zip package included.
#include "TicketDocuments.h"
#include "text/office/WordWriter.h"
#include "text/rtf/RtfWriter.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <limits>

using namespace Quorvandel;

namespace {

void BM_Write_70_tickets(benchmark::State& state, QByteArray (*write)(const QTextDocument&)) {
    const auto document = tickets(70, 2);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = write(*document);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["file_kB"] = size / 1024.0;
}
BENCHMARK_CAPTURE(BM_Write_70_tickets, rtf, RtfWriter::toRtf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write_70_tickets, word, WordWriter::toWord)->Unit(benchmark::kMillisecond);

// The two in turns, each the least processor time of its runs (other processes on a shared
// machine slow single runs down): `word_to_rtf` is the ratio the target holds to, 1.5 at most.
// Argument 1: with pictures, which RTF writes as hexadecimal digits at every place they show.
void BM_WordAgainstRtf_70_tickets(benchmark::State& state) {
    const auto document = tickets(70, 2, state.range(0) != 0);
    const auto cpuTime = [&document](bool word) {
        const std::clock_t start = std::clock();
        if (word)
            benchmark::DoNotOptimize(WordWriter::toWord(*document).size());
        else
            benchmark::DoNotOptimize(RtfWriter::toRtf(*document).size());
        return double(std::clock() - start) / CLOCKS_PER_SEC;
    };
    double rtf = std::numeric_limits<double>::max();
    double word = rtf;
    for (auto _ : state) {
        for (int run = 0; run < 5; ++run) {
            rtf = std::min(rtf, cpuTime(false));
            word = std::min(word, cpuTime(true));
        }
    }
    state.counters["ms_rtf"] = rtf * 1e3;
    state.counters["ms_word"] = word * 1e3;
    state.counters["word_to_rtf"] = word / rtf;
}
BENCHMARK(BM_WordAgainstRtf_70_tickets)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace
