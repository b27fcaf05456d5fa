// Speed of reading Word and OpenDocument question files against RTF. The same 10,000 questions,
// written as Word and LibreOffice write them (a run per format change, the run's properties
// spelled out, Word's revision marks on every paragraph), are read into a document; each
// benchmark reports how many megabytes of the questions' text it reads per second, which is the
// figure to compare: the Word and OpenDocument readers must read text at least as fast as the
// RTF reader, although their files are several times larger for the same text.
#include "QuestionFiles.h"
#include "text/office/OfficeDocuments.h"
#include "text/office/OfficePackage.h"
#include "text/office/XmlReader.h"
#include "text/rtf/RtfReader.h"

#include <QTextDocument>

#include <benchmark/benchmark.h>

using namespace Quorvandel;
using namespace Quorvandel::QuestionFiles;

namespace {

// Megabytes of the questions' text (UTF-8) read per second, and the file's size.
void report(benchmark::State& state, const QTextDocument& document, qsizetype fileBytes) {
    const qint64 textBytes = document.toPlainText().toUtf8().size();
    state.counters["text_MB_per_s"] =
        benchmark::Counter(double(textBytes) * double(state.iterations()) / (1024.0 * 1024.0),
                           benchmark::Counter::kIsRate);
    state.counters["file_kB"] = double(fileBytes) / 1024.0;
    state.counters["text_kB"] = double(textBytes) / 1024.0;
}

void BM_ReadRtfQuestions(benchmark::State& state) {
    const QByteArray rtf = rtfQuestions();
    QTextDocument document;
    for (auto _ : state) {
        RtfReader::fromRtf(rtf, document);
        benchmark::DoNotOptimize(document.blockCount());
    }
    report(state, document, rtf.size());
}
BENCHMARK(BM_ReadRtfQuestions)->Unit(benchmark::kMillisecond);

void readPackage(benchmark::State& state, const QByteArray& package) {
    QTextDocument document;
    QStringList notes;
    for (auto _ : state) {
        OfficeDocuments::read(package, document, notes);
        benchmark::DoNotOptimize(document.blockCount());
    }
    if (document.blockCount() != kQuestions)
        state.SkipWithError("the questions did not all arrive");
    report(state, document, package.size());
}

void BM_ReadWordQuestions(benchmark::State& state) {
    readPackage(state, wordQuestions());
}
BENCHMARK(BM_ReadWordQuestions)->Unit(benchmark::kMillisecond);

void BM_ReadLibreOfficeWordQuestions(benchmark::State& state) {
    readPackage(state, libreOfficeWordQuestions());
}
BENCHMARK(BM_ReadLibreOfficeWordQuestions)->Unit(benchmark::kMillisecond);

void BM_ReadOpenDocumentQuestions(benchmark::State& state) {
    readPackage(state, openDocumentQuestions());
}
BENCHMARK(BM_ReadOpenDocumentQuestions)->Unit(benchmark::kMillisecond);

// The floor under the readers: parsing the main part and walking its tokens, as the readers
// do, and nothing else.
void tokenize(benchmark::State& state, const QByteArray& package, const QString& partName) {
    OfficePackage opened(package);
    const QByteArray xml = opened.part(partName);
    for (auto _ : state) {
        // The readers are handed their parts, which they parse where they are.
        state.PauseTiming();
        QByteArray part(xml.constData(), xml.size());
        state.ResumeTiming();
        XmlReader reader(std::move(part));
        qint64 tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.counters["xml_kB"] = double(xml.size()) / 1024.0;
    state.SetBytesProcessed(qint64(state.iterations()) * xml.size());
}

void BM_TokenizeWordXml(benchmark::State& state) {
    tokenize(state, wordQuestions(), QStringLiteral("word/document.xml"));
}
BENCHMARK(BM_TokenizeWordXml)->Unit(benchmark::kMillisecond);

void BM_TokenizeOpenDocumentXml(benchmark::State& state) {
    tokenize(state, openDocumentQuestions(), QStringLiteral("content.xml"));
}
BENCHMARK(BM_TokenizeOpenDocumentXml)->Unit(benchmark::kMillisecond);

} // namespace
