#include "generator/DrawPlanner.h"

#include "generator/DrawnQuestions.h"
#include "generator/RandomSource.h"

namespace Quorvandel {

namespace {

qint32 anyOf(const std::vector<qint32>& questions, RandomSource& random) {
    return questions[size_t(random.below(int(questions.size())))];
}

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
    return anyOf(unused, random);
}

// Fresh questions first: a pool that holds questions of earlier runs gives them only when the
// slot has given every other question of the pool.
qint32 drawFreshFirst(const DrawRules& rules, const DrawRules::Pool& pool, int slot,
                      const DrawnQuestions& drawn, RandomSource& random) {
    std::vector<qint32> fresh;
    std::vector<qint32> avoided;
    for (const qint32 question : drawn.freeAmong(slot, pool.first, pool.count))
        (rules.isAvoided(pool.file, question) ? avoided : fresh).push_back(question);
    if (!fresh.empty())
        return anyOf(fresh, random);
    if (rules.repeatsForbidden && !avoided.empty())
        return anyOf(avoided, random);
    return pool.first + random.below(pool.count);
}

} // namespace

DrawPlan RandomDrawPlanner::plan(const DrawRules& rules, RandomSource& random) const {
    const int slots = rules.slots();
    DrawPlan plan(rules.tickets, slots);
    DrawnQuestions drawn(slots);
    // Pools without questions to avoid are drawn as they always were, so that a seed keeps its
    // tickets.
    std::vector<bool> avoiding;
    for (const DrawRules::Pool& pool : rules.pools)
        avoiding.push_back(rules.avoidsIn(pool));
    for (int ticket = 1; ticket <= rules.tickets; ++ticket) {
        for (int slot = 1; slot <= slots; ++slot) {
            const DrawRules::Pool& pool = rules.pools[size_t(slot - 1)];
            qint32 question = 0;
            if (avoiding[size_t(slot - 1)])
                question = drawFreshFirst(rules, pool, slot, drawn, random);
            else if (rules.repeatsForbidden)
                question = drawUnused(pool, slot, drawn, random);
            else
                question = pool.first + random.below(pool.count);
            drawn.store(slot, question);
            plan.set(ticket, slot, {pool.file, question});
        }
    }
    return plan;
}

} // namespace Quorvandel
