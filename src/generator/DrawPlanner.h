#pragma once

#include "generator/DrawPlan.h"

namespace Quorvandel {

class RandomSource;

// Decides the draw of a run: a function of the rules and the random source alone, which touches
// no document, so that every way of drawing is tried and compared without writing a ticket.
// Every pool of the rules holds a question, and with repeats forbidden at least as many as there
// are tickets: the run checks the files before it asks for a plan.
class DrawPlanner {
public:
    virtual ~DrawPlanner() = default;
    virtual DrawPlan plan(const DrawRules& rules, RandomSource& random) const = 0;
};

// The program's draw: ticket by ticket, slot by slot, a question at random from the slot's pool;
// with repeats forbidden a question the slot has given no ticket yet (up to 150 draws over the
// whole pool, then among the unused questions alone). A seed gives the tickets it always gave.
// In a pool that holds questions of earlier runs to avoid, the fresh questions the slot has not
// given yet come first; the avoided ones only once every fresh one was given (then, with repeats
// forbidden, the avoided ones still free; with repeats allowed, any of the pool).
class RandomDrawPlanner : public DrawPlanner {
public:
    static constexpr int kMaxDraws = 150;

    DrawPlan plan(const DrawRules& rules, RandomSource& random) const override;
};

} // namespace Quorvandel
