#pragma once

#include <QtGlobal>

#include <unordered_set>
#include <vector>

namespace Quorvandel {

// The questions drawn in a run: one row per ticket, one column per question slot, each entry the
// number of the drawn question within its file (blank lines are no questions and not counted),
// -1 while undrawn. Answers whether a question is still free in a slot without scanning the
// column.
class DrawnQuestions {
public:
    DrawnQuestions(int tickets, int slots);

    int tickets() const { return m_tickets; }
    int slots() const { return m_slots; }
    // Both from 1.
    qint32 at(int ticket, int slot) const;
    void store(int ticket, int slot, qint32 question);
    // No ticket holds `question` in `slot` (from 1).
    bool isFree(int slot, qint32 question) const;
    // The questions first ... first + count - 1 that no ticket holds in `slot`, in order.
    std::vector<qint32> freeAmong(int slot, qint32 first, qint32 count) const;

private:
    int m_tickets;
    int m_slots;
    std::vector<qint32> m_entries;
    std::vector<std::unordered_set<qint32>> m_used;
};

} // namespace Quorvandel
