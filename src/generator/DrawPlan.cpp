/*
 * Turns a project's settings into the pools each slot draws from, and stores the outcome of a draw
 * as one flat row of picks. Weights and avoided questions are optional tables: a lookup outside
 * them falls back to weight 1 or to not avoided.
 */
#include "generator/DrawPlan.h"

#include "project/ProjectRecord.h"

#include <algorithm>

namespace Quorvandel {

DrawRules DrawRules::of(const ProjectRecord& rec, int tickets, int slots, int selectedFile,
                        const std::vector<qint32>& questionCounts) {
    DrawRules rules;
    rules.tickets = tickets;
    rules.repeatsForbidden = rec.repeatsForbidden();
    rules.pools.reserve(size_t(std::max(slots, 0)));
    const bool oneFile = rec.drawMode() == ProjectRecord::DrawMode::OneFile;
    // Whole division: 50 questions over 3 slots give blocks of 16 starting at 0, 16 and 32, and
    // questions 48 and 49 stay out. Testing the slots first avoids dividing by zero.
    const qint32 block = oneFile && slots > 0 ? questionCounts[size_t(selectedFile)] / slots : 0;
    for (int slot = 0; slot < slots; ++slot) {
        if (oneFile)
            rules.pools.push_back({selectedFile, slot * block, block});
        else
            rules.pools.push_back({slot, 0, questionCounts[size_t(slot)]});
    }
    return rules;
}

int DrawRules::weightOf(int file, qint32 question) const {
    // The casts turn a negative index into a huge one, so it also fails these tests.
    if (size_t(file) >= weights.size() || size_t(question) >= weights[size_t(file)].size())
        return 1;
    return weights[size_t(file)][size_t(question)];
}

bool DrawRules::isAvoided(int file, qint32 question) const {
    return size_t(file) < avoided.size() && size_t(question) < avoided[size_t(file)].size() &&
           avoided[size_t(file)][size_t(question)];
}

bool DrawRules::avoidsIn(const Pool& pool) const {
    for (qint32 question = pool.first; question < pool.first + pool.count; ++question) {
        if (isAvoided(pool.file, question))
            return true;
    }
    return false;
}

DrawPlan::DrawPlan(int tickets, int slots)
    : m_tickets(tickets)
    , m_slots(slots)
    , m_picks(size_t(tickets) * size_t(slots)) {}

const DrawPlan::Pick& DrawPlan::at(int ticket, int slot) const {
    // With 5 slots, ticket 2, slot 3 is element 1 * 5 + 2 = 7; both numbers must be within the
    // plan.
    return m_picks[size_t(ticket - 1) * size_t(m_slots) + size_t(slot - 1)];
}

void DrawPlan::set(int ticket, int slot, Pick pick) {
    m_picks[size_t(ticket - 1) * size_t(m_slots) + size_t(slot - 1)] = pick;
}

} // namespace Quorvandel
