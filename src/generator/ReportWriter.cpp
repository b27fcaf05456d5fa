/*
 * Appends report parts to a document through one cursor, in the order of the calls. Each part
 * leaves the cursor in a fresh block after itself, so the next can write at once.
 */
#include "generator/ReportWriter.h"

#include <QTextDocument>
#include <QTextTable>

namespace Quorvandel {

namespace {

QTextCursor cell(QTextTable* table, int row, int column) {
    return table->cellAt(row, column).firstCursorPosition();
}

} // namespace

ReportWriter::ReportWriter(QTextDocument& document)
    : m_cursor(&document) {
    m_plain.setFontWeight(QFont::Normal);
    m_bold.setFontWeight(QFont::Bold);
}

void ReportWriter::title(const QString& text) {
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    m_cursor.setBlockFormat(centred);
    QTextCharFormat large = m_bold;
    large.setFontPointSize(14);
    m_cursor.insertText(text, large);
    // The new block gets a default format, or the centring would carry over to the next line.
    m_cursor.insertBlock(QTextBlockFormat(), m_plain);
}

void ReportWriter::line(const QString& text) {
    m_cursor.insertText(text, m_plain);
    m_cursor.insertBlock(QTextBlockFormat(), m_plain);
}

void ReportWriter::heading(const QString& text) {
    // The cursor already stands in an empty block, so this leaves a blank line above the heading.
    m_cursor.insertBlock(QTextBlockFormat(), m_plain);
    m_cursor.insertText(text, m_bold);
    m_cursor.insertBlock(QTextBlockFormat(), m_plain);
}

void ReportWriter::table(const QStringList& header, const QList<QStringList>& rows,
                         const TableLayout& layout) {
    QTextTableFormat format;
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorder(0.5);
    format.setCellPadding(layout.cellPadding);
    format.setCellSpacing(0);
    format.setHeaderRowCount(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    if (!layout.widths.isEmpty()) {
        QList<QTextLength> widths;
        for (const qreal width : layout.widths)
            widths << QTextLength(QTextLength::PercentageLength, width);
        format.setColumnWidthConstraints(widths);
    }
    // One row more than the data, because row 0 holds the header and rows[0] goes to table row 1.
    QTextTable* table = m_cursor.insertTable(int(rows.size()) + 1, int(header.size()), format);
    for (int column = 0; column < header.size(); ++column)
        cell(table, 0, column).insertText(header[column], m_bold);
    for (int row = 0; row < rows.size(); ++row) {
        // Short rows leave their last cells empty, and cells beyond the header's width are
        // dropped.
        for (int column = 0; column < header.size() && column < rows[row].size(); ++column)
            cell(table, row + 1, column).insertText(rows[row][column], m_plain);
    }
    // insertTable() puts the cursor in the first cell, so it has to be moved out past the table.
    m_cursor.movePosition(QTextCursor::End);
}

} // namespace Quorvandel
