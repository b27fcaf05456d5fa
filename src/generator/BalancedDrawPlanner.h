#pragma once

#include "generator/DrawPlanner.h"

#include <vector>

namespace Quorvandel {

// Tickets of equal weight: takes the questions another planner drew and exchanges them between
// tickets within each slot, until the spread of the tickets' totals (the heaviest ticket's total
// less the lightest one's) is the least it finds. An exchange keeps every slot's questions what
// they were, so the repeat rule and the one-file blocks hold as the draw made them; the result is
// the same for the same draw. Small runs are searched through; larger ones are improved by
// exchanges that first even out the totals, then lower the heaviest or raise the lightest.
class BalancedDrawPlanner : public DrawPlanner {
public:
    // Runs whose exchanges number at most this many are searched through.
    static constexpr qint64 kWholeSearchLimit = 200'000;

    explicit BalancedDrawPlanner(const DrawPlanner& draw);

    DrawPlan plan(const DrawRules& rules, RandomSource& random) const override;

    // The total weight of each ticket of a plan, the first ticket's first.
    static std::vector<int> totals(const DrawPlan& plan, const DrawRules& rules);
    // The heaviest total less the lightest; 0 for no tickets.
    static int spread(const std::vector<int>& totals);

private:
    const DrawPlanner& m_draw;
};

} // namespace Quorvandel
