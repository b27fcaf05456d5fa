// Cutting a document into sheets and slots, and recording sheets: the geometry of a sheet, where
// pages end (by measurement and after page marks), what a slot holds when nothing fits, the
// selection, and the print loop's pages.
#include "platform/UserError.h"
#include "preview/FitNote.h"
#include "preview/PaginatedSheets.h"
#include "preview/PreviewScale.h"
#include "preview/RefreshTime.h"
#include "preview/SheetGeometry.h"
#include "preview/SheetPrinting.h"
#include "text/PageMark.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QUrl>

using namespace Quorvandel;

namespace {

PrintSettings settings(int columns, int margin = 0) {
    PrintSettings s;
    s.columns = columns;
    s.leftMargin = s.rightMargin = s.topMargin = s.bottomMargin = margin;
    return s;
}

QFont textFont() {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(12);
    return font;
}

void useTextFont(QTextDocument& document) {
    document.setDefaultFont(textFont());
}

// Paragraphs joined as the editor holds them.
void fill(QTextDocument& document, const QStringList& paragraphs) {
    useTextFont(document);
    document.setPlainText(paragraphs.join(QLatin1Char('\n')));
}

// The height `lines` single lines of the text font take at 600 dpi.
qreal exactHeightOfLines(int lines) {
    QTextDocument document;
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("строка %1").arg(i);
    fill(document, text);
    QImage resolution(1, 1, QImage::Format_Mono);
    resolution.setDotsPerMeterX(qRound(600 / 0.0254));
    resolution.setDotsPerMeterY(qRound(600 / 0.0254));
    document.documentLayout()->setPaintDevice(&resolution);
    document.setDocumentMargin(0);
    document.setTextWidth(4800);
    return document.size().height();
}

int heightOfLines(int lines) {
    return qCeil(exactHeightOfLines(lines));
}

PageArea pageOfLines(int lines) {
    return {QSize(4800, heightOfLines(lines)), 600, 600};
}

// A ticket: its head line and three questions, then the page mark and its empty line.
QStringList ticket(int number) {
    return {QStringLiteral("Билет %1").arg(number),
            QStringLiteral("1. Первый вопрос"),
            QStringLiteral("2. Второй вопрос"),
            QStringLiteral("3. Третий вопрос"),
            PageMark::line(),
            QString()};
}

QString blockTextAt(const QTextDocument& document, int position) {
    return document.findBlock(position).text();
}

int darkPixels(const QImage& image, const QRect& area) {
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
    return count;
}

// The sheet drawn at one pixel per picture unit.
QImage replay(const PaginatedSheets& sheets, int sheet, bool numbered) {
    const QSize size = sheets.geometry().pictureSize();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    sheets.drawSheet(painter, sheet, numbered, QRectF(image.rect()));
    return image;
}

// A ticket of `questions` short lines (which do not wrap at any width), its mark and empty line.
QStringList longTicket(int number, int questions) {
    QStringList lines{QStringLiteral("Билет %1").arg(number)};
    for (int q = 1; q <= questions; ++q)
        lines << QStringLiteral("%1. Вопрос").arg(q);
    lines << QStringLiteral("Подпись") << PageMark::line() << QString();
    return lines;
}

// The width of a word in a font at 600 dpi.
qreal wordWidth(const QString& word, const QFont& font) {
    QImage resolution(1, 1, QImage::Format_Mono);
    resolution.setDotsPerMeterX(qRound(600 / 0.0254));
    resolution.setDotsPerMeterY(qRound(600 / 0.0254));
    QTextLayout layout(word, font, &resolution);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return line.naturalTextWidth();
}

int pdfPageCount(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page\n")) + int(pdf.count("/Type /Page\r")) +
           int(pdf.count("/Type /Page ")) + int(pdf.count("/Type /Page>"));
}

} // namespace

class TestPagination : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void slotRectangles_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<int>("perMillimetre");
        // 4800 × 6600 printable pixels at 600 dpi, 10 mm margins
        QTest::newRow("600 dpi, slot 1 of 2") << 600 << 2 << 0 << QRect(240, 240, 1920, 6120) << 24;
        QTest::newRow("600 dpi, slot 2 of 2")
            << 600 << 2 << 1 << QRect(2640, 240, 1920, 6120) << 24;
        QTest::newRow("300 dpi rounds to 12") << 300 << 1 << 0 << QRect(120, 120, 4560, 6360) << 12;
        QTest::newRow("360 dpi rounds up to 14")
            << 360 << 1 << 0 << QRect(140, 140, 4520, 6320) << 14;
        QTest::newRow("720 dpi rounds up to 28")
            << 720 << 1 << 0 << QRect(280, 280, 4240, 6040) << 28;
        QTest::newRow("1200 dpi rounds up to 47")
            << 1200 << 1 << 0 << QRect(470, 470, 3860, 5660) << 47;
        QTest::newRow("five slots split evenly")
            << 600 << 5 << 4 << QRect(4080, 240, 480, 6120) << 24;
    }
    void slotRectangles() {
        QFETCH(int, dpi);
        QFETCH(int, columns);
        QFETCH(int, slot);
        QFETCH(QRect, expected);
        QFETCH(int, perMillimetre);
        const SheetGeometry geometry({QSize(4800, 6600), dpi, dpi}, settings(columns, 10));
        QCOMPARE(SheetGeometry::pixelsPerMillimetre(dpi), perMillimetre);
        QCOMPARE(geometry.slotRect(slot), expected);
    }

    void pictureAndSheetNumber() {
        const SheetGeometry geometry({QSize(4800, 6600), 600, 600}, settings(2, 10));
        QCOMPARE(geometry.pictureSize(), QSize(800, 1100));
        QCOMPARE(geometry.sheetNumberPosition(), QPoint(770, 1070));
        // The same paper at another resolution gives the same picture.
        const SheetGeometry coarse({QSize(2400, 3300), 300, 300}, settings(2, 10));
        QCOMPARE(coarse.pictureSize(), QSize(800, 1100));
    }

    void settingsOutOfRangeAreTakenWithinIt_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("expectedColumns");
        QTest::addColumn<bool>("room");
        QTest::newRow("no columns") << 0 << 10 << 1 << true;
        QTest::newRow("negative columns") << -3 << 10 << 1 << true;
        QTest::newRow("too many columns") << 9 << 10 << 5 << true;
        QTest::newRow("negative margins") << 1 << -50 << 1 << true;
        QTest::newRow("margins beyond the paper") << 1 << 2'000'000'000 << 1 << false;
    }
    void settingsOutOfRangeAreTakenWithinIt() {
        QFETCH(int, columns);
        QFETCH(int, margin);
        QFETCH(int, expectedColumns);
        QFETCH(bool, room);
        const SheetGeometry geometry(PageArea::a4(false), settings(columns, margin));
        QCOMPARE(geometry.columns(), expectedColumns);
        QCOMPARE(geometry.hasRoom(), room);
        if (margin < 0)
            QCOMPARE(geometry.slotRect(0).topLeft(), QPoint(0, 0));
    }

    void sheetSizeOnScreen_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("portrait") << 356 << false << QSize(356, 489);
        QTest::newRow("landscape lies on its side") << 492 << true << QSize(676, 492);
    }
    void sheetSizeOnScreen() {
        QFETCH(int, scale);
        QFETCH(bool, landscape);
        QFETCH(QSize, expected);
        QCOMPARE(Quorvandel::sheetSizeOnScreen(scale, 1.375, landscape), expected);
    }

    void pageEndsAfterTheMarkAndItsEmptyLine() {
        QTextDocument document;
        fill(document, {QStringLiteral("AB"), PageMark::line(), QString(), QStringLiteral("CD")});
        const PaginatedSheets sheets(document, SheetGeometry(PageArea::a4(false), settings(1, 10)),
                                     PageMark::line());
        const int L = int(PageMark::line().size());
        QCOMPARE(sheets.sheetCount(), 2);
        QCOMPARE(sheets.slotStart(1, 0), 0);
        QCOMPARE(sheets.slotStart(2, 0), L + 5);
        QCOMPARE(document.characterAt(L + 5), QLatin1Char('C'));
    }

    void textWithoutMarkIsCutByMeasure() {
        QTextDocument document;
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines << QStringLiteral("строка %1").arg(i);
        fill(document, lines);
        const PaginatedSheets sheets(document, SheetGeometry(pageOfLines(4), settings(1)),
                                     PageMark::line());
        QCOMPARE(sheets.sheetCount(), 3);
        QCOMPARE(blockTextAt(document, sheets.slotStart(2, 0)), QStringLiteral("строка 4"));
        QCOMPARE(blockTextAt(document, sheets.slotStart(3, 0)), QStringLiteral("строка 8"));
    }

    // The mark begins right after the last line that fits: it still ends that page, and the
    // next page starts with the paragraph after its empty line; nothing is left off.
    void markRightAfterTheLastFittingLine() {
        QTextDocument document;
        fill(document, ticket(1) + ticket(2));
        const PaginatedSheets sheets(document, SheetGeometry(pageOfLines(4), settings(1)),
                                     PageMark::line());
        QCOMPARE(sheets.sheetCount(), 2);
        QCOMPARE(blockTextAt(document, sheets.slotStart(2, 0)), QStringLiteral("Билет 2"));
    }

    // Seventy tickets of one page each: every page starts with its ticket's head, whatever the
    // length of the text before it.
    void everyTicketOnItsOwnPage_data() {
        QTest::addColumn<int>("columns");
        QTest::newRow("one per sheet") << 1;
        QTest::newRow("two per sheet") << 2;
        QTest::newRow("five per sheet") << 5;
    }
    void everyTicketOnItsOwnPage() {
        QFETCH(int, columns);
        QTextDocument document;
        QStringList text;
        for (int t = 1; t <= 70; ++t)
            text << ticket(t);
        fill(document, text);
        const PaginatedSheets sheets(
            document, SheetGeometry(PageArea::a4(false), settings(columns, 10)), PageMark::line());
        QCOMPARE(sheets.slotCount(), 70);
        QCOMPARE(sheets.sheetCount(), (70 + columns - 1) / columns);
        for (int t = 0; t < 70; ++t)
            QCOMPARE(blockTextAt(document, sheets.slotStart(t / columns + 1, t % columns)),
                     QStringLiteral("Билет %1").arg(t + 1));
    }

    // A line taller than a slot takes the slot on its own, clipped; what follows is paginated.
    void tallerThanASlotGoesOn_data() {
        QTest::addColumn<bool>("picture");
        QTest::newRow("large letters") << false;
        QTest::newRow("tall picture") << true;
    }
    void tallerThanASlotGoesOn() {
        QFETCH(bool, picture);
        QTextDocument document;
        fill(document, {QStringLiteral("до"), QStringLiteral("X"), QStringLiteral("после")});
        QTextCursor cursor(document.findBlockByNumber(1));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        if (picture) {
            QImage image(20, 2000, QImage::Format_RGB32);
            image.fill(Qt::black);
            document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("tall")), image);
            QTextImageFormat format;
            format.setName(QStringLiteral("tall"));
            format.setWidth(20);
            format.setHeight(2000);
            cursor.insertImage(format);
        } else {
            QTextCharFormat large;
            large.setFontPointSize(400);
            cursor.mergeCharFormat(large);
        }
        const PaginatedSheets sheets(document, SheetGeometry(pageOfLines(3), settings(1)),
                                     PageMark::line());
        QCOMPARE(sheets.sheetCount(), 3);
        QCOMPARE(blockTextAt(document, sheets.slotStart(3, 0)), QStringLiteral("после"));
        if (picture) {
            // The picture is drawn down to the slot's bottom and no further.
            const QImage sheet = replay(sheets, 2, false);
            QVERIFY(darkPixels(sheet, QRect(0, sheet.height() - 3, sheet.width(), 3)) > 0);
        }
    }

    // A page taller than its slot is laid out smaller as a whole, at the largest scale at which it
    // fits, and stays in one slot: the next ticket opens the next slot.
    void pageTallerThanItsSlotIsShrunkWhole() {
        QTextDocument document;
        fill(document, longTicket(1, 4) + longTicket(2, 4) + ticket(3));
        const PageArea page = pageOfLines(4);
        const PaginatedSheets sheets(document, SheetGeometry(page, settings(1)), PageMark::line());
        QCOMPARE(sheets.slotCount(), 3);
        for (int t = 0; t < 3; ++t)
            QCOMPARE(blockTextAt(document, sheets.slotStart(t + 1, 0)),
                     QStringLiteral("Билет %1").arg(t + 1));
        QCOMPARE(sheets.shrunkSheets(), (QList<int>{1, 2}));
        QCOMPARE(sheets.cutSheets(), QList<int>());
        // Six lines in the room of four: the scale at which they fit and no larger.
        const int expected = int(100.0 * page.size.height() / exactHeightOfLines(6));
        QCOMPARE(sheets.slotPercent(1, 0), expected);
        QCOMPARE(sheets.slotPercent(3, 0), 100);
        // The signature is drawn on the ticket's own page, the next ticket's head on the next.
        const QImage first = replay(sheets, 1, false);
        const int lineHeight = first.height() / 4;
        QVERIFY(darkPixels(first,
                           QRect(0, first.height() - lineHeight, first.width(), lineHeight)) > 0);
    }

    // A word wider than the slot shrinks its page until the word fits a line: never broken.
    void wordWiderThanItsSlotShrinksThePage() {
        QTextDocument document;
        fill(document, longTicket(1, 1));
        QTextCursor head(document.begin());
        head.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        head.insertText(QStringLiteral("ПРОВЕРОЧНАЯ"));
        QTextCharFormat large;
        large.setFontPointSize(24);
        large.setFontWeight(QFont::Bold);
        head.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        head.mergeCharFormat(large);
        QFont font = textFont();
        font.setPointSize(24);
        font.setBold(true);
        const qreal word = wordWidth(QStringLiteral("ПРОВЕРОЧНАЯ"), font);
        // Room for 80 % of the word.
        const PageArea page{QSize(int(word * 0.8), heightOfLines(40)), 600, 600};
        const PaginatedSheets sheets(document, SheetGeometry(page, settings(1)), PageMark::line());
        QCOMPARE(sheets.slotCount(), 1);
        QCOMPARE(sheets.shrunkSheets(), QList<int>{1});
        const int percent = sheets.slotPercent(1, 0);
        QVERIFY2(percent >= 78 && percent <= 80, qPrintable(QString::number(percent)));
        QVERIFY(word * percent / 100 <= page.size.width());
    }

    // A page that does not fit even at half its size is cut, at half its size, over the slots
    // after it, and the sheets that hold it are named.
    void pageTooLargeEvenAtHalfIsCut() {
        QTextDocument document;
        fill(document, ticket(1) + longTicket(2, 10) + ticket(3));
        const PaginatedSheets sheets(document, SheetGeometry(pageOfLines(4), settings(2)),
                                     PageMark::line());
        // Twelve lines at half their size, eight to a slot: two slots.
        QCOMPARE(sheets.slotCount(), 4);
        QCOMPARE(blockTextAt(document, sheets.slotStart(1, 1)), QStringLiteral("Билет 2"));
        QCOMPARE(blockTextAt(document, sheets.slotStart(2, 1)), QStringLiteral("Билет 3"));
        QCOMPARE(sheets.slotPercent(1, 1), PaginatedSheets::kSmallestPercent);
        QCOMPARE(sheets.slotPercent(2, 0), PaginatedSheets::kSmallestPercent);
        QCOMPARE(sheets.cutSheets(), (QList<int>{1, 2}));
        QCOMPARE(sheets.shrunkSheets(), QList<int>());
    }

    // Tickets as the generator writes them, three to five on a portrait sheet: each stays whole
    // in its slot, its words whole, however narrow the slot.
    void ticketsStayWholeAtSeveralPerSheet_data() {
        QTest::addColumn<int>("columns");
        for (int columns = 1; columns <= 5; ++columns)
            QTest::addRow("%d per sheet", columns) << columns;
    }
    void ticketsStayWholeAtSeveralPerSheet() {
        QFETCH(int, columns);
        QTextDocument document;
        useTextFont(document);
        QTextCursor cursor(&document);
        QTextCharFormat caption;
        caption.setFontPointSize(14);
        caption.setFontWeight(QFont::Bold);
        const QString question = QStringLiteral(
            "Объясните закон сохранения энергии, приведите примеры из жизни и техники");
        for (int t = 1; t <= 12; ++t) {
            if (t > 1)
                cursor.insertBlock();
            cursor.insertText(QStringLiteral("ПРОВЕРОЧНАЯ РАБОТА N %1").arg(t), caption);
            for (int q = 1; q <= 3; ++q) {
                cursor.insertBlock();
                cursor.insertText(QStringLiteral("%1. ").arg(q) + question, QTextCharFormat());
            }
            cursor.insertBlock();
            cursor.insertText(QStringLiteral("Преподаватель ____________"), QTextCharFormat());
            cursor.insertBlock();
            cursor.insertText(PageMark::line());
            cursor.insertBlock();
        }
        const PaginatedSheets sheets(
            document, SheetGeometry(PageArea::a4(false), settings(columns, 10)), PageMark::line());
        QCOMPARE(sheets.slotCount(), 12);
        for (int t = 0; t < 12; ++t)
            QCOMPARE(blockTextAt(document, sheets.slotStart(t / columns + 1, t % columns)),
                     QStringLiteral("ПРОВЕРОЧНАЯ РАБОТА N %1").arg(t + 1));
        QCOMPARE(sheets.cutSheets(), QList<int>());
        // Up to three to a sheet a ticket fits its slot as it is; narrower slots take every page
        // smaller.
        if (columns <= 3)
            QCOMPARE(sheets.shrunkSheets(), QList<int>());
        else
            QCOMPARE(sheets.shrunkSheets().size(), sheets.sheetCount());
        for (int sheet = 1; sheet <= sheets.sheetCount(); ++sheet)
            for (int k = 0; k < columns; ++k)
                QVERIFY(sheets.slotPercent(sheet, k) >= PaginatedSheets::kSmallestPercent);
    }

    void fitNoteNamesTheSheets_data() {
        QTest::addColumn<QList<int>>("shrunk");
        QTest::addColumn<QList<int>>("cut");
        QTest::addColumn<QString>("note");
        QTest::newRow("none") << QList<int>{} << QList<int>{} << QString();
        QTest::newRow("one shrunk")
            << QList<int>{4} << QList<int>{} << "Уменьшены, чтобы уместиться: страницы на листе 4";
        QTest::newRow("runs") << QList<int>{1, 2, 3, 5, 7, 8} << QList<int>{}
                              << "Уменьшены, чтобы уместиться: страницы на листах 1–3, 5, 7–8";
        QTest::newRow("both") << QList<int>{1, 2} << QList<int>{9}
                              << "Уменьшены, чтобы уместиться: страницы на листах 1–2; Не "
                                 "уместились и в половину размера, разрезаны: страницы на листе 9";
    }
    void fitNoteNamesTheSheets() {
        QFETCH(QList<int>, shrunk);
        QFETCH(QList<int>, cut);
        QTEST(fitNote(shrunk, cut), "note");
    }

    void nothingToPaginate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("margin");
        QTest::newRow("empty document") << QString() << 10;
        QTest::newRow("only blank lines") << QStringLiteral("\n  \n") << 10;
        QTest::newRow("margins leave no room") << QStringLiteral("текст") << 200;
    }
    void nothingToPaginate() {
        QFETCH(QString, text);
        QFETCH(int, margin);
        QTextDocument document;
        fill(document, {text});
        const PaginatedSheets sheets(
            document, SheetGeometry(PageArea::a4(false), settings(1, margin)), PageMark::line());
        QCOMPARE(sheets.sheetCount(), 0);
        // Rendering a sheet nobody has draws a blank sheet, numbered when asked.
        QCOMPARE(darkPixels(replay(sheets, 1, false), QRect(0, 0, 10000, 10000)), 0);
    }

    void lastTicketsMarkEndsTheText() {
        QTextDocument document;
        fill(document, ticket(1) + ticket(2) + QStringList{QString()});
        const PaginatedSheets sheets(document, SheetGeometry(PageArea::a4(false), settings(1, 10)),
                                     PageMark::line());
        QCOMPARE(sheets.sheetCount(), 2);
    }

    // A selection that fits one slot stands in every slot of its one sheet; a longer one is
    // paginated like a document, from the selection's start.
    void selection() {
        QTextDocument document;
        QStringList lines;
        for (int i = 0; i < 12; ++i)
            lines << QStringLiteral("строка %1").arg(i);
        fill(document, lines);
        const int from = document.findBlockByNumber(2).position();
        const int shortEnd = document.findBlockByNumber(4).position() - 1;
        const SheetGeometry three(pageOfLines(4), settings(3));
        const PaginatedSheets small(document, three, PageMark::line(), {from, shortEnd});
        QCOMPARE(small.sheetCount(), 1);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(small.slotStart(1, k), from);
        const QImage sheet = replay(small, 1, false);
        for (int k = 0; k < 3; ++k)
            QVERIFY(darkPixels(sheet, QRect(sheet.width() * k / 3, 0, sheet.width() / 3, 30)) > 0);

        const int longEnd = document.findBlockByNumber(11).position() - 1;
        const PaginatedSheets large(document, three, PageMark::line(), {from, longEnd});
        QCOMPARE(large.slotCount(), 3); // lines 2–10: four, four and one
        QCOMPARE(large.sheetCount(), 1);
        QCOMPARE(blockTextAt(document, large.slotStart(1, 1)), QStringLiteral("строка 6"));
        QCOMPARE(blockTextAt(document, large.slotStart(1, 2)), QStringLiteral("строка 10"));
    }

    void sheetNumberOnlyWhenAsked() {
        QTextDocument document;
        fill(document, {QStringLiteral("текст")});
        const PaginatedSheets sheets(document, SheetGeometry(PageArea::a4(false), settings(1, 10)),
                                     PageMark::line());
        const QPoint at = sheets.geometry().sheetNumberPosition();
        const QRect corner(at, QSize(30, 30));
        QVERIFY(darkPixels(replay(sheets, 1, true), corner) > 0);
        QCOMPARE(darkPixels(replay(sheets, 1, false), corner), 0);
    }

    // The text is drawn at its nominal size on paper, whatever the page's resolution.
    void textKeepsItsSizeOnPaper_data() {
        QTest::addColumn<int>("dpi");
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("600 dpi") << 600;
    }
    void textKeepsItsSizeOnPaper() {
        QFETCH(int, dpi);
        QTextDocument document;
        document.setPlainText(QStringLiteral("H"));
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSize(72); // one inch of line, a capital about two thirds of it
        document.setDefaultFont(font);
        const PaginatedSheets sheets(
            document, SheetGeometry({QSize(8 * dpi, 10 * dpi), dpi, dpi}, settings(1)), QString());
        const QImage sheet = replay(sheets, 1, false);
        int top = -1, bottom = -1;
        for (int y = 0; y < 150; ++y)
            if (darkPixels(sheet, QRect(0, y, 100, 1)) > 0) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        const int capital = bottom - top + 1;
        QVERIFY2(capital >= 60 && capital <= 72, qPrintable(QString::number(capital)));
    }

    void sheetsToPrint_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("all") << 1 << 5 << 5 << 1 << 5;
        QTest::newRow("past the end is cut") << 4 << 9 << 5 << 4 << 5;
        QTest::newRow("before the start is cut") << -2 << 2 << 5 << 1 << 2;
        QTest::newRow("first after last") << 3 << 2 << 5 << 0 << 0;
        QTest::newRow("none exist") << 7 << 9 << 5 << 0 << 0;
        QTest::newRow("no sheets") << 1 << 1 << 0 << 0 << 0;
    }
    void sheetsToPrint() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(int, last);
        if (first == 0) {
            QVERIFY_THROWS_EXCEPTION(UserError, SheetPrinting::existingSheets(from, to, count));
            return;
        }
        const SheetPrinting::SheetRange expected{first, last};
        QCOMPARE(SheetPrinting::existingSheets(from, to, count), expected);
    }

    // Two pages per sheet print exactly the sheets of the pagination made with two per sheet.
    void printsOnePagePerSheet_data() {
        QTest::addColumn<int>("columns");
        QTest::newRow("one per sheet") << 1;
        QTest::newRow("two per sheet") << 2;
    }
    void printsOnePagePerSheet() {
        QFETCH(int, columns);
        QTextDocument document;
        QStringList text;
        for (int t = 1; t <= 5; ++t)
            text << ticket(t);
        fill(document, text);
        const PaginatedSheets sheets(
            document, SheetGeometry(PageArea::a4(false), settings(columns, 10)), PageMark::line());
        QCOMPARE(sheets.sheetCount(), columns == 1 ? 5 : 3);
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        SheetPrinting::print(writer, sheets, {1, sheets.sheetCount()}, true, QStringLiteral("PDF"));
        buffer.close();
        QCOMPARE(pdfPageCount(pdf), sheets.sheetCount());
    }

    void refreshTime_data() {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("under a second") << qint64(7) << QStringLiteral("Время работы: 0,007 сек");
        QTest::newRow("milliseconds keep three digits")
            << qint64(1050) << QStringLiteral("Время работы: 1,050 сек");
        QTest::newRow("minutes count as seconds")
            << qint64(61'500) << QStringLiteral("Время работы: 61,500 сек");
        QTest::newRow("hours are shown")
            << qint64(3'600'000 + 5'020) << QStringLiteral("Время работы: 1 ч 5,020 сек");
    }
    void refreshTime() {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, expected);
        QCOMPARE(refreshTimeText(milliseconds), expected);
    }

    void scaleSteps_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("larger");
        QTest::addColumn<int>("smaller");
        QTest::newRow("240") << 240 << 320 << 160;
        QTest::newRow("200") << 200 << 280 << 120;
        QTest::newRow("160 stays") << 160 << 240 << 160;
        QTest::newRow("120 stays") << 120 << 200 << 120;
    }
    void scaleSteps() {
        QFETCH(int, scale);
        QFETCH(int, larger);
        QFETCH(int, smaller);
        QCOMPARE(PreviewScale::larger(scale), larger);
        QCOMPARE(PreviewScale::smaller(scale), smaller);
    }

    void openingScale_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("expected");
        QTest::newRow("none, portrait") << 0 << false << 356;
        QTest::newRow("none, landscape") << -5 << true << 492;
        QTest::newRow("one pixel opens at the optimum") << 1 << false << 356;
        QTest::newRow("just below the smallest") << 159 << true << 492;
        QTest::newRow("a size of its own") << 500 << false << 500;
    }
    void openingScale() {
        QFETCH(int, stored);
        QFETCH(bool, landscape);
        QFETCH(int, expected);
        QCOMPARE(PreviewScale::opening(stored, landscape), expected);
    }
};

QTEST_MAIN(TestPagination)
#include "tst_pagination.moc"
