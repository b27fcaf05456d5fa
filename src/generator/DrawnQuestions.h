#pragma once

#include <QtGlobal>

#include <unordered_set>
#include <vector>

namespace Quorvandel {

// The questions drawn in a run: one row per ticket, one column per question slot, each entry the
// line number of the drawn question within its file, -1 while undrawn. Answers whether a line is
// still free in a slot without scanning the column.
class DrawnQuestions {
public:
    DrawnQuestions(int tickets, int slots);

    int tickets() const { return m_tickets; }
    int slots() const { return m_slots; }
    // Both from 1.
    qint32 at(int ticket, int slot) const;
    void store(int ticket, int slot, qint32 line);
    // No ticket holds `line` in `slot` (from 1).
    bool isFree(int slot, qint32 line) const;

private:
    int m_tickets;
    int m_slots;
    std::vector<qint32> m_entries;
    std::vector<std::unordered_set<qint32>> m_used;
};

} // namespace Quorvandel
