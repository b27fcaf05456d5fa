// The largest runs the options dialog allows, each beside the time to parse its question files
// once into documents (as opening them in the editor does) and the run's own lighter reading of
// them as lines: 70 tickets x 15 slots from 15 files of 5,000 questions, and the one-file mode
// 70 x 100 from one file of 10,000 questions (with one bold term a question, and again with nine
// format runs a line, where copying the runs costs most). Then the run whose draws most often
// spend their tries on used questions, 70 x 15 from 15 files of exactly 70 with repeats
// forbidden, and counting the questions of 15 files of 5,000 as the project list does. Then
// 70 x 15 from 15 files of 5,000 questions weighing 1 to 9, drawn plainly and balanced (the
// balanced run must stay within twice the plain one; both report the spread of ticket totals).
// Reports the peak resident memory.

#include "generator/BalancedDrawPlanner.h"
#include "generator/DrawPlanner.h"
#include "generator/RandomSource.h"
#include "generator/RunObserver.h"
#include "generator/RunRecord.h"
#include "generator/TicketRun.h"
#include "project/ProjectRecord.h"
#include "text/DocumentDefaults.h"
#include "text/DocumentIo.h"
#include "text/FormattedLines.h"
#include "text/QuestionFile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>
#include <vector>

using namespace Quorvandel;

namespace {

const QStringList kWords{
    QStringLiteral("Объясните"), QStringLiteral("закон"),     QStringLiteral("сохранения"),
    QStringLiteral("энергии"),   QStringLiteral("приведите"), QStringLiteral("примеры"),
    QStringLiteral("из"),        QStringLiteral("жизни"),     QStringLiteral("и"),
    QStringLiteral("техники"),   QStringLiteral("опишите"),   QStringLiteral("опыт"),
};

enum class Formatting {
    Typical, // one bold term in every question
    Dense,   // every fifth word bold, every seventh italic: nine format runs a line
};

// A question file as the editor writes it: numbered Cyrillic questions with some words bold or
// italic, each ended by a weight mark when `weighed`.
void writeQuestionFile(const QString& path, int questions, int seed, Formatting formatting,
                       bool weighed = false) {
    QTextDocument document;
    DocumentDefaults::apply(document);
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    for (int q = 0; q < questions; ++q) {
        if (q > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("%1. ").arg(q + 1), plain);
        const int words = 8 + (q + seed) % 10;
        for (int w = 0; w < words; ++w) {
            const int pick = (q * 7 + w * 3 + seed) % kWords.size();
            const QTextCharFormat& format = formatting == Formatting::Typical
                                                ? (w == 2 ? bold : plain)
                                                : (w % 5 == 1   ? bold
                                                   : w % 7 == 3 ? italic
                                                                : plain);
            cursor.insertText(kWords[pick] + QLatin1Char(' '), format);
        }
        if (weighed)
            cursor.insertText(QStringLiteral("{%1}").arg(1 + (q * 5 + seed) % 9), plain);
    }
    DocumentIo::save(path, document);
}

struct Files {
    QTemporaryDir dir;
    QStringList several;
    QStringList exact;   // as many questions as tickets
    QStringList weighed; // questions weighing 1 to 9
    QString single;
    QString singleDense;

    Files() {
        for (int i = 0; i < 15; ++i) {
            several << dir.filePath(QStringLiteral("subject%1.vop").arg(i));
            writeQuestionFile(several.last(), 5000, i, Formatting::Dense);
            exact << dir.filePath(QStringLiteral("exact%1.vop").arg(i));
            writeQuestionFile(exact.last(), 70, i, Formatting::Typical);
            weighed << dir.filePath(QStringLiteral("weighed%1.vop").arg(i));
            writeQuestionFile(weighed.last(), 5000, i, Formatting::Typical, true);
        }
        single = dir.filePath(QStringLiteral("all.vop"));
        writeQuestionFile(single, 10000, 99, Formatting::Typical);
        singleDense = dir.filePath(QStringLiteral("dense.vop"));
        writeQuestionFile(singleDense, 10000, 99, Formatting::Dense);
    }
};

Files& files() {
    static Files instance;
    return instance;
}

ProjectRecord projectOf(const QStringList& paths, bool one, int questionsPerTicket) {
    ProjectRecord rec;
    rec.createDefaults(QStringLiteral("/nowhere/"));
    rec.setTicketCount(70);
    rec.setQuestionsPerTicket(questionsPerTicket);
    rec.setDrawMode(one ? ProjectRecord::DrawMode::OneFile : ProjectRecord::DrawMode::SeveralFiles);
    rec.setRepeatsForbidden(true);
    rec.setTicketsPerPage(2);
    rec.setFileCount(int(paths.size()));
    for (int i = 0; i < paths.size(); ++i)
        rec.setFile(i, paths[i]);
    return rec;
}

void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// Parsing question files once: reading them into documents, as opening them in the editor does.
void parseFiles(const QStringList& paths) {
    std::vector<std::unique_ptr<QTextDocument>> documents;
    for (const QString& path : paths) {
        documents.push_back(std::make_unique<QTextDocument>());
        DocumentIo::load(path, *documents.back());
    }
    benchmark::DoNotOptimize(documents);
}

void parseOnce(benchmark::State& state, const QStringList& paths) {
    for (auto _ : state)
        parseFiles(paths);
    reportPeakMemory(state);
}

// The run's own reading of its question files: lines with the project's font, no document.
void readLines(benchmark::State& state, const QStringList& paths) {
    const ProjectRecord rec = projectOf(paths, false, 1);
    for (auto _ : state) {
        std::vector<FormattedLines> files(size_t(paths.size()));
        for (qsizetype i = 0; i < paths.size(); ++i)
            QuestionFile::readQuestions(files[size_t(i)], paths[i], rec.fontName(), rec.fontSize());
        benchmark::DoNotOptimize(files);
    }
    reportPeakMemory(state);
}

// `editor`: the document is the one a shown editor displays, as in the window. `planner`: the
// draw, the program's random one when null.
void fullRun(benchmark::State& state, const QStringList& paths, bool one, int questionsPerTicket,
             bool editor = false, const DrawPlanner* planner = nullptr) {
    const ProjectRecord rec = projectOf(paths, one, questionsPerTicket);
    RunObserver observer;
    // The share of the run spent outside the question files' parsing.
    qint64 loading = 0;
    qint64 running = 0;
    // A parse of the same files beside every run: on a machine whose speed drifts (a shared
    // virtual machine) the ratio of the two, taken in turns, is what stays put.
    qint64 parsing = 0;
    const TicketRun::QuestionLoader load =
        [&loading, files = TicketRun::fileLoader(rec)](FormattedLines& lines, const QString& path) {
            QElapsedTimer timer;
            timer.start();
            const bool found = files(lines, path);
            loading += timer.nsecsElapsed();
            return found;
        };
    for (auto _ : state) {
        // The document the tickets go to is there before the run and stays after it.
        state.PauseTiming();
        QElapsedTimer parse;
        parse.start();
        parseFiles(paths);
        parsing += parse.nsecsElapsed();
        auto view = std::make_unique<QTextEdit>();
        QTextDocument* document = editor ? view->document() : new QTextDocument(view.get());
        DocumentDefaults::apply(*document);
        if (editor) {
            view->resize(800, 600);
            view->show();
        }
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        RandomSource random(1);
        TicketRun run(rec, nullptr, *document, load, random, observer);
        RunRecord record;
        if (planner) {
            run.usePlanner(*planner);
            run.keepRecord(&record);
        }
        run.execute(int(paths.size()) - 1);
        if (editor)
            view->repaint();
        running += timer.nsecsElapsed();
        benchmark::DoNotOptimize(document->characterCount());
        state.PauseTiming();
        if (planner) {
            const QList<int> totals = record.ticketTotals();
            state.counters["spread"] = *std::max_element(totals.begin(), totals.end()) -
                                       *std::min_element(totals.begin(), totals.end());
        }
        view.reset();
        state.ResumeTiming();
    }
    state.counters["outside_parse_ms"] =
        double(running - loading) / 1e6 / double(state.iterations());
    state.counters["run_to_parse"] = double(running) / double(parsing);
    reportPeakMemory(state);
}

// The question counts of the project list.
void countQuestions(benchmark::State& state, const QStringList& paths) {
    for (auto _ : state) {
        int questions = 0;
        for (const QString& path : paths)
            questions += QuestionFile::countInFile(path);
        benchmark::DoNotOptimize(questions);
    }
    reportPeakMemory(state);
}

void BM_ParseOnce_15x5000(benchmark::State& state) {
    parseOnce(state, files().several);
}
void BM_ReadLines_15x5000(benchmark::State& state) {
    readLines(state, files().several);
}
void BM_Run_70x15_from_15x5000(benchmark::State& state) {
    fullRun(state, files().several, false, 15);
}
void BM_ParseOnce_1x10000(benchmark::State& state) {
    parseOnce(state, {files().single});
}
void BM_ReadLines_1x10000(benchmark::State& state) {
    readLines(state, {files().single});
}
void BM_Run_70x100_from_1x10000(benchmark::State& state) {
    fullRun(state, {files().single}, true, 100);
}

void BM_Run_70x15_from_15x70(benchmark::State& state) {
    fullRun(state, files().exact, false, 15);
}
void BM_CountQuestions_15x5000(benchmark::State& state) {
    countQuestions(state, files().several);
}

void BM_Run_70x100_from_1x10000_in_editor(benchmark::State& state) {
    fullRun(state, {files().single}, true, 100, true);
}
void BM_Run_70x15_from_15x5000_weighed(benchmark::State& state) {
    static const RandomDrawPlanner plain;
    fullRun(state, files().weighed, false, 15, false, &plain);
}
void BM_Run_70x15_from_15x5000_balanced(benchmark::State& state) {
    static const RandomDrawPlanner plain;
    static const BalancedDrawPlanner balanced(plain);
    fullRun(state, files().weighed, false, 15, false, &balanced);
}
void BM_ParseOnce_1x10000_dense(benchmark::State& state) {
    parseOnce(state, {files().singleDense});
}
void BM_ReadLines_1x10000_dense(benchmark::State& state) {
    readLines(state, {files().singleDense});
}
void BM_Run_70x100_from_1x10000_dense(benchmark::State& state) {
    fullRun(state, {files().singleDense}, true, 100);
}

BENCHMARK(BM_ParseOnce_15x5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLines_15x5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run_70x15_from_15x5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnce_1x10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLines_1x10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run_70x100_from_1x10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run_70x100_from_1x10000_in_editor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnce_1x10000_dense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLines_1x10000_dense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run_70x100_from_1x10000_dense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run_70x15_from_15x70)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountQuestions_15x5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run_70x15_from_15x5000_weighed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run_70x15_from_15x5000_balanced)->Unit(benchmark::kMillisecond);

} // namespace
