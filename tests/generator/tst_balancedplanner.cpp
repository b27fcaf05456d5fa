/*
 * Checks a planner that wraps a plain random draw and exchanges questions between tickets, within
 * a slot, so that the tickets' weight totals lie close together. The tests give the questions
 * weights, plan from the same rules and seed with the plain draw and with the balancing planner,
 * and compare the two plans by spread and by slot contents. The comparison holds only if both
 * planners start from an equal random state, so that the plain plan shows what the exchanges began
 * with. Small runs are held against an exhaustive search, a large one against a fixed bound.
 */
#include "generator/BalancedDrawPlanner.h"
#include "generator/DrawPlan.h"
#include "generator/RandomSource.h"
#include "project/ProjectRecord.h"

#include <QTest>

#include <algorithm>
#include <random>

using namespace Quorvandel;

namespace {

// A project's rules over files of `counts` questions, each weighing 1-9 at random from `seed`.
DrawRules weighedRules(bool oneFile, bool repeatsForbidden, int tickets, int slots,
                       const std::vector<qint32>& counts, unsigned seed) {
    ProjectRecord rec;
    rec.setDrawMode(oneFile ? ProjectRecord::DrawMode::OneFile
                            : ProjectRecord::DrawMode::SeveralFiles);
    rec.setRepeatsForbidden(repeatsForbidden);
    DrawRules rules = DrawRules::of(rec, tickets, slots, 0, counts);
    // The weights have a generator of their own, apart from the one that draws. The standard fixes
    // the sequence of mt19937, and the plain modulo keeps the weights equal with any standard
    // library, which a distribution object would not.
    std::mt19937 weights(seed);
    for (const qint32 count : counts) {
        std::vector<quint8> file;
        for (qint32 question = 0; question < count; ++question)
            file.push_back(quint8(1 + weights() % 9));
        // One list per file, in the order of `counts`, so that a pick's file and question numbers
        // find its weight.
        rules.weights.push_back(file);
    }
    return rules;
}

// Each plan gets a fresh source, so two calls with one seed start alike whatever was planned
// before. The tests that set a balanced plan beside its plain draw depend on this.
DrawPlan planOf(const DrawPlanner& planner, const DrawRules& rules, quint64 seed) {
    RandomSource random(seed);
    random.reseed();
    return planner.plan(rules, random);
}

// The least spread any exchange within the slots reaches, by trying them all: every ordering of
// every slot's weights after the first.
int leastSpread(const std::vector<std::vector<int>>& columns, size_t slot,
                std::vector<int>& totals) {
    // Here `totals` holds a full sum for each ticket, one weight from every slot.
    if (slot == columns.size())
        return BalancedDrawPlanner::spread(totals);
    std::vector<int> order = columns[slot];
    // next_permutation ends at the descending order, so only an ascending start visits all
    // orderings. Equal weights are not exchanged for each other: 2, 2, 5 gives three orderings,
    // not six.
    std::sort(order.begin(), order.end());
    int least = std::numeric_limits<int>::max();
    // The first slot keeps one order, since reordering it too would only rename the tickets. With
    // columns {1, 4} and {2, 3} the totals tried are 3, 7 and then 4, 6, and the second pair is
    // the more even.
    do {
        for (size_t ticket = 0; ticket < totals.size(); ++ticket)
            totals[ticket] += order[ticket];
        least = std::min(least, leastSpread(columns, slot + 1, totals));
        // Taking the weights back leaves `totals` as the caller passed it, ready for the next
        // ordering.
        for (size_t ticket = 0; ticket < totals.size(); ++ticket)
            totals[ticket] -= order[ticket];
    } while (slot > 0 && std::next_permutation(order.begin(), order.end()));
    return least;
}

std::vector<std::vector<int>> weightColumns(const DrawPlan& plan, const DrawRules& rules) {
    // Tickets and slots count from 1 in a plan, while the columns count from 0.
    std::vector<std::vector<int>> columns(size_t(plan.slots()));
    for (int slot = 1; slot <= plan.slots(); ++slot) {
        for (int ticket = 1; ticket <= plan.tickets(); ++ticket) {
            const DrawPlan::Pick& pick = plan.at(ticket, slot);
            columns[size_t(slot - 1)].push_back(rules.weightOf(pick.file, pick.question));
        }
    }
    return columns;
}

// A slot's questions in question order, whichever tickets hold them.
std::vector<std::pair<int, qint32>> sortedColumn(const DrawPlan& plan, int slot) {
    // The file goes into the pair because question numbers start again in each file. Duplicates
    // stay in the list, so a question drawn twice has to appear twice after the exchanges as well.
    std::vector<std::pair<int, qint32>> picks;
    for (int ticket = 1; ticket <= plan.tickets(); ++ticket)
        picks.emplace_back(plan.at(ticket, slot).file, plan.at(ticket, slot).question);
    std::sort(picks.begin(), picks.end());
    return picks;
}

} // namespace

class TestBalancedPlanner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void smallRunsReachTheLeastSpread_data();
    void smallRunsReachTheLeastSpread();
    void exchangesKeepEachSlotsQuestions_data();
    void exchangesKeepEachSlotsQuestions();
    void aLargeRunComesWithinOne();
    void questionsOfOneWeightAreLeftAsDrawn();
};

// The search tries up to (tickets!)^(slots - 1) orderings for each seed, so the sizes must stay
// small: 3 × 5 already means 6^4 = 1296, and 6 × 2 means 720.
void TestBalancedPlanner::smallRunsReachTheLeastSpread_data() {
    QTest::addColumn<int>("tickets");
    QTest::addColumn<int>("slots");
    QTest::newRow("3 × 3") << 3 << 3;
    QTest::newRow("4 × 3") << 4 << 3;
    QTest::newRow("5 × 2") << 5 << 2;
    QTest::newRow("2 × 6") << 2 << 6;
    QTest::newRow("3 × 5") << 3 << 5;
    QTest::newRow("6 × 2") << 6 << 2;
}

void TestBalancedPlanner::smallRunsReachTheLeastSpread() {
    QFETCH(int, tickets);
    QFETCH(int, slots);
    const RandomDrawPlanner draw;
    const BalancedDrawPlanner balanced(draw);
    for (unsigned seed = 1; seed <= 25; ++seed) {
        // A file of 12 questions per slot is ample for at most 6 tickets, so the repeat rule can
        // be kept in each row.
        const DrawRules rules =
            weighedRules(false, true, tickets, slots, std::vector<qint32>(size_t(slots), 12), seed);
        const DrawPlan plan = planOf(balanced, rules, seed);
        std::vector<int> totals(size_t(tickets), 0);
        // The search starts from the plain draw's columns. Exchanges leave those columns' contents
        // alone, so its result is the best the balanced plan could reach from this seed.
        const int least = leastSpread(weightColumns(planOf(draw, rules, seed), rules), 0, totals);
        QCOMPARE(BalancedDrawPlanner::spread(BalancedDrawPlanner::totals(plan, rules)), least);
    }
}

void TestBalancedPlanner::exchangesKeepEachSlotsQuestions_data() {
    QTest::addColumn<bool>("oneFile");
    QTest::addColumn<bool>("repeatsForbidden");
    QTest::addColumn<int>("tickets");
    QTest::addColumn<int>("slots");
    QTest::newRow("several files, searched through") << false << true << 4 << 3;
    QTest::newRow("several files, improved") << false << true << 30 << 6;
    QTest::newRow("one file in blocks, repeats forbidden") << true << true << 20 << 4;
    QTest::newRow("one file in blocks, repeats allowed") << true << false << 25 << 5;
}

// An exchange moves a question between tickets within its slot: each slot holds the questions
// the draw gave it (so its pool, its block and the repeat rule stay kept), and a seed gives its
// plan again.
void TestBalancedPlanner::exchangesKeepEachSlotsQuestions() {
    QFETCH(bool, oneFile);
    QFETCH(bool, repeatsForbidden);
    QFETCH(int, tickets);
    QFETCH(int, slots);
    // Pools are larger than the number of tickets. For 20 tickets of 4 slots one file holds 160
    // questions, which makes blocks of 40; for 30 tickets each of several files holds 90.
    const std::vector<qint32> counts =
        oneFile ? std::vector<qint32>{qint32(tickets * slots * 2)}
                : std::vector<qint32>(size_t(slots), qint32(tickets * 3));
    // The weights stay the same for all ten rounds; only the draw changes with the seed.
    const DrawRules rules = weighedRules(oneFile, repeatsForbidden, tickets, slots, counts, 5);
    const RandomDrawPlanner draw;
    const BalancedDrawPlanner balanced(draw);
    for (quint64 seed = 1; seed <= 10; ++seed) {
        const DrawPlan drawn = planOf(draw, rules, seed);
        const DrawPlan plan = planOf(balanced, rules, seed);
        for (int slot = 1; slot <= slots; ++slot)
            QCOMPARE(sortedColumn(plan, slot), sortedColumn(drawn, slot));
        const DrawPlan again = planOf(balanced, rules, seed);
        for (int slot = 1; slot <= slots; ++slot) {
            for (int ticket = 1; ticket <= tickets; ++ticket)
                QCOMPARE(again.at(ticket, slot).question, plan.at(ticket, slot).question);
        }
        // The exchanges may leave a draw as it was, but must not make it less even.
        QVERIFY(BalancedDrawPlanner::spread(BalancedDrawPlanner::totals(plan, rules)) <=
                BalancedDrawPlanner::spread(BalancedDrawPlanner::totals(drawn, rules)));
    }
}

// The dialog's largest usual run: 70 tickets of 15 questions from 15 files of 5,000.
void TestBalancedPlanner::aLargeRunComesWithinOne() {
    const RandomDrawPlanner draw;
    const BalancedDrawPlanner balanced(draw);
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const DrawRules rules =
            weighedRules(false, true, 70, 15, std::vector<qint32>(15, 5000), seed);
        const DrawPlan drawn = planOf(draw, rules, seed);
        const DrawPlan plan = planOf(balanced, rules, seed);
        // Were the plain draw already within one, the next check would pass without any balancing.
        QVERIFY(BalancedDrawPlanner::spread(BalancedDrawPlanner::totals(drawn, rules)) > 1);
        QVERIFY(BalancedDrawPlanner::spread(BalancedDrawPlanner::totals(plan, rules)) <= 1);
    }
}

// No weights are added to these rules, unlike in weighedRules. An exchange could gain nothing, so
// the plans must agree ticket by ticket, not merely as sorted columns.
void TestBalancedPlanner::questionsOfOneWeightAreLeftAsDrawn() {
    ProjectRecord rec;
    rec.setRepeatsForbidden(true);
    const DrawRules rules = DrawRules::of(rec, 10, 3, -1, {20, 20, 20});
    const RandomDrawPlanner draw;
    const DrawPlan drawn = planOf(draw, rules, 3);
    const DrawPlan plan = planOf(BalancedDrawPlanner(draw), rules, 3);
    for (int slot = 1; slot <= 3; ++slot) {
        for (int ticket = 1; ticket <= 10; ++ticket)
            QCOMPARE(plan.at(ticket, slot).question, drawn.at(ticket, slot).question);
    }
}

// The generated main sets up no GUI application, so the test needs no display. The moc file is
// included because a Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestBalancedPlanner)
#include "tst_balancedplanner.moc"
