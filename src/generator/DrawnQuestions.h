#pragma once

#include <QtGlobal>

#include <unordered_set>
#include <vector>

namespace Quorvandel {

// The questions a draw has given so far, slot by slot: answers whether a question is still free
// in a slot without scanning the tickets drawn.
class DrawnQuestions {
public:
    explicit DrawnQuestions(int slots);

    // Slots from 1.
    void store(int slot, qint32 question);
    // No ticket holds `question` in `slot`.
    bool isFree(int slot, qint32 question) const;
    // The questions first ... first + count - 1 that no ticket holds in `slot`, in order.
    std::vector<qint32> freeAmong(int slot, qint32 first, qint32 count) const;

private:
    std::vector<std::unordered_set<qint32>> m_used;
};

} // namespace Quorvandel
