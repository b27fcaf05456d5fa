/*
 * Keeps one hash set of given questions per slot, so the same question can be used in one slot and
 * still be free in another.
 */
#include "generator/DrawnQuestions.h"

namespace Quorvandel {

DrawnQuestions::DrawnQuestions(int slots)
    : m_used(static_cast<size_t>(slots)) {}

void DrawnQuestions::store(int slot, qint32 question) {
    // Storing a question again changes nothing, so draws that allow repeats can store each pick.
    m_used[size_t(slot - 1)].insert(question);
}

bool DrawnQuestions::isFree(int slot, qint32 question) const {
    return !m_used[size_t(slot - 1)].contains(question);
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
