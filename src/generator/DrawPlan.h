#pragma once

#include <QtGlobal>

#include <vector>

namespace Quorvandel {

class ProjectRecord;

// What a run may draw: for every question slot the range of questions of one file it draws from,
// and whether a slot may give two tickets the same question.
struct DrawRules {
    // Questions `first` ... `first + count - 1` of the project entry `file` (all from 0).
    struct Pool {
        int file = 0;
        qint32 first = 0;
        qint32 count = 0;
    };

    int tickets = 0;
    bool repeatsForbidden = false;
    std::vector<Pool> pools; // one per slot, the first slot's first
    // Each question's weight (its difficulty or points, 1-9), by entry and question; the
    // questions of an entry that has none weigh 1 each.
    std::vector<std::vector<quint8>> weights;
    // The questions earlier runs gave, which this one is to give only once every other question
    // of their pool has been given: by entry and question; an entry without any is empty.
    std::vector<std::vector<bool>> avoided;

    int slots() const { return int(pools.size()); }
    int weightOf(int file, qint32 question) const;
    bool isAvoided(int file, qint32 question) const;
    // Some question of the pool is to be avoided.
    bool avoidsIn(const Pool& pool) const;

    // The project's rules over the question counts of its entries: with several files slot s draws
    // from the whole of entry s - 1; with one file, from the s-th of as many equal blocks of
    // `selectedFile` as there are slots (the remainder of the division is never drawn).
    static DrawRules of(const ProjectRecord& rec, int tickets, int slots, int selectedFile,
                        const std::vector<qint32>& questionCounts);
};

// Which question of which file every ticket's slot gets: the whole outcome of the draw, made
// before a line of the tickets is written.
class DrawPlan {
public:
    struct Pick {
        int file = 0;         // the project entry, from 0
        qint32 question = -1; // within its file, from 0
    };

    DrawPlan() = default;
    DrawPlan(int tickets, int slots);

    int tickets() const { return m_tickets; }
    int slots() const { return m_slots; }
    // Both from 1.
    const Pick& at(int ticket, int slot) const;
    void set(int ticket, int slot, Pick pick);

private:
    int m_tickets = 0;
    int m_slots = 0;
    std::vector<Pick> m_picks; // ticket by ticket
};

} // namespace Quorvandel
