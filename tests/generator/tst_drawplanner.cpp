/*
 * Checks the two steps from a project's settings to a plan of tickets: the draw rules turn file
 * sizes into one pool of questions per slot, and the random planner then picks a question from
 * that pool for each ticket. The pools are compared with tables worked out by hand, and the plans
 * are examined pick by pick against the pools they came from. Plans are made from fixed seeds, so
 * a failure comes up again on the next run. Pools count slots from 0, plans count tickets and
 * slots from 1.
 */
#include "generator/DrawPlan.h"
#include "generator/DrawPlanner.h"
#include "generator/RandomSource.h"
#include "project/ProjectRecord.h"

#include <QTest>

#include <set>

using namespace Quorvandel;

namespace {

// The rules of a project over files holding `counts` questions.
DrawRules rulesOf(ProjectRecord::DrawMode mode, bool repeatsForbidden, int tickets, int slots,
                  const std::vector<qint32>& counts, int selectedFile = 0) {
    ProjectRecord rec;
    rec.setDrawMode(mode);
    rec.setRepeatsForbidden(repeatsForbidden);
    return DrawRules::of(rec, tickets, slots, selectedFile, counts);
}

// Source and planner are both made anew for each call, so nothing carries over from one plan to
// the next and the seed alone tells two plans of the same rules apart.
DrawPlan planOf(const DrawRules& rules, quint64 seed) {
    RandomSource random(seed);
    random.reseed();
    return RandomDrawPlanner().plan(rules, random);
}

// Keeps ticket order, so comparing two columns also compares which ticket got which question.
std::vector<qint32> column(const DrawPlan& plan, int slot) {
    std::vector<qint32> questions;
    for (int ticket = 1; ticket <= plan.tickets(); ++ticket)
        questions.push_back(plan.at(ticket, slot).question);
    return questions;
}

} // namespace

class TestDrawPlanner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rulesGivePools_data();
    void rulesGivePools();
    void plansKeepTheRules_data();
    void plansKeepTheRules();
    void aSeedGivesItsPlan();
    void everyQuestionCanBeDrawn();
    void aSmallPoolIsUsedUpBeforeItRepeats();
};

void TestDrawPlanner::rulesGivePools_data() {
    QTest::addColumn<bool>("oneFile");
    QTest::addColumn<int>("slots");
    QTest::addColumn<int>("selectedFile");
    // Per slot: file, first, count.
    QTest::addColumn<QList<QList<int>>>("pools");

    // The rows assume files of 10, 7 and 4 questions, the counts the test passes in. With several
    // files no file is selected, hence the -1.
    QTest::newRow("several files: slot s draws from the whole of file s")
        << false << 3 << -1 << QList<QList<int>>{{0, 0, 10}, {1, 0, 7}, {2, 0, 4}};
    // File 1 has 7 questions: 7 / 3 = 2 per block, starting at 0, 2 and 4, which leaves question 6
    // out.
    QTest::newRow("one file: equal blocks, the remainder never drawn")
        << true << 3 << 1 << QList<QList<int>>{{1, 0, 2}, {1, 2, 2}, {1, 4, 2}};
    QTest::newRow("one file, one slot: the whole file")
        << true << 1 << 2 << QList<QList<int>>{{2, 0, 4}};
    // Without slots there must be no pools at all, rather than an error.
    QTest::newRow("no slots") << false << 0 << -1 << QList<QList<int>>{};
}

void TestDrawPlanner::rulesGivePools() {
    QFETCH(bool, oneFile);
    QFETCH(int, slots);
    QFETCH(int, selectedFile);
    QFETCH(QList<QList<int>>, pools);
    const DrawRules rules =
        rulesOf(oneFile ? ProjectRecord::DrawMode::OneFile : ProjectRecord::DrawMode::SeveralFiles,
                true, 5, slots, {10, 7, 4}, selectedFile);
    QCOMPARE(rules.tickets, 5);
    QVERIFY(rules.repeatsForbidden);
    QCOMPARE(rules.slots(), int(pools.size()));
    for (int slot = 0; slot < rules.slots(); ++slot) {
        const DrawRules::Pool& pool = rules.pools[size_t(slot)];
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE((QList<int>{pool.file, pool.first, pool.count}), pools[slot]);
    }
}

void TestDrawPlanner::plansKeepTheRules_data() {
    QTest::addColumn<bool>("oneFile");
    QTest::addColumn<bool>("repeatsForbidden");
    QTest::addColumn<int>("tickets");
    QTest::addColumn<int>("slots");
    QTest::addColumn<std::vector<qint32>>("counts");

    // The first file has exactly as many questions as there are tickets, so its slot must hand out
    // each of the 12 once.
    QTest::newRow("several files, repeats forbidden, pools just large enough")
        << false << true << 12 << 3 << std::vector<qint32>{12, 13, 40};
    // A pool of one question has to serve all 30 tickets here, which only works with repeats
    // allowed.
    QTest::newRow("several files, repeats allowed")
        << false << false << 30 << 4 << std::vector<qint32>{3, 5, 8, 1};
    // 41 / 4 gives blocks of 10 for 10 tickets, again an exact fit, with question 40 left out.
    QTest::newRow("one file in blocks, repeats forbidden")
        << true << true << 10 << 4 << std::vector<qint32>{41};
    // 17 / 5 gives blocks of 3 for 25 tickets, so repeats cannot be avoided.
    QTest::newRow("one file in blocks, repeats allowed")
        << true << false << 25 << 5 << std::vector<qint32>{17};
    QTest::newRow("the largest run") << false << true << 999 << 15 << std::vector<qint32>(15, 1000);
}

// Over many seeds: each slot draws from its own pool only, and with repeats forbidden no slot
// gives two tickets one question.
void TestDrawPlanner::plansKeepTheRules() {
    QFETCH(bool, oneFile);
    QFETCH(bool, repeatsForbidden);
    QFETCH(int, tickets);
    QFETCH(int, slots);
    QFETCH(std::vector<qint32>, counts);
    const DrawRules rules =
        rulesOf(oneFile ? ProjectRecord::DrawMode::OneFile : ProjectRecord::DrawMode::SeveralFiles,
                repeatsForbidden, tickets, slots, counts);
    for (quint64 seed = 1; seed <= 40; ++seed) {
        const DrawPlan plan = planOf(rules, seed);
        QCOMPARE(plan.tickets(), tickets);
        QCOMPARE(plan.slots(), slots);
        for (int slot = 1; slot <= slots; ++slot) {
            // The plan's slot 1 belongs to pool 0.
            const DrawRules::Pool& pool = rules.pools[size_t(slot - 1)];
            std::set<qint32> seen;
            for (int ticket = 1; ticket <= tickets; ++ticket) {
                const DrawPlan::Pick& pick = plan.at(ticket, slot);
                QCOMPARE(pick.file, pool.file);
                // A pool covers `first` up to but not including `first + count`. In one-file mode
                // a pick past that end would land in the next slot's block, where the file check
                // above would not notice it.
                QVERIFY2(pick.question >= pool.first && pick.question < pool.first + pool.count,
                         qPrintable(QStringLiteral("seed %1, ticket %2, slot %3: question %4")
                                        .arg(seed)
                                        .arg(ticket)
                                        .arg(slot)
                                        .arg(pick.question)));
                // insert() reports false for a question this slot already gave. The set is filled
                // in both modes, but a repeat fails the test only where repeats are forbidden.
                const bool fresh = seen.insert(pick.question).second;
                if (repeatsForbidden)
                    QVERIFY2(fresh, qPrintable(QStringLiteral("seed %1, slot %2 repeats %3")
                                                   .arg(seed)
                                                   .arg(slot)
                                                   .arg(pick.question)));
            }
        }
    }
}

// The seeds are fixed, so the check that two seeds differ cannot fail by chance from one run to
// the next.
void TestDrawPlanner::aSeedGivesItsPlan() {
    const DrawRules rules =
        rulesOf(ProjectRecord::DrawMode::SeveralFiles, true, 20, 3, {50, 60, 70});
    const DrawPlan first = planOf(rules, 99);
    QCOMPARE(column(planOf(rules, 99), 2), column(first, 2));
    // Another seed gives other tickets.
    QVERIFY(column(planOf(rules, 100), 1) != column(first, 1));
}

// Over a long run every question of a pool comes up: the draw reaches both ends of its range.
void TestDrawPlanner::everyQuestionCanBeDrawn() {
    // 14 questions in two slots make the blocks 0-6 and 7-13. With 400 even draws from 7
    // questions, the chance of missing a given one is (6/7)^400, which is practically nil.
    const DrawRules rules = rulesOf(ProjectRecord::DrawMode::OneFile, false, 400, 2, {14});
    const DrawPlan plan = planOf(rules, 7);
    for (int slot = 1; slot <= 2; ++slot) {
        const std::vector<qint32> drawn = column(plan, slot);
        const std::set<qint32> distinct(drawn.begin(), drawn.end());
        const DrawRules::Pool& pool = rules.pools[size_t(slot - 1)];
        // The set is sorted, so its ends are the lowest and highest question drawn. Together with
        // the size this shows that the whole block came up.
        QCOMPARE(int(distinct.size()), pool.count);
        QCOMPARE(*distinct.begin(), pool.first);
        QCOMPARE(*distinct.rbegin(), pool.first + pool.count - 1);
    }
}

// The run refuses such a pool before it plans; asked for a plan anyway, the planner gives every
// question once before any twice, rather than failing.
void TestDrawPlanner::aSmallPoolIsUsedUpBeforeItRepeats() {
    // Nine tickets share four questions although repeats are forbidden, so the rule cannot be
    // kept.
    const DrawRules rules = rulesOf(ProjectRecord::DrawMode::SeveralFiles, true, 9, 1, {4});
    for (quint64 seed = 1; seed <= 20; ++seed) {
        const std::vector<qint32> drawn = column(planOf(rules, seed), 1);
        // Four tickets can yield four distinct questions only if none repeats. The five tickets
        // after them are checked for range alone.
        const std::set<qint32> firstFour(drawn.begin(), drawn.begin() + 4);
        QCOMPARE(firstFour, (std::set<qint32>{0, 1, 2, 3}));
        for (const qint32 question : drawn)
            QVERIFY(question >= 0 && question < 4);
    }
}

QTEST_GUILESS_MAIN(TestDrawPlanner)
#include "tst_drawplanner.moc"
