#include "generator/BalancedDrawPlanner.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace Quorvandel {

namespace {

// The plan as columns, one per slot, each with its questions' weights, and the tickets' totals
// kept as questions are exchanged.
class Columns {
public:
    Columns(const DrawPlan& plan, const DrawRules& rules)
        : m_tickets(plan.tickets())
        , m_slots(plan.slots())
        , m_picks(size_t(m_slots))
        , m_weights(size_t(m_slots))
        , m_totals(size_t(m_tickets), 0) {
        for (int slot = 0; slot < m_slots; ++slot) {
            for (int ticket = 0; ticket < m_tickets; ++ticket) {
                const DrawPlan::Pick& pick = plan.at(ticket + 1, slot + 1);
                const int weight = rules.weightOf(pick.file, pick.question);
                m_picks[size_t(slot)].push_back(pick);
                m_weights[size_t(slot)].push_back(weight);
                m_totals[size_t(ticket)] += weight;
            }
        }
    }

    int tickets() const { return m_tickets; }
    int slots() const { return m_slots; }
    int weight(int slot, int ticket) const { return m_weights[size_t(slot)][size_t(ticket)]; }
    int total(int ticket) const { return m_totals[size_t(ticket)]; }
    const std::vector<int>& totals() const { return m_totals; }

    void exchange(int slot, int a, int b) {
        const int moved = weight(slot, a) - weight(slot, b);
        m_totals[size_t(a)] -= moved;
        m_totals[size_t(b)] += moved;
        std::swap(m_picks[size_t(slot)][size_t(a)], m_picks[size_t(slot)][size_t(b)]);
        std::swap(m_weights[size_t(slot)][size_t(a)], m_weights[size_t(slot)][size_t(b)]);
    }

    // Places the questions of a slot in this order of the tickets: ticket t gets the question
    // that `order[t]` had when the columns were made.
    void arrange(int slot, const std::vector<int>& order, const Columns& original) {
        for (int ticket = 0; ticket < m_tickets; ++ticket) {
            m_totals[size_t(ticket)] -= weight(slot, ticket);
            m_picks[size_t(slot)][size_t(ticket)] =
                original.m_picks[size_t(slot)][size_t(order[size_t(ticket)])];
            m_weights[size_t(slot)][size_t(ticket)] = original.weight(slot, order[size_t(ticket)]);
            m_totals[size_t(ticket)] += weight(slot, ticket);
        }
    }

    DrawPlan plan() const {
        DrawPlan plan(m_tickets, m_slots);
        for (int slot = 0; slot < m_slots; ++slot) {
            for (int ticket = 0; ticket < m_tickets; ++ticket)
                plan.set(ticket + 1, slot + 1, m_picks[size_t(slot)][size_t(ticket)]);
        }
        return plan;
    }

private:
    int m_tickets;
    int m_slots;
    std::vector<std::vector<DrawPlan::Pick>> m_picks;
    std::vector<std::vector<int>> m_weights;
    std::vector<int> m_totals;
};

int spreadOf(const std::vector<int>& totals) {
    if (totals.empty())
        return 0;
    const auto [lightest, heaviest] = std::minmax_element(totals.begin(), totals.end());
    return *heaviest - *lightest;
}

// How far the totals are from even: the spread first, then how many tickets stand at either end
// (fewer there is nearer to a lower spread).
std::pair<int, int> unevenness(const std::vector<int>& totals) {
    const auto [lightest, heaviest] = std::minmax_element(totals.begin(), totals.end());
    const int ends = int(std::count(totals.begin(), totals.end(), *lightest)) +
                     int(std::count(totals.begin(), totals.end(), *heaviest));
    return {*heaviest - *lightest, ends};
}

// The arrangements of a run, (tickets!)^(slots - 1) (the first slot stays as it is), or -1 above
// the limit.
qint64 arrangements(int tickets, int slots) {
    qint64 perSlot = 1;
    for (int n = 2; n <= tickets; ++n) {
        perSlot *= n;
        if (perSlot > BalancedDrawPlanner::kWholeSearchLimit)
            return slots > 1 ? -1 : 1;
    }
    qint64 all = 1;
    for (int slot = 1; slot < slots; ++slot) {
        all *= perSlot;
        if (all > BalancedDrawPlanner::kWholeSearchLimit)
            return -1;
    }
    return all;
}

// Tries every arrangement of the slots after the first; keeps the first one of the least spread.
void searchThrough(Columns& columns) {
    const Columns original = columns;
    std::vector<std::vector<int>> orders(size_t(columns.slots()),
                                         std::vector<int>(size_t(columns.tickets())));
    for (std::vector<int>& order : orders)
        std::iota(order.begin(), order.end(), 0);
    std::vector<std::vector<int>> best = orders;
    int bestSpread = spreadOf(columns.totals());
    for (;;) {
        int slot = columns.slots() - 1;
        while (slot >= 1 &&
               !std::next_permutation(orders[size_t(slot)].begin(), orders[size_t(slot)].end()))
            --slot;
        if (slot < 1)
            break;
        for (int changed = slot; changed < columns.slots(); ++changed)
            columns.arrange(changed, orders[size_t(changed)], original);
        const int spread = spreadOf(columns.totals());
        if (spread < bestSpread) {
            bestSpread = spread;
            best = orders;
            if (spread == 0)
                break;
        }
    }
    for (int slot = 1; slot < columns.slots(); ++slot)
        columns.arrange(slot, best[size_t(slot)], original);
}

// Exchanges that bring two tickets' totals nearer each other without passing: each lowers the
// sum of the squared totals, so they come to an end.
void evenOut(Columns& columns) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int a = 0; a < columns.tickets(); ++a) {
            for (int b = a + 1; b < columns.tickets(); ++b) {
                for (int slot = 0; slot < columns.slots(); ++slot) {
                    const int gap = columns.total(a) - columns.total(b);
                    const int moved = columns.weight(slot, a) - columns.weight(slot, b);
                    if (moved != 0 && (moved > 0) == (gap > 0) && std::abs(moved) < std::abs(gap)) {
                        columns.exchange(slot, a, b);
                        exchanged = true;
                    }
                }
            }
        }
    }
}

// Exchanges that take weight off a heaviest ticket or put weight on a lightest one, as long as
// one makes the totals less uneven.
void narrowEnds(Columns& columns) {
    for (;;) {
        const std::pair<int, int> now = unevenness(columns.totals());
        if (now.first == 0)
            return;
        const auto [lightest, heaviest] =
            std::minmax_element(columns.totals().begin(), columns.totals().end());
        const int low = *lightest;
        const int high = *heaviest;
        bool exchanged = false;
        for (int a = 0; a < columns.tickets() && !exchanged; ++a) {
            if (columns.total(a) != high && columns.total(a) != low)
                continue;
            for (int b = 0; b < columns.tickets() && !exchanged; ++b) {
                for (int slot = 0; slot < columns.slots() && !exchanged; ++slot) {
                    const int moved = columns.weight(slot, a) - columns.weight(slot, b);
                    // Off the heaviest, onto the lightest: anything else cannot help.
                    if (moved == 0 || (columns.total(a) == high) != (moved > 0))
                        continue;
                    columns.exchange(slot, a, b);
                    if (unevenness(columns.totals()) < now)
                        exchanged = true;
                    else
                        columns.exchange(slot, a, b);
                }
            }
        }
        if (!exchanged)
            return;
    }
}

} // namespace

BalancedDrawPlanner::BalancedDrawPlanner(const DrawPlanner& draw)
    : m_draw(draw) {}

DrawPlan BalancedDrawPlanner::plan(const DrawRules& rules, RandomSource& random) const {
    const DrawPlan drawn = m_draw.plan(rules, random);
    if (drawn.tickets() < 2 || drawn.slots() < 2)
        return drawn;
    Columns columns(drawn, rules);
    if (spreadOf(columns.totals()) == 0)
        return drawn;
    if (arrangements(columns.tickets(), columns.slots()) > 0) {
        searchThrough(columns);
    } else {
        evenOut(columns);
        narrowEnds(columns);
    }
    return columns.plan();
}

std::vector<int> BalancedDrawPlanner::totals(const DrawPlan& plan, const DrawRules& rules) {
    return Columns(plan, rules).totals();
}

int BalancedDrawPlanner::spread(const std::vector<int>& totals) {
    return spreadOf(totals);
}

} // namespace Quorvandel
