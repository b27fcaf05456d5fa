#include "generator/DrawPlanner.h"

#include "generator/DrawnQuestions.h"
#include "generator/RandomSource.h"

namespace Quorvandel {

namespace {

qint32 drawUnused(const DrawRules::Pool& pool, int slot, const DrawnQuestions& drawn,
                  RandomSource& random) {
    // Draws over the whole pool come first, so that a seed gives the tickets it always gave while
    // they find unused questions; once the tries are spent, the draw is among those alone.
    for (int draw = 1; draw <= RandomDrawPlanner::kMaxDraws; ++draw) {
        const qint32 question = pool.first + random.below(pool.count);
        if (drawn.isFree(slot, question))
            return question;
    }
    const std::vector<qint32> unused = drawn.freeAmong(slot, pool.first, pool.count);
    // A pool smaller than the run, which the run's checks never let through, repeats rather
    // than fails.
    if (unused.empty())
        return pool.first + random.below(pool.count);
    return unused[size_t(random.below(int(unused.size())))];
}

} // namespace

DrawPlan RandomDrawPlanner::plan(const DrawRules& rules, RandomSource& random) const {
    const int slots = rules.slots();
    DrawPlan plan(rules.tickets, slots);
    DrawnQuestions drawn(slots);
    for (int ticket = 1; ticket <= rules.tickets; ++ticket) {
        for (int slot = 1; slot <= slots; ++slot) {
            const DrawRules::Pool& pool = rules.pools[size_t(slot - 1)];
            const qint32 question = rules.repeatsForbidden ? drawUnused(pool, slot, drawn, random)
                                                           : pool.first + random.below(pool.count);
            drawn.store(slot, question);
            plan.set(ticket, slot, {pool.file, question});
        }
    }
    return plan;
}

} // namespace Quorvandel
