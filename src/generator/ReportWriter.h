#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

namespace Quorvandel {

// How a report's table is laid out.
struct TableLayout {
    // Each column's share of the page's width in per cent; empty: as the text needs.
    QList<qreal> widths;
    // Room around a cell's text, in points: a sheet filled in by hand wants more.
    qreal cellPadding = 2;
};

// Writes a report of the program (the record of a run, the exam sheet) into a document from its
// start: a centred title, lines, bold headings and ruled tables with a bold header row.
class ReportWriter {
public:
    explicit ReportWriter(QTextDocument& document);

    void title(const QString& text);
    void line(const QString& text);
    void heading(const QString& text);

    // A table of a header row and the rows, as wide as the page; the cursor is left after it.
    void table(const QStringList& header, const QList<QStringList>& rows,
               const TableLayout& layout = {});

private:
    QTextCursor m_cursor;
    QTextCharFormat m_plain;
    QTextCharFormat m_bold;
};

} // namespace Quorvandel
