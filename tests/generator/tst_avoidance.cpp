// Runs that avoid the questions of earlier runs: the draw gives an avoided question only once
// every fresh question of its pool was given, keeps the repeat rule and the one-file blocks, and
// balancing never trades a fresh question for an avoided one.
#include "generator/BalancedDrawPlanner.h"
#include "generator/DrawPlan.h"
#include "generator/DrawPlanner.h"
#include "generator/RandomSource.h"
#include "project/ProjectRecord.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <random>
#include <set>

using namespace Quorvandel;

namespace {

struct Setup {
    bool oneFile = false;
    bool repeatsForbidden = true;
    int tickets = 0;
    int slots = 0;
    qint32 questions = 0; // in each file (one file: the whole file)
    int avoidedEvery = 0; // every n-th question of every file (the n-th, the 2n-th …) is avoided
};

DrawRules rulesOf(const Setup& setup) {
    ProjectRecord rec;
    rec.setDrawMode(setup.oneFile ? ProjectRecord::DrawMode::OneFile
                                  : ProjectRecord::DrawMode::SeveralFiles);
    rec.setRepeatsForbidden(setup.repeatsForbidden);
    const std::vector<qint32> counts(size_t(setup.oneFile ? 1 : setup.slots), setup.questions);
    DrawRules rules = DrawRules::of(rec, setup.tickets, setup.slots, 0, counts);
    std::mt19937 weights(3);
    for (const qint32 count : counts) {
        std::vector<bool> avoided;
        std::vector<quint8> weighed;
        for (qint32 question = 0; question < count; ++question) {
            avoided.push_back((question + 1) % setup.avoidedEvery == 0);
            weighed.push_back(quint8(1 + weights() % 9));
        }
        rules.avoided.push_back(avoided);
        rules.weights.push_back(weighed);
    }
    return rules;
}

DrawPlan planOf(const DrawPlanner& planner, const DrawRules& rules, quint64 seed) {
    RandomSource random(seed);
    return planner.plan(rules, random);
}

int freshIn(const DrawRules& rules, const DrawRules::Pool& pool) {
    int fresh = 0;
    for (qint32 question = pool.first; question < pool.first + pool.count; ++question)
        fresh += rules.isAvoided(pool.file, question) ? 0 : 1;
    return fresh;
}

std::multiset<std::pair<int, qint32>> column(const DrawPlan& plan, int slot) {
    std::multiset<std::pair<int, qint32>> picks;
    for (int ticket = 1; ticket <= plan.tickets(); ++ticket)
        picks.insert({plan.at(ticket, slot).file, plan.at(ticket, slot).question});
    return picks;
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class TestAvoidance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void avoidedQuestionsComeLast_data();
    void avoidedQuestionsComeLast();
    void poolsWithoutAvoidedQuestionsDrawAsBefore();
};

void TestAvoidance::avoidedQuestionsComeLast_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("balanced");
    // Half the questions avoided: 10 fresh of 20, 6 of 12 in each one-file block.
    QTest::newRow("several files, enough fresh") << Setup{false, true, 8, 3, 20, 2} << false;
    QTest::newRow("several files, too few fresh") << Setup{false, true, 14, 3, 20, 2} << false;
    QTest::newRow("several files, balanced") << Setup{false, true, 14, 3, 20, 2} << true;
    QTest::newRow("one file in blocks") << Setup{true, true, 9, 3, 36, 2} << false;
    QTest::newRow("one file in blocks, balanced") << Setup{true, true, 9, 3, 36, 2} << true;
    QTest::newRow("repeats allowed, enough fresh") << Setup{false, false, 9, 2, 20, 2} << false;
    QTest::newRow("repeats allowed, too few fresh") << Setup{false, false, 16, 2, 20, 2} << false;
    QTest::newRow("repeats allowed, one file, balanced")
        << Setup{true, false, 12, 3, 36, 2} << true;
}

// In every slot: the fresh questions the tickets need are all fresh (each once), the avoided
// ones fill only what the fresh cannot; every pick lies in its pool; with repeats forbidden no
// question comes twice; a seed gives its plan again.
void TestAvoidance::avoidedQuestionsComeLast() {
    QFETCH(Setup, setup);
    QFETCH(bool, balanced);
    const DrawRules rules = rulesOf(setup);
    const RandomDrawPlanner draw;
    const BalancedDrawPlanner balancing(draw);
    const DrawPlanner& planner = balanced ? static_cast<const DrawPlanner&>(balancing) : draw;
    for (quint64 seed = 1; seed <= 20; ++seed) {
        const DrawPlan plan = planOf(planner, rules, seed);
        for (int slot = 1; slot <= setup.slots; ++slot) {
            const DrawRules::Pool& pool = rules.pools[size_t(slot - 1)];
            const int fresh = freshIn(rules, pool);
            const auto picks = column(plan, slot);
            std::set<qint32> freshUsed;
            int avoided = 0;
            for (const auto& [file, question] : picks) {
                QCOMPARE(file, pool.file);
                QVERIFY(question >= pool.first && question < pool.first + pool.count);
                if (rules.isAvoided(file, question))
                    ++avoided;
                else
                    freshUsed.insert(question);
                if (setup.repeatsForbidden)
                    QCOMPARE(int(picks.count({file, question})), 1);
            }
            const QString where = QStringLiteral("seed %1, slot %2").arg(seed).arg(slot);
            // Fresh questions first: as many distinct ones as the tickets can take.
            QVERIFY2(int(freshUsed.size()) == std::min(setup.tickets, fresh), qPrintable(where));
            if (setup.repeatsForbidden)
                QVERIFY2(avoided == std::max(0, setup.tickets - fresh), qPrintable(where));
            else
                QVERIFY2(avoided <= std::max(0, setup.tickets - fresh), qPrintable(where));
        }
        // Balancing only moves a slot's questions between tickets: none avoided comes in.
        if (balanced) {
            const DrawPlan drawn = planOf(draw, rules, seed);
            for (int slot = 1; slot <= setup.slots; ++slot)
                QVERIFY(column(plan, slot) == column(drawn, slot));
        }
        const DrawPlan again = planOf(planner, rules, seed);
        for (int ticket = 1; ticket <= setup.tickets; ++ticket) {
            for (int slot = 1; slot <= setup.slots; ++slot)
                QCOMPARE(again.at(ticket, slot).question, plan.at(ticket, slot).question);
        }
    }
}

// Rules that name no avoided question give, seed by seed, the tickets they gave before there was
// anything to avoid.
void TestAvoidance::poolsWithoutAvoidedQuestionsDrawAsBefore() {
    const Setup setup{false, true, 10, 3, 20, 1 << 30};
    const DrawRules noneAvoided = rulesOf(setup);
    DrawRules plain = noneAvoided;
    plain.avoided.clear();
    const RandomDrawPlanner draw;
    for (quint64 seed = 1; seed <= 10; ++seed) {
        const DrawPlan before = planOf(draw, plain, seed);
        const DrawPlan now = planOf(draw, noneAvoided, seed);
        for (int ticket = 1; ticket <= setup.tickets; ++ticket) {
            for (int slot = 1; slot <= setup.slots; ++slot)
                QCOMPARE(now.at(ticket, slot).question, before.at(ticket, slot).question);
        }
    }
}

QTEST_GUILESS_MAIN(TestAvoidance)
#include "tst_avoidance.moc"
