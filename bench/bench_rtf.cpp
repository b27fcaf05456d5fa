// Speed of reading and writing question files. A generation run reloads a question file for every
// question slot of every ticket (up to 70 x 100 loads), and the project list counts every file
// it shows, so the reader and the counter must be fast on files of a few hundred questions.
// Hostile files must not make them slow or large either: tables of thousands of fonts or colours
// keep reading and writing linear, and pictures of millions of pixels in a small file are held
// to the document's budget of decoded pixels.
#include "text/plain/PlainText.h"
#include "text/rtf/RtfReader.h"
#include "text/rtf/RtfWriter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <limits>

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

// A run of text in each of `entries` fonts, or colours, of the file's tables: a damaged file, or
// one from a program that gives every run a table entry of its own.
enum class Table { Fonts, Colours };

QByteArray tableRtf(Table table, int entries) {
    QByteArray rtf = "{\\rtf1\\ansi";
    rtf += table == Table::Fonts ? "{\\fonttbl" : "{\\colortbl ;";
    for (int i = 0; i < entries; ++i) {
        if (table == Table::Fonts) {
            rtf += "{\\f" + QByteArray::number(i) + "\\fcharset204 Font" + QByteArray::number(i) +
                   ";}";
        } else {
            rtf += "\\red" + QByteArray::number(i % 256) + "\\green" +
                   QByteArray::number(i / 256 % 256) + "\\blue" + QByteArray::number(i / 65536) +
                   ';';
        }
    }
    rtf += '}';
    // Colour 0 is the automatic one; the table's colours start at 1.
    for (int i = 0; i < entries; ++i) {
        rtf += table == Table::Fonts ? "\\f" + QByteArray::number(i)
                                     : "\\cf" + QByteArray::number(i + 1);
        rtf += " x";
    }
    return rtf + '}';
}

// The processor time of this thread: neither other processes nor Qt's own threads count.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Reads (or writes) the document of `entries` table entries and the one of eight times as many,
// in turns; the sizes are those of the files that were slow (1.1 MB of fonts took 53 s to read,
// 3.6 MB of colours 25 s to write). `time_8x_to_1x` is the ratio of their times: near 8 while the
// work grows linearly, 10 at the most; lookups by scanning the tables made it 40 to 70. Each time
// is the least of the runs' processor times, after one run of each size that is not counted: the
// first document of a size grows the heap, and other processes on a shared machine slow single
// runs down.
void tableScaling(benchmark::State& state, Table table, bool write) {
    const int entries = int(state.range(0));
    const QByteArray small = tableRtf(table, entries);
    const QByteArray large = tableRtf(table, entries * 8);
    QTextDocument smallDocument;
    QTextDocument largeDocument;
    if (write) {
        RtfReader::fromRtf(small, smallDocument);
        RtfReader::fromRtf(large, largeDocument);
    }
    const auto cpuTime = [write](const QByteArray& rtf, const QTextDocument& source) {
        const double start = threadSeconds();
        if (write) {
            benchmark::DoNotOptimize(RtfWriter::toRtf(source).size());
        } else {
            QTextDocument document;
            RtfReader::fromRtf(rtf, document);
            benchmark::DoNotOptimize(document.characterCount());
        }
        return threadSeconds() - start;
    };
    cpuTime(small, smallDocument);
    cpuTime(large, largeDocument);
    double smallTime = std::numeric_limits<double>::max();
    double largeTime = smallTime;
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            smallTime = std::min(smallTime, cpuTime(small, smallDocument));
            largeTime = std::min(largeTime, cpuTime(large, largeDocument));
        }
    }
    state.counters["file_1x_kB"] = small.size() / 1024.0;
    state.counters["file_8x_kB"] = large.size() / 1024.0;
    state.counters["ms_1x"] = smallTime * 1e3;
    state.counters["ms_8x"] = largeTime * 1e3;
    state.counters["time_8x_to_1x"] = largeTime / smallTime;
}

void BM_ReadFontTableScaling(benchmark::State& state) {
    tableScaling(state, Table::Fonts, false);
}
BENCHMARK(BM_ReadFontTableScaling)->Arg(3500)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_WriteFontTableScaling(benchmark::State& state) {
    tableScaling(state, Table::Fonts, true);
}
BENCHMARK(BM_WriteFontTableScaling)->Arg(3500)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ReadColourTableScaling(benchmark::State& state) {
    tableScaling(state, Table::Colours, false);
}
BENCHMARK(BM_ReadColourTableScaling)->Arg(14000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_WriteColourTableScaling(benchmark::State& state) {
    tableScaling(state, Table::Colours, true);
}
BENCHMARK(BM_WriteColourTableScaling)->Arg(14000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The process's resident memory now and at its peak since the last reset, in MB (Linux).
double residentMB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}
void resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Ten pictures of 5,600 x 5,600 pixels in a file of 2 MB, shown at their own size: decoded whole
// they would take 1.25 GB. Reports the file's size and the memory the document keeps and
// takes at its peak while it is read.
void BM_ReadPictureBomb(benchmark::State& state) {
    QImage picture(5600, 5600, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    picture = QImage();
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 10; ++i)
        rtf += "{\\pict\\pngblip " + png.toHex() + "}";
    rtf += '}';
    double kept = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = residentMB("VmRSS:");
        resetPeakMemory();
        state.ResumeTiming();
        QTextDocument document;
        RtfReader::fromRtf(rtf, document);
        state.PauseTiming();
        kept = std::max(kept, residentMB("VmRSS:") - before);
        peak = std::max(peak, residentMB("VmHWM:") - before);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = rtf.size() / 1048576.0;
    state.counters["kept_MB"] = kept;
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ReadPictureBomb)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
