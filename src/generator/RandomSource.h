#pragma once

#include <QtGlobal>

#include <optional>
#include <random>

namespace Quorvandel {

// The draws of a run: uniform over 0 ... n-1. Seeded from the clock for every run, so that runs
// differ; a fixed seed makes a run repeatable, with the same draws on every platform. A seed taken
// from the clock is a seed like a fixed one: seed() tells it, and giving it back repeats the run.
class RandomSource {
public:
    explicit RandomSource(std::optional<quint64> fixedSeed = std::nullopt);

    // Seeds from the fixed seed or from the clock.
    void reseed();
    // The seed of the last reseed.
    quint64 seed() const { return m_seed; }
    // A uniform integer in 0 ... n-1; 0 when n is 0 or less.
    int below(int n);

private:
    std::optional<quint64> m_fixedSeed;
    quint64 m_seed = 0;
    std::mt19937_64 m_engine;
};

} // namespace Quorvandel
