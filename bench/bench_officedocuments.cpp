// Speed of reading Word and OpenDocument question files against RTF. The same 10,000 questions,
// written as Word and LibreOffice write them (a run per format change, the run's properties
// spelled out, Word's revision marks on every paragraph), are read into a document; each
// benchmark reports how many megabytes of the questions' text it reads per second, which is the
// figure to compare: the Word and OpenDocument readers must read text at least as fast as the
// RTF reader, although their files are several times larger for the same text.
#include "support/ZipFixture.h"
#include "text/office/OfficeDocuments.h"
#include "text/office/OfficePackage.h"
#include "text/office/XmlInput.h"
#include "text/rtf/RtfReader.h"
#include "text/rtf/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

using namespace Quorvandel;

namespace {

constexpr int kQuestions = 10'000;

struct Piece {
    QString text;
    int style; // 0 plain, 1 bold, 2 italic
};

QList<Piece> question(int i) {
    return {
        {QStringLiteral("%1. Сформулируйте ").arg(i), 0},
        {QStringLiteral("закон Ома"), 1},
        {QStringLiteral(" для участка цепи и приведите пример расчёта номер %1 ").arg(i * 7), 0},
        {QStringLiteral("(U = I·R)"), 2},
        {QStringLiteral(", объясните единицы измерения."), 0}};
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QByteArray wordQuestions() {
    QString body;
    for (int i = 1; i <= kQuestions; ++i) {
        body += QStringLiteral("<w:p w:rsidR=\"00%1\" w:rsidRDefault=\"00%1\" w:rsidP=\"00A2\">"
                               "<w:pPr><w:spacing w:after=\"0\"/><w:jc w:val=\"both\"/></w:pPr>")
                    .arg(100000 + i);
        for (const Piece& piece : question(i)) {
            body +=
                QStringLiteral("<w:r w:rsidRPr=\"00B3\"><w:rPr><w:rFonts w:ascii=\"Times New "
                               "Roman\" w:hAnsi=\"Times New Roman\" w:cs=\"Times New Roman\"/>");
            if (piece.style == 1)
                body += QStringLiteral("<w:b/><w:bCs/>");
            if (piece.style == 2)
                body += QStringLiteral("<w:i/><w:iCs/>");
            body += QStringLiteral("<w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/></w:rPr>"
                                   "<w:t xml:space=\"preserve\">") +
                    escaped(piece.text) + QStringLiteral("</w:t></w:r>");
        }
        body += QStringLiteral("</w:p>");
    }
    return wordDocument(body);
}

QByteArray openDocumentQuestions() {
    const QString styles = QStringLiteral(
        "<style:style style:name=\"P1\" style:family=\"paragraph\"><style:paragraph-properties "
        "fo:text-align=\"justify\" fo:margin-bottom=\"0cm\"/><style:text-properties "
        "style:font-name=\"Times New Roman\" fo:font-size=\"12pt\"/></style:style>"
        "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
        "fo:font-weight=\"bold\"/></style:style>"
        "<style:style style:name=\"T2\" style:family=\"text\"><style:text-properties "
        "fo:font-style=\"italic\"/></style:style>");
    QString body;
    for (int i = 1; i <= kQuestions; ++i) {
        body += QStringLiteral("<text:p text:style-name=\"P1\">");
        for (const Piece& piece : question(i)) {
            if (piece.style == 0)
                body += escaped(piece.text);
            else
                body += QStringLiteral("<text:span text:style-name=\"T%1\">").arg(piece.style) +
                        escaped(piece.text) + QStringLiteral("</text:span>");
        }
        body += QStringLiteral("</text:p>");
    }
    return openDocument(body, styles);
}

QByteArray rtfQuestions() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList{QStringLiteral("Times New Roman")});
    plain.setFontPointSize(12);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    const QTextCharFormat formats[] = {plain, bold, italic};
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    for (int i = 1; i <= kQuestions; ++i) {
        if (i > 1)
            cursor.insertBlock(justified);
        else
            cursor.setBlockFormat(justified);
        for (const Piece& piece : question(i))
            cursor.insertText(piece.text, formats[piece.style]);
    }
    return RtfWriter::toRtf(document);
}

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

void BM_ReadOpenDocumentQuestions(benchmark::State& state) {
    readPackage(state, openDocumentQuestions());
}
BENCHMARK(BM_ReadOpenDocumentQuestions)->Unit(benchmark::kMillisecond);

// The floor under any reader on QXmlStreamReader: tokenizing the main part, from the same input
// the readers use, and nothing else.
void tokenize(benchmark::State& state, const QByteArray& package, const QString& partName) {
    OfficePackage opened(package);
    const QByteArray xml = opened.part(partName);
    for (auto _ : state) {
        XmlInput input(xml);
        QXmlStreamReader& reader = input.xml();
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
