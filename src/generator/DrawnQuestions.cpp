#include "generator/DrawnQuestions.h"

namespace Quorvandel {

DrawnQuestions::DrawnQuestions(int tickets, int slots)
    : m_tickets(tickets)
    , m_slots(slots)
    , m_entries(static_cast<size_t>(tickets) * static_cast<size_t>(slots), -1)
    , m_used(static_cast<size_t>(slots)) {}

qint32 DrawnQuestions::at(int ticket, int slot) const {
    return m_entries[static_cast<size_t>(ticket - 1) * m_slots + (slot - 1)];
}

void DrawnQuestions::store(int ticket, int slot, qint32 question) {
    qint32& entry = m_entries[static_cast<size_t>(ticket - 1) * m_slots + (slot - 1)];
    // A slot is drawn once per run; should it be drawn again its former question is free again.
    if (entry >= 0)
        m_used[slot - 1].erase(entry);
    entry = question;
    m_used[slot - 1].insert(question);
}

bool DrawnQuestions::isFree(int slot, qint32 question) const {
    return !m_used[slot - 1].contains(question);
}

std::vector<qint32> DrawnQuestions::freeAmong(int slot, qint32 first, qint32 count) const {
    std::vector<qint32> unused;
    for (qint32 question = first; question < first + count; ++question) {
        if (isFree(slot, question))
            unused.push_back(question);
    }
    return unused;
}

} // namespace Quorvandel
