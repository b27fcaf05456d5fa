// Speed of reading and writing question files. A generation run reloads a question file for every
// question slot of every ticket (up to 70 x 100 loads), and the project list counts every file
// it shows, so the reader and the counter must be fast on files of a few hundred questions.
#include "text/PlainText.h"
#include "text/RtfReader.h"
#include "text/RtfWriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

using namespace Quorvandel;

namespace {

// A question file as teachers write them: numbered lines of Cyrillic text, some words bold or
// italic, in the editor's default font.
QTextDocument* questionFile(int questions) {
    auto* document = new QTextDocument;
    QTextCursor cursor(document);
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList{QStringLiteral("Times New Roman")});
    plain.setFontPointSize(12);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    for (int i = 1; i <= questions; ++i) {
        if (i > 1)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("%1. Сформулируйте ").arg(i), plain);
        cursor.insertText(QStringLiteral("закон Ома"), bold);
        cursor.insertText(QStringLiteral(" для участка цепи и приведите пример расчёта "), plain);
        cursor.insertText(QStringLiteral("(U = I·R)"), italic);
        cursor.insertText(QStringLiteral(", объясните единицы измерения."), plain);
    }
    return document;
}

void questionArgs(benchmark::internal::Benchmark* b) {
    b->Arg(50)->Arg(500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}

void BM_ReadRtf(benchmark::State& state) {
    const std::unique_ptr<QTextDocument> source(questionFile(int(state.range(0))));
    const QByteArray rtf = RtfWriter::toRtf(*source);
    QTextDocument document;
    for (auto _ : state) {
        RtfReader::fromRtf(rtf, document);
        benchmark::DoNotOptimize(document.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["file_kB"] = rtf.size() / 1024.0;
}
BENCHMARK(BM_ReadRtf)->Apply(questionArgs);

void BM_CountRtfLines(benchmark::State& state) {
    const std::unique_ptr<QTextDocument> source(questionFile(int(state.range(0))));
    const QByteArray rtf = RtfWriter::toRtf(*source);
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfReader::countLines(rtf));
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_CountRtfLines)->Apply(questionArgs);

void BM_WriteRtf(benchmark::State& state) {
    const std::unique_ptr<QTextDocument> source(questionFile(int(state.range(0))));
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray rtf = RtfWriter::toRtf(*source);
        size = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WriteRtf)->Apply(questionArgs);

void BM_ReadPlainText(benchmark::State& state) {
    const std::unique_ptr<QTextDocument> source(questionFile(int(state.range(0))));
    const QByteArray text = PlainText::encode(*source);
    QTextDocument document;
    for (auto _ : state) {
        PlainText::fromPlainText(text, document);
        benchmark::DoNotOptimize(document.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ReadPlainText)->Apply(questionArgs);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
