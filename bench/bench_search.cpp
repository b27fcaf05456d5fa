// Find and replace on a question file of 10,000 lines: replacing all of its 10,000 occurrences
// (one a line, in a bold word, as one undo step) against loading that file into a document, in a
// bare document and in the editor that shows it; and a forward search from the beginning that
// meets its only occurrence on the last line.

#include "SilentPrompts.h"
#include "editor/Document.h"
#include "editor/FindReplaceCommand.h"
#include "text/DocumentDefaults.h"
#include "text/DocumentIo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

using namespace Quorvandel;

namespace {

constexpr int kLines = 10000;

// Numbered questions with the word `term` once a line (bold) on every line, or on the last only.
QString writeQuestions(const QString& dir, const QString& term, bool everyLine) {
    QTextDocument document;
    DocumentDefaults::apply(document);
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int line = 1; line <= kLines; ++line) {
        if (line > 1)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("%1. Сформулируйте и объясните ").arg(line),
                          QTextCharFormat());
        const bool withTerm = everyLine || line == kLines;
        cursor.insertText(withTerm ? term : QStringLiteral("правило"), bold);
        cursor.insertText(QStringLiteral(", приведите примеры из жизни и техники."),
                          QTextCharFormat());
    }
    const QString path =
        dir + (everyLine ? QStringLiteral("/every.vop") : QStringLiteral("/last.vop"));
    DocumentIo::save(path, document);
    return path;
}

struct Files {
    QTemporaryDir dir;
    QString everyLine = writeQuestions(dir.path(), QStringLiteral("закон"), true);
    QString lastLine = writeQuestions(dir.path(), QStringLiteral("закон"), false);
};

const Files& files() {
    static const Files f;
    return f;
}

void replaceAll(benchmark::State& state, bool inEditor) {
    SilentPrompts prompts;
    qint64 loading = 0;
    qint64 replacing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Document document;
        QTextEdit editor;
        if (inEditor) {
            editor.resize(800, 600);
            editor.setDocument(document.textDocument());
            editor.show();
        }
        QElapsedTimer clock;
        clock.start();
        document.load(files().everyLine);
        QCoreApplication::processEvents();
        loading += clock.nsecsElapsed();
        FindReplaceCommand command(*document.textDocument(), prompts);
        command.settings().findText = QStringLiteral("закон");
        command.settings().replaceText = QStringLiteral("принцип");
        command.settings().wholeWord = true;
        state.ResumeTiming();

        clock.restart();
        const QTextCursor after =
            command.run(SearchAction::ReplaceAll, QTextCursor(document.textDocument()));
        QCoreApplication::processEvents();
        replacing += clock.nsecsElapsed();
        benchmark::DoNotOptimize(after.position());
        state.PauseTiming();
        if (document.textDocument()->toRawText().count(QStringLiteral("принцип")) != kLines)
            state.SkipWithError("not every occurrence was replaced");
        state.ResumeTiming();
    }
    state.counters["load_ms"] = double(loading) / 1e6 / double(state.iterations());
    state.counters["replace_to_load"] = double(replacing) / double(loading);
}

void BM_ReplaceAll_10000_in_10000_lines(benchmark::State& state) {
    replaceAll(state, false);
}

void BM_ReplaceAll_10000_in_10000_lines_in_editor(benchmark::State& state) {
    replaceAll(state, true);
}

void BM_FindForward_to_last_line_of_10000(benchmark::State& state) {
    SilentPrompts prompts;
    Document document;
    document.load(files().lastLine);
    FindReplaceCommand command(*document.textDocument(), prompts);
    command.settings().findText = QStringLiteral("закон");
    for (auto _ : state) {
        command.settings().fromStart = true;
        const QTextCursor found =
            command.run(SearchAction::Find, QTextCursor(document.textDocument()));
        if (document.textDocument()->findBlock(found.selectionStart()).blockNumber() != kLines - 1)
            state.SkipWithError("the occurrence on the last line was not found");
        benchmark::DoNotOptimize(found.position());
    }
}

BENCHMARK(BM_ReplaceAll_10000_in_10000_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll_10000_in_10000_lines_in_editor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindForward_to_last_line_of_10000)->Unit(benchmark::kMillisecond);

} // namespace
