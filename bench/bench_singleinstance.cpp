// How long a second start of the program waits for a first instance that does not answer (it
// is busy, or hung) before it gives up: the hand-off's one-second bound, as the user feels it.

#include "platform/SingleInstance.h"

#include <benchmark/benchmark.h>

using namespace Quorvandel;

namespace {

void BM_HandOverToAFirstThatNeverAnswers(benchmark::State& state) {
    // This process is the first instance and never returns to its event loop while the second
    // one waits.
    SingleInstance first(QStringLiteral("QuorvandelBenchmark"));
    if (!first.claim()) {
        state.SkipWithError("the benchmark's channel is taken");
        return;
    }
    SingleInstance second(QStringLiteral("QuorvandelBenchmark"));
    for (auto _ : state) {
        const bool taken =
            second.handOver(QStringLiteral("/tmp/x.vop")) == SingleInstance::HandOver::Taken;
        benchmark::DoNotOptimize(taken);
    }
    state.counters["bound_ms"] = SingleInstance::kHandOverTimeoutMs;
}
BENCHMARK(BM_HandOverToAFirstThatNeverAnswers)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
