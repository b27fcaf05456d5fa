// The preview and printing of ticket documents: a document of 600 tickets, two to a page (300
// sheets), with a picture in every tenth ticket, paginated in one pass and compared with one layout
// of the same document; 70 tickets at 1 to 5 pages a sheet, paginated (compared with one layout)
// and drawn whole; one sheet rendered and drawn at the preview's size; the preview of 70 tickets
// opened and shown; 70 tickets printed into a PDF file; and the memory the preview of the 300
// sheets takes.

#include "SilentPrompts.h"
#include "TicketDocuments.h"
#include "preview/PaginatedSheets.h"
#include "preview/PreviewWindow.h"
#include "preview/PrinterOutput.h"
#include "preview/SheetView.h"
#include "text/DocumentDefaults.h"
#include "text/PageMark.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Quorvandel;

namespace {

const SheetGeometry& a4OnePerSlot() {
    static const SheetGeometry geometry(PageArea::a4(false), PrintSettings{});
    return geometry;
}

qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

// One layout of the whole document at the slots' width and resolution, as pagination makes it.
void layOutOnce(const QTextDocument& source, const SheetGeometry& geometry = a4OnePerSlot()) {
    std::unique_ptr<QTextDocument> copy(source.clone());
    QImage resolution(1, 1, QImage::Format_Mono);
    resolution.setDotsPerMeterX(qRound(600 / 0.0254));
    resolution.setDotsPerMeterY(qRound(600 / 0.0254));
    copy->documentLayout()->setPaintDevice(&resolution);
    copy->setDocumentMargin(0);
    copy->setTextWidth(geometry.textArea().width());
    benchmark::DoNotOptimize(copy->documentLayout()->documentSize());
}

// Tickets as a project's options make them: a bold caption in 14 points, three questions and a
// signature in 12, the page mark after every ticket.
std::unique_ptr<QTextDocument> projectTickets(int count) {
    auto document = std::make_unique<QTextDocument>();
    DocumentDefaults::apply(*document);
    QTextCursor cursor(document.get());
    QTextCharFormat caption;
    caption.setFontPointSize(14);
    caption.setFontWeight(QFont::Bold);
    QTextCharFormat text;
    text.setFontPointSize(12);
    QTextCharFormat mark;
    mark.setFontPointSize(PageMark::kPointSize);
    const QString question = QStringLiteral(
        "Объясните закон сохранения энергии, приведите примеры из жизни и техники, опишите опыт, "
        "который его подтверждает");
    for (int t = 1; t <= count; ++t) {
        if (t > 1)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("ПРОВЕРОЧНАЯ РАБОТА N %1").arg(t), caption);
        for (int q = 1; q <= 3; ++q) {
            cursor.insertBlock();
            cursor.insertText(QStringLiteral("%1. ").arg(q) + question, text);
        }
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Преподаватель ____________________"), text);
        cursor.insertBlock();
        cursor.insertText(PageMark::line(), mark);
        cursor.insertBlock();
    }
    return document;
}

// 70 tickets paginated at 1 to 5 pages a sheet on portrait A4 (10 mm margins), taken in turns with
// one layout of the same document at the slots' width. Pages that do not fit their slot are laid
// out smaller when their sheet is first drawn, not here.
void BM_Paginate_70_tickets(benchmark::State& state) {
    const auto document = projectTickets(70);
    PrintSettings settings;
    settings.columns = int(state.range(0));
    const SheetGeometry geometry(PageArea::a4(false), settings);
    qint64 paginating = 0;
    qint64 layingOut = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const PaginatedSheets paginated(*document, geometry, PageMark::line());
        benchmark::DoNotOptimize(paginated.sheetCount());
        paginating += clock.nsecsElapsed();
        state.PauseTiming();
        state.counters["sheets"] = paginated.sheetCount();
        state.counters["shrunk_sheets"] = double(paginated.shrunkSheets().size());
        state.counters["cut_sheets"] = double(paginated.cutSheets().size());
        clock.restart();
        layOutOnce(*document, geometry);
        layingOut += clock.nsecsElapsed();
        state.ResumeTiming();
    }
    state.counters["layout_ms"] = double(layingOut) / 1e6 / double(state.iterations());
    state.counters["pagination_to_layout"] = double(paginating) / double(layingOut);
}

// The same 70 tickets paginated and every sheet drawn, as printing draws them: the pages laid out
// smaller get their layouts here.
void BM_PaginateAndDrawAll_70_tickets(benchmark::State& state) {
    const auto document = projectTickets(70);
    PrintSettings settings;
    settings.columns = int(state.range(0));
    const SheetGeometry geometry(PageArea::a4(false), settings);
    QImage page(geometry.pictureSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        const PaginatedSheets paginated(*document, geometry, PageMark::line());
        for (int sheet = 1; sheet <= paginated.sheetCount(); ++sheet) {
            page.fill(Qt::white);
            QPainter painter(&page);
            paginated.drawSheet(painter, sheet, true, QRectF(page.rect()));
        }
    }
}

// Pagination of 300 sheets, taken in turns with one layout of the same document.
void BM_Paginate_300_sheets(benchmark::State& state) {
    const auto document = tickets(600, 2);
    qint64 paginating = 0;
    qint64 layingOut = 0;
    int sheets = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const PaginatedSheets paginated(*document, a4OnePerSlot(), PageMark::line());
        sheets = paginated.sheetCount();
        paginating += clock.nsecsElapsed();
        state.PauseTiming();
        clock.restart();
        layOutOnce(*document);
        layingOut += clock.nsecsElapsed();
        state.ResumeTiming();
    }
    state.counters["sheets"] = sheets;
    state.counters["layout_ms"] = double(layingOut) / 1e6 / double(state.iterations());
    state.counters["pagination_to_layout"] = double(paginating) / double(layingOut);
}

// One sheet drawn at the preview's optimum size.
void BM_RenderSheet(benchmark::State& state) {
    const auto document = tickets(600, 2);
    const PaginatedSheets paginated(*document, a4OnePerSlot(), PageMark::line());
    QImage screen(356, 503, QImage::Format_RGB32);
    int sheet = 1;
    for (auto _ : state) {
        screen.fill(Qt::white);
        QPainter painter(&screen);
        paginated.drawSheet(painter, sheet, true, QRectF(screen.rect()));
        sheet = sheet % paginated.sheetCount() + 1;
    }
}

// Nobody answers: nothing in these runs asks.
PreviewWindow::Setup previewOf(const QTextDocument& document, Prompts& prompts) {
    return {&document, 0, 0, PrintSettings{}, &prompts, QString(), true};
}

// The preview of 70 tickets, one to a page, opened, laid out, painted.
void BM_OpenPreview_70_tickets(benchmark::State& state) {
    const auto document = tickets(70, 1);
    SilentPrompts prompts;
    for (auto _ : state) {
        PreviewWindow window(previewOf(*document, prompts));
        window.resize(1366, 768);
        window.show();
        QApplication::processEvents();
        window.mainView()->repaint();
        benchmark::DoNotOptimize(window.sheetCount());
    }
}

// 70 tickets printed into a PDF file, one to a page.
void BM_ExportPdf_70_tickets(benchmark::State& state) {
    const auto document = tickets(70, 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tickets.pdf"));
    for (auto _ : state)
        PrinterOutput::writePdf(*document, PrintSettings{}, pdf);
    state.counters["pdf_KB"] = double(QFile(pdf).size()) / 1024.0;
}

// What the preview of 300 sheets holds while it shows one: the document's laid-out copy, no
// picture of any sheet but the one painted.
void BM_PreviewMemory_300_sheets(benchmark::State& state) {
    const auto document = tickets(600, 2);
    SilentPrompts prompts;
    for (auto _ : state) {
        const qint64 before = residentBytes();
        PreviewWindow window(previewOf(*document, prompts));
        window.resize(1366, 768);
        window.show();
        QApplication::processEvents();
        window.mainView()->repaint();
        state.counters["sheets"] = window.sheetCount();
        state.counters["preview_MB"] = double(residentBytes() - before) / 1024.0 / 1024.0;
    }
}

} // namespace

BENCHMARK(BM_Paginate_300_sheets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paginate_70_tickets)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaginateAndDrawAll_70_tickets)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPreview_70_tickets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPdf_70_tickets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewMemory_300_sheets)->Unit(benchmark::kMillisecond)->Iterations(1);
