#include "generator/RandomSource.h"

#include <chrono>
#include <limits>

namespace Quorvandel {

RandomSource::RandomSource(std::optional<quint64> fixedSeed)
    : m_fixedSeed(fixedSeed) {
    reseed();
}

void RandomSource::reseed() {
    if (m_fixedSeed) {
        m_seed = *m_fixedSeed;
    } else {
        // The clock's seed is drawn as one number, so that the history of the runs can keep it.
        const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        std::random_device device;
        std::seed_seq seeds{static_cast<quint64>(now), static_cast<quint64>(device()),
                            static_cast<quint64>(now >> 32)};
        std::mt19937_64 picker(seeds);
        m_seed = picker();
    }
    m_engine.seed(m_seed);
}

int RandomSource::below(int n) {
    if (n <= 0)
        return 0;
    // Rejection keeps the draw exactly uniform; the standard distributions differ between
    // libraries, which would make a seeded run differ between platforms.
    const quint64 range = static_cast<quint64>(n);
    const quint64 limit =
        std::numeric_limits<quint64>::max() - std::numeric_limits<quint64>::max() % range;
    quint64 value;
    do {
        value = m_engine();
    } while (value >= limit);
    return static_cast<int>(value % range);
}

} // namespace Quorvandel
