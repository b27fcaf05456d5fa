/*
 * Builds one set of numbered questions four times over, so that readers of different formats can
 * be timed on the same text. Each question becomes one paragraph made of the pieces question()
 * returns. The two Word writers and the OpenDocument one append XML to a string and hand it over
 * to be packed, while the RTF one fills a QTextDocument and lets RtfWriter turn it into bytes.
 */
#include "QuestionFiles.h"

#include "support/ZipFixture.h"
#include "text/rtf/RtfWriter.h"

#include <QList>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

namespace Quorvandel::QuestionFiles {

namespace {

struct Piece {
    QString text;
    // The number is also used directly: it indexes formats in rtfQuestions and completes the style
    // names T1 and T2 in openDocumentQuestions, so a new value needs an entry in both.
    int style; // 0 plain, 1 bold, 2 italic
};

// Neighbouring pieces differ in style, so a question keeps five separate runs. Question 3 starts
// with "3. " and mentions number 21 (3 * 7), which makes the texts differ in more than their
// numbering.
QList<Piece> question(int i) {
    return {
        {QStringLiteral("%1. Сформулируйте ").arg(i), 0},
        {QStringLiteral("закон Ома"), 1},
        {QStringLiteral(" для участка цепи и приведите пример расчёта номер %1 ").arg(i * 7), 0},
        {QStringLiteral("(U = I·R)"), 2},
        {QStringLiteral(", объясните единицы измерения."), 0}};
}

// Keeps the XML well formed if the wording ever gains an ampersand or an angle bracket.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

QByteArray wordQuestions() {
    QString body;
    for (int i = 1; i <= kQuestions; ++i) {
        // arg() fills both %1 marks with the same number. Starting from 100000 keeps it at six
        // digits, from 00100001 for the first question to 00110000 for the last.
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
            // Sizes count half-points, so 24 is 12 points, as in the other formats. Pieces begin
            // or end with spaces that separate the words, and xml:space="preserve" stops a reader
            // from trimming them.
            body += QStringLiteral("<w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/></w:rPr>"
                                   "<w:t xml:space=\"preserve\">") +
                    escaped(piece.text) + QStringLiteral("</w:t></w:r>");
        }
        body += QStringLiteral("</w:p>");
    }
    return wordDocument(body);
}

QByteArray libreOfficeWordQuestions() {
    // The runs below carry no font or size of their own: both come from this style, which each
    // paragraph names.
    const QString styles = QStringLiteral(
        "<w:style w:type=\"paragraph\" w:styleId=\"Normal\" w:default=\"1\"><w:name "
        "w:val=\"Normal\"/><w:pPr><w:widowControl/><w:bidi w:val=\"0\"/><w:jc "
        "w:val=\"left\"/></w:pPr><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times "
        "New Roman\" w:cs=\"Times New Roman\"/><w:sz w:val=\"24\"/><w:szCs "
        "w:val=\"24\"/><w:lang w:val=\"ru-RU\"/></w:rPr></w:style>");
    QString body;
    for (int i = 1; i <= kQuestions; ++i) {
        body += QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Normal\"/><w:spacing w:before=\"0\" "
                               "w:after=\"0\"/><w:jc w:val=\"both\"/><w:rPr></w:rPr></w:pPr>");
        for (const Piece& piece : question(i)) {
            body += QStringLiteral("<w:r><w:rPr>");
            if (piece.style == 1)
                body += QStringLiteral("<w:b/><w:bCs/>");
            if (piece.style == 2)
                body += QStringLiteral("<w:i/><w:iCs/>");
            body += QStringLiteral("</w:rPr><w:t xml:space=\"preserve\">") + escaped(piece.text) +
                    QStringLiteral("</w:t></w:r>");
        }
        body += QStringLiteral("</w:p>");
    }
    return wordDocument(body, styles);
}

QByteArray openDocumentQuestions() {
    // P1 holds the font, size and alignment; T1 and T2 add only weight or slant to it.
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
            // Plain pieces stand directly in the paragraph and take P1's look, so a question has
            // two spans among three bare stretches of text.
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
    // In the order of Piece::style, which is the index.
    const QTextCharFormat formats[] = {plain, bold, italic};
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    for (int i = 1; i <= kQuestions; ++i) {
        // A new document already has one empty block. The first question takes it over, since
        // inserting a block there would leave an empty paragraph at the top.
        if (i > 1)
            cursor.insertBlock(justified);
        else
            cursor.setBlockFormat(justified);
        for (const Piece& piece : question(i))
            cursor.insertText(piece.text, formats[piece.style]);
    }
    return RtfWriter::toRtf(document);
}

} // namespace Quorvandel::QuestionFiles
