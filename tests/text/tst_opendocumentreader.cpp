/*
 * Feeds small pieces of OpenDocument XML to OpenDocumentReader and compares the text, tables,
 * formats, pictures and errors that come out. content() and stylesPart() wrap a fragment into a
 * whole part, and read() runs the reader over the same parts three times: into a document, into
 * lines and into a line count. The tests then hold these results against expected values and
 * against each other. Larger tests are tables of rows, filled by a _data slot and run row by row
 * by the slot of the same name. Parts are bytes in memory and pictures come from a callback, so no
 * package has to be built.
 */
#include "support/DocumentShape.h"
#include "support/PictureFixtures.h"
#include "text/DocumentTerms.h"
#include "text/FormattedLines.h"
#include "text/TextBuilders.h"
#include "text/office/OpenDocumentReader.h"

#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace Quorvandel;

namespace {

// Shared by both wrappers. A fragment may use just the prefixes declared here, since an undeclared
// one makes the part unreadable, as a row of refusals_data relies on. The pieces join into one
// string, so each but the last ends in a space to keep the attributes apart.
const char* const kNamespaces =
    R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
    R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
    R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" )"
    R"(xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" )"
    R"(xmlns:xlink="http://www.w3.org/1999/xlink" )"
    R"(xmlns:dc="http://purl.org/dc/elements/1.1/" )"
    R"(xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0")";

// content.xml around a body and the automatic styles.
QByteArray content(const QString& body, const QString& automaticStyles = {},
                   const QString& faces = {}) {
    // The arguments go into one arg() call, which fills all places in a single pass. With chained
    // calls, a percent sign and digit inside a fragment could be taken for a place. Faces are the
    // last parameter but come before the styles in the XML.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                          "<office:document-content %1>"
                          "<office:font-face-decls>%4</office:font-face-decls>"
                          "<office:automatic-styles>%3</office:automatic-styles>"
                          "<office:body><office:text>%2</office:text></office:body>"
                          "</office:document-content>")
        .arg(QLatin1StringView(kNamespaces), body, automaticStyles, faces)
        .toUtf8();
}

// styles.xml with these named styles (and default styles).
QByteArray stylesPart(const QString& styles) {
    // Without an XML declaration the encoding defaults to UTF-8, which is what toUtf8() delivers.
    return QStringLiteral("<office:document-styles %1><office:styles>%2</office:styles>"
                          "</office:document-styles>")
        .arg(QLatin1StringView(kNamespaces), styles)
        .toUtf8();
}

// A QTextDocument cannot be copied, so tests create a Read and pass it to read() to be filled
// instead of getting one back.
struct Read {
    OpenDocumentReader::Result result;
    QTextDocument document;
    FormattedLines lines;
    int count = 0;
};

// Each builder gets its own pass of the reader. The result, with its error and notes, is kept from
// the document pass; the other two passes drop theirs. A picture callback in parts must therefore
// stand being used in more than one pass.
void read(const OpenDocumentReader::Parts& parts, Read& out) {
    TextBuilders::buildDocument(
        out.document, [&](TextSink& sink) { out.result = OpenDocumentReader::read(parts, sink); });
    TextBuilders::buildLines(out.lines,
                             [&](TextSink& sink) { OpenDocumentReader::read(parts, sink); });
    out.count =
        TextBuilders::countLines([&](TextSink& sink) { OpenDocumentReader::read(parts, sink); });
}

// Gives the format of the first character of text at its first occurrence, or an empty format when
// the text is absent. Raw text has one character per document position, so the index found can
// serve as a cursor position.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text) {
    const int at = document.toRawText().indexOf(text);
    if (at < 0)
        return {};
    // QTextCursor wants a non-const document, though it is only read here.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // charFormat() describes the character before the cursor. For "x" in "ax" the index is 1, so
    // the cursor goes to 2.
    cursor.setPosition(at + 1);
    return cursor.charFormat();
}

// A character format as words: "b i u s sup sub 14pt Family #rrggbb on#rrggbb".
QString describe(const QTextCharFormat& f) {
    // The words come in a fixed order whatever order the styles were applied in, so formats can be
    // compared as plain strings.
    QStringList words;
    if (f.fontWeight() >= QFont::Bold)
        words << QStringLiteral("b");
    if (f.fontItalic())
        words << QStringLiteral("i");
    if (f.fontUnderline())
        words << QStringLiteral("u");
    if (f.fontStrikeOut())
        words << QStringLiteral("s");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        words << QStringLiteral("sup");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        words << QStringLiteral("sub");
    // Written even when no size is set, and then reads "0pt". The other words appear only when
    // they apply.
    words << QString::number(f.fontPointSize()) + QStringLiteral("pt");
    // toString() works for a single string and for a list with exactly one entry; a longer list
    // gives an empty string and no family word.
    const QString family = f.property(QTextFormat::FontFamilies).toString();
    if (!family.isEmpty())
        words << family;
    // An unset brush would still give a colour, so the property's presence is tested first.
    // "#000000" thus means black was set.
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        words << f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        words << QStringLiteral("on") + f.background().color().name();
    return words.join(u' ');
}

} // namespace

// A failed check ends the current row or test only, and the remaining ones still run. Each row
// builds its own Read, so nothing carries over between them.
class TestOpenDocumentReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What of the body is text, as the document shows it; lines and their count agree with
    // the document (a table row is one line, its cells separated by tabs).
    void readsTheBodysText_data() {
        QTest::addColumn<QString>("body");
        // Tables are written in brackets: "|" between cells, "/" between rows, "+" between
        // paragraphs of a cell, and "(2x1)" for a cell spanning two rows and one column.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("lines"); // empty: the document's text

        // The empty paragraph at the end shows as a final newline. It is a block of the document,
        // but the line count leaves it out: three blocks, two lines.
        QTest::newRow("paragraphs and headings")
            << "<text:h text:outline-level=\"1\">Билет</text:h><text:p>Вопрос</text:p><text:p/>"
            << "Билет\nВопрос\n"
            << "";
        // Collapsing runs across element borders: the space ending the span and the one after it
        // become a single space. White space at the start of the paragraph disappears.
        QTest::newRow("white space collapses")
            << "<text:p>\n  a \n\t b<text:span> c </text:span> d</text:p>"
            << "a b c d"
            << "";
        // A line break stays inside its paragraph as U+2028, so this is still one line. A soft
        // page break leaves nothing. The blanks on either side of text:s both survive beside the
        // one it stands for, making three.
        QTest::newRow("spaces, tabs, breaks")
            << "<text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d"
               "<text:soft-page-break/>e <text:s/> f</text:p>"
            << "a   b\tc\u2028de   f"
            << "";
        // A field yields the text stored in the file and is not computed again. The bookmark is a
        // mere position and adds nothing.
        QTest::newRow("links and fields by their text")
            << "<text:p><text:a xlink:href=\"http://x\">ссылка</text:a> "
               "<text:date>01.02.2026</text:date> <text:page-number>3</text:page-number> "
               "<text:sequence text:name=\"Table\">4</text:sequence> "
               "<text:bookmark-ref text:ref-name=\"b\">там</text:bookmark-ref>"
               "<text:bookmark text:name=\"b\"/></text:p>"
            << "ссылка 01.02.2026 3 4 там"
            << "";
        // Neither bullets nor the stored number "2." reach the text, and nesting leaves no mark.
        // Each paragraph is simply a line of its own.
        QTest::newRow("lists by their items' text")
            << "<text:list><text:list-header><text:p>Заголовок</text:p></text:list-header>"
               "<text:list-item><text:p>один</text:p><text:list><text:list-item>"
               "<text:p>вложенный</text:p></text:list-item></text:list></text:list-item>"
               "</text:list><text:numbered-paragraph><text:number>2.</text:number>"
               "<text:p>два</text:p></text:numbered-paragraph>"
            << "Заголовок\nодин\nвложенный\nдва"
            << "";
        // The paragraphs inside the note and the comment must not split the one around them: a, b
        // and c stay on one line.
        QTest::newRow("notes and comments left out")
            << "<text:p>a<text:note text:note-class=\"footnote\"><text:note-citation>1"
               "</text:note-citation><text:note-body><text:p>сноска</text:p></text:note-body>"
               "</text:note>b<office:annotation><dc:creator>x</dc:creator><text:p>заметка"
               "</text:p></office:annotation>c<office:annotation-end/></text:p>"
            << "abc"
            << "";
        // Deleted text is held in the tracked-changes block and is skipped as a whole. Inserted
        // text stands in the paragraph between two markers, so ignoring the markers keeps it.
        QTest::newRow("tracked changes accepted")
            << "<text:tracked-changes><text:changed-region text:id=\"c1\"><text:deletion>"
               "<text:p>удалено</text:p></text:deletion></text:changed-region>"
               "</text:tracked-changes><text:p>Some <text:change text:change-id=\"c1\"/>"
               "<text:change-start text:change-id=\"c2\"/>new <text:change-end "
               "text:change-id=\"c2\"/>text</text:p>"
            << "Some new text"
            << "";
        // Covers three ways of hiding: the hidden-text element, a section and a span with display
        // "none". The second section has no such attribute and keeps its text.
        QTest::newRow("hidden text and sections left out")
            << "<text:p>a<text:hidden-text text:condition=\"x\" text:string-value=\"h\">h"
               "</text:hidden-text>b</text:p><text:section text:display=\"none\"><text:p>"
               "скрыто</text:p></text:section><text:section><text:p>c<text:span "
               "text:display=\"none\">скрыто</text:span>d</text:p></text:section>"
            << "ab\ncd"
            << "";
        // A box with text around it splits the paragraph into three lines. When the box is all
        // there is, no empty line may appear before or after it.
        QTest::newRow("text box inside a paragraph")
            << "<text:p>a<draw:frame svg:width=\"2cm\"><draw:text-box><text:p>b</text:p>"
               "</draw:text-box></draw:frame>c</text:p><text:p><draw:frame><draw:text-box>"
               "<text:p>только рамка</text:p></draw:text-box></draw:frame></text:p>"
            << "a\nb\nc\nтолько рамка"
            << "";
        // Both cases leave the paragraph whole, although the shape contains a paragraph of its
        // own.
        QTest::newRow("drawing shapes and descriptions are not text")
            << "<text:p>a<draw:custom-shape><text:p>фигура</text:p></draw:custom-shape>"
               "<draw:frame><svg:title>заголовок</svg:title></draw:frame>b</text:p>"
            << "ab"
            << "";

        // Two paragraphs of a cell stay separate in the document but are joined by a space in the
        // line. The empty second cell of that row leaves no trailing tab. The header row counts as
        // an ordinary row.
        QTest::newRow("table between paragraphs")
            << "<text:p>до</text:p><table:table><table:table-column "
               "table:number-columns-repeated=\"2\"/><table:table-header-rows><table:table-row>"
               "<table:table-cell><text:p>a</text:p><text:p>a2</text:p></table:table-cell>"
               "<table:table-cell/></table:table-row></table:table-header-rows><table:table-row>"
               "<table:table-cell><text:p>c</text:p></table:table-cell><table:table-cell>"
               "<text:p>d</text:p></table:table-cell></table:table-row></table:table>"
               "<text:p>после</text:p>"
            << "до\n[a+a2|/c|d]\nпосле"
            << "до\na a2\nc\td\nпосле";
        // Covered cells take up their grid place without adding a cell. In the second row A covers
        // the first column, so the line starts with a tab: "\tC\tD". In the last row the covered
        // places come after G and leave no tabs. The document has an empty block on either side of
        // the table, hence the outer newlines.
        QTest::newRow("spans across rows and columns")
            << "<table:table><table:table-row>"
               "<table:table-cell table:number-rows-spanned=\"2\"><text:p>A</text:p>"
               "</table:table-cell><table:table-cell table:number-columns-spanned=\"2\"><text:p>B"
               "</text:p></table:table-cell><table:covered-table-cell/></table:table-row>"
               "<table:table-row><table:covered-table-cell/><table:table-cell><text:p>C</text:p>"
               "</table:table-cell><table:table-cell><text:p>D</text:p></table:table-cell>"
               "</table:table-row><table:table-row><table:table-cell><text:p>E</text:p>"
               "</table:table-cell><table:table-cell table:number-rows-spanned=\"2\" "
               "table:number-columns-spanned=\"2\"><text:p>F</text:p></table:table-cell>"
               "<table:covered-table-cell/></table:table-row><table:table-row><table:table-cell>"
               "<text:p>G</text:p></table:table-cell><table:covered-table-cell/>"
               "<table:covered-table-cell/></table:table-row></table:table>"
            << "\n[A(2x1)|B(1x2)/C|D/E|F(2x2)/G]\n"
            << "A\tB\n\tC\tD\nE\tF\nG\n";
        // The inner cells b and c become further paragraphs of the outer cell, after a, so the
        // outer table keeps its two columns.
        QTest::newRow("nested table flattened into its cell")
            << "<table:table><table:table-row><table:table-cell><text:p>a</text:p><table:table>"
               "<table:table-row><table:table-cell><text:p>b</text:p></table:table-cell>"
               "<table:table-cell><text:p>c</text:p></table:table-cell></table:table-row>"
               "</table:table></table:table-cell><table:table-cell><text:p>d</text:p>"
               "</table:table-cell></table:table-row></table:table>"
            << "\n[a+b+c|d]\n"
            << "a b c\td\n";
        // Two repeats of a row with two repeats of a cell give four cells, each with its own copy
        // of the text. The empty block before the table is in the document but not in the lines.
        QTest::newRow("repeated rows and cells")
            << "<table:table><table:table-row table:number-rows-repeated=\"2\"><table:table-cell"
               " table:number-columns-repeated=\"2\"><text:p>x</text:p></table:table-cell>"
               "</table:table-row></table:table><text:p>e</text:p>"
            << "\n[x|x/x|x]\ne"
            << "x\tx\nx\tx\ne";
        // The table leaves the box and stands after "a" as a table of the document, not as
        // flattened text. The frame's end adds no further paragraph.
        QTest::newRow("table inside a text box")
            << "<text:p>a<draw:frame><draw:text-box><table:table><table:table-row>"
               "<table:table-cell><text:p>b</text:p></table:table-cell></table:table-row>"
               "</table:table></draw:text-box></draw:frame></text:p>"
            << "a\n[b]\n"
            << "a\nb\n";
    }
    void readsTheBodysText() {
        QFETCH(QString, body);
        QFETCH(QString, document);
        QFETCH(QString, lines);

        Read got;
        read({content(body), {}, {}}, got);
        // Checked before the shapes, so that a refused part shows its message rather than a
        // puzzling difference in text.
        QVERIFY2(got.result.error.isEmpty(), qPrintable(got.result.error));
        QCOMPARE(documentShape(got.document), document);
        const QString expectedLines = lines.isEmpty() ? document : lines;
        QCOMPARE(linesText(got.lines), expectedLines);
        // Splitting gives one piece more than there are lines when the text ends in a newline or
        // is empty. "a\nb\n" splits into three pieces and counts as two lines; "abc" stays one.
        QCOMPARE(got.count, int(expectedLines.split(u'\n').size()) -
                                (expectedLines.endsWith(u'\n') || expectedLines.isEmpty() ? 1 : 0));
    }

    // Writers choose their own prefixes: elements are known by their namespace.
    void namespacesNotPrefixes() {
        // The usual prefix "text" is bound to a foreign namespace here. Its p element starts no
        // paragraph, though the "b" inside is kept, while t:s with t:c="2" gives two spaces.
        const QByteArray xml =
            R"(<d:document-content xmlns:d="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
            R"(xmlns:t="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
            R"(xmlns:text="urn:example:not-text"><d:body><d:text>)"
            R"(<t:p>a<text:p>b</text:p><t:s t:c="2"/>c</t:p></d:text></d:body>)"
            R"(</d:document-content>)";
        Read got;
        read({xml, {}, {}}, got);
        QCOMPARE(documentShape(got.document), QStringLiteral("ab  c"));
    }

    // Character formats from automatic styles, named styles through their parents, the
    // paragraph's style under its spans, and the default style.
    void characterFormats_data() {
        QTest::addColumn<QString>("automatic");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("body");
        // The format compared is that of the first character of this text.
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("format");

        // The face is named F1, which characterFormats() declares as Liberation Serif. Rows that
        // leave these defaults out expect 12pt and no family.
        const QString defaults =
            QStringLiteral("<style:default-style style:family=\"paragraph\"><style:text-properties "
                           "fo:font-size=\"11pt\" style:font-name=\"F1\"/></style:default-style>");
        QTest::newRow("default style") << "" << defaults << "<text:p>x</text:p>"
                                       << "x"
                                       << "11pt Liberation Serif";
        // With no style giving a size or face, the reader's own 12pt remains and the family stays
        // unset.
        QTest::newRow("automatic span style")
            << "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
               "fo:font-weight=\"bold\" fo:font-style=\"italic\" "
               "style:text-underline-style=\"solid\" style:text-line-through-style=\"solid\"/>"
               "</style:style>"
            << ""
            << "<text:p>a<text:span text:style-name=\"T1\">x</text:span></text:p>"
            << "x"
            << "b i u s 12pt";
        // A span must be able to switch off what its paragraph switched on, so "normal" and "none"
        // count as values, not as missing ones. The numeric weight 700 stands for bold.
        QTest::newRow("off again, underline none")
            << "<style:style style:name=\"P1\" style:family=\"paragraph\"><style:text-properties"
               " fo:font-weight=\"700\" style:text-underline-style=\"solid\"/></style:style>"
               "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
               "fo:font-weight=\"normal\" style:text-underline-style=\"none\"/></style:style>"
            << ""
            << "<text:p text:style-name=\"P1\">y<text:span text:style-name=\"T1\">x</text:span>"
               "</text:p>"
            << "x"
            << "12pt";
        // The chain runs from P1 in content.xml to Body, Base and the default style in styles.xml.
        // Body's 50% is taken of Base's 20pt, giving 10pt and not half of the default 11pt. Bold
        // comes from Base, italic from P1 and the family from the default.
        QTest::newRow("paragraph style is the base of its runs")
            << "<style:style style:name=\"P1\" style:family=\"paragraph\" "
               "style:parent-style-name=\"Body\"><style:text-properties fo:font-style="
               "\"italic\"/></style:style>"
            << defaults +
                   QStringLiteral(
                       "<style:style style:name=\"Base\" style:family=\"paragraph\">"
                       "<style:text-properties fo:font-weight=\"bold\" fo:font-size=\"20pt\"/>"
                       "</style:style><style:style style:name=\"Body\" style:family=\"paragraph\" "
                       "style:parent-style-name=\"Base\"><style:text-properties "
                       "fo:font-size=\"50%\"/></style:style>")
            << "<text:p text:style-name=\"P1\">x</text:p>"
            << "x"
            << "b i 10pt Liberation Serif";
        // No style in the chain T1, Strong, Emph has an absolute size, so 150% is taken of the
        // surrounding text: 12pt becomes 18pt.
        QTest::newRow("named span style through its parent, size of the text around")
            << "<style:style style:name=\"T1\" style:family=\"text\" "
               "style:parent-style-name=\"Strong\"/>"
            << "<style:style style:name=\"Emph\" style:family=\"text\"><style:text-properties "
               "fo:font-size=\"150%\" fo:color=\"#ff0000\"/></style:style>"
               "<style:style style:name=\"Strong\" style:family=\"text\" "
               "style:parent-style-name=\"Emph\"><style:text-properties fo:font-weight=\"bold\""
               "/></style:style>"
            << "<text:p>a<text:span text:style-name=\"T1\">x</text:span></text:p>"
            << "x"
            << "b 18pt #ff0000";
        // A and B name each other as parent. Following parents has to stop at a style already
        // visited, and both styles still contribute.
        QTest::newRow("parent cycle")
            << ""
            << "<style:style style:name=\"A\" style:family=\"text\" style:parent-style-name="
               "\"B\"><style:text-properties fo:font-weight=\"bold\"/></style:style>"
               "<style:style style:name=\"B\" style:family=\"text\" style:parent-style-name="
               "\"A\"><style:text-properties fo:font-style=\"italic\"/></style:style>"
            << "<text:p><text:span text:style-name=\"A\">x</text:span></text:p>"
            << "x"
            << "b i 12pt";
        // The inner position replaces the outer one. A negative percentage means subscript, and
        // the second figure, 58%, leaves the point size at 12.
        QTest::newRow("positions")
            << "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
               "style:text-position=\"super 58%\"/></style:style><style:style style:name=\"T2\" "
               "style:family=\"text\"><style:text-properties style:text-position=\"-33% 58%\"/>"
               "</style:style>"
            << ""
            << "<text:p><text:span text:style-name=\"T1\">x<text:span text:style-name=\"T2\">"
               "y</text:span></text:span></text:p>"
            << "y"
            << "sub 12pt";
        // Looks at the run that names a declared face; the row after this one checks the family
        // list. The quotes around the family are removed.
        QTest::newRow("faces, quoted, and a family list")
            << "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
               "style:font-name=\"Face\"/></style:style><style:style style:name=\"T2\" "
               "style:family=\"text\"><style:text-properties fo:font-family=\"'DejaVu Sans', "
               "sans-serif\"/></style:style>"
            << ""
            << "<text:p><text:span text:style-name=\"T1\">x</text:span><text:span "
               "text:style-name=\"T2\">y</text:span></text:p>"
            << "x"
            << "12pt Times New Roman";
        // The first family of the list is used without its quotes, and the generic fallback is
        // dropped.
        QTest::newRow("family list")
            << "<style:style style:name=\"T2\" style:family=\"text\"><style:text-properties "
               "fo:font-family=\"'DejaVu Sans', sans-serif\"/></style:style>"
            << ""
            << "<text:p><text:span text:style-name=\"T2\">y</text:span></text:p>"
            << "y"
            << "12pt DejaVu Sans";
        // "transparent" removes the yellow of the outer span, so no "on" word is expected. The
        // blue, which the inner span does not mention, is inherited.
        QTest::newRow("colours, transparent background")
            << "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
               "fo:color=\"#0000ff\" fo:background-color=\"#ffff00\"/></style:style>"
               "<style:style style:name=\"T2\" style:family=\"text\"><style:text-properties "
               "fo:background-color=\"transparent\"/></style:style>"
            << ""
            << "<text:p><text:span text:style-name=\"T1\">x<text:span text:style-name=\"T2\">"
               "y</text:span></text:span></text:p>"
            << "y"
            << "12pt #0000ff";
        QTest::newRow("Symbol glyphs as characters in the text's face")
            << "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
               "style:font-name=\"Symbol\"/></style:style>"
            << defaults
            << "<text:p>a<text:span text:style-name=\"T1\">\uF061b\uF0B3</text:span></text:p>"
            << "\u03B1\u03B2\u2265"
            << "11pt Liberation Serif";
        // Searching for "ax" also proves that nothing was left between the two letters.
        QTest::newRow("hidden span")
            << "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
               "text:display=\"none\"/></style:style>"
            << ""
            << "<text:p>a<text:span text:style-name=\"T1\">скрыто</text:span>x</text:p>"
            << "ax"
            << "12pt";
    }
    void characterFormats() {
        QFETCH(QString, automatic);
        QFETCH(QString, named);
        QFETCH(QString, body);
        QFETCH(QString, at);
        QFETCH(QString, format);

        // Declared for every row. The style names F1 and Face differ from the families, so a right
        // result can only come through these declarations. Once parsed, &apos; and a plain quote
        // are the same character.
        const QString faces = QStringLiteral(
            "<style:font-face style:name=\"F1\" svg:font-family=\"'Liberation Serif'\"/>"
            "<style:font-face style:name=\"Face\" svg:font-family=\"&apos;Times New "
            "Roman&apos;\"/>");
        Read got;
        read({content(body, automatic, faces), stylesPart(named), {}}, got);
        QVERIFY2(got.result.error.isEmpty(), qPrintable(got.result.error));
        // formatOf() returns an empty format for text it cannot find. Without this check that
        // would look like a wrong format instead of missing text.
        QVERIFY2(got.document.toRawText().contains(at), qPrintable(got.document.toRawText()));
        QCOMPARE(describe(formatOf(got.document, at)), format);
    }

    // Each row gives the attributes of one paragraph-properties element and the block format they
    // should produce.
    void paragraphFormats_data() {
        QTest::addColumn<QString>("properties");
        QTest::addColumn<int>("align");
        QTest::addColumn<QList<qreal>>("margins"); // left, right, indent, top, bottom (pixels)
        QTest::addColumn<qreal>("lineHeight");
        QTest::addColumn<int>("lineHeightType");

        using M = QList<qreal>;
        QTest::newRow("plain") << "" << int(Qt::AlignLeft) << M{0, 0, 0, 0, 0} << 0.0
                               << int(QTextBlockFormat::SingleHeight);
        // At 96 pixels to the inch, 1in is 96, 0.5in is 48 and -0.25in is -24. With 72 points to
        // the inch, 12pt is 16 and 6pt is 8.
        QTest::newRow("centered, indented")
            << "fo:text-align=\"center\" fo:margin-left=\"1in\" fo:margin-right=\"0.5in\" "
               "fo:text-indent=\"-0.25in\" fo:margin-top=\"12pt\" fo:margin-bottom=\"6pt\""
            << int(Qt::AlignHCenter) << M{96, 48, -24, 16, 8} << 0.0
            << int(QTextBlockFormat::SingleHeight);
        // "end" is the right-hand side in this left-to-right text. A percentage is kept as it is,
        // 150, and marked proportional.
        QTest::newRow("end, one and a half lines")
            << "fo:text-align=\"end\" fo:line-height=\"150%\"" << int(Qt::AlignRight)
            << M{0, 0, 0, 0, 0} << 150.0 << int(QTextBlockFormat::ProportionalHeight);
        // An absolute line height is converted to pixels, 0.5in to 48, and is fixed rather than a
        // minimum.
        QTest::newRow("justified, exact height")
            << "fo:text-align=\"justify\" fo:line-height=\"0.5in\"" << int(Qt::AlignJustify)
            << M{0, 0, 0, 0, 0} << 48.0 << int(QTextBlockFormat::FixedHeight);
        QTest::newRow("at least") << "style:line-height-at-least=\"1in\"" << int(Qt::AlignLeft)
                                  << M{0, 0, 0, 0, 0} << 96.0
                                  << int(QTextBlockFormat::MinimumHeight);
    }
    void paragraphFormats() {
        QFETCH(QString, properties);
        QFETCH(int, align);
        QFETCH(QList<qreal>, margins);
        QFETCH(qreal, lineHeight);
        QFETCH(int, lineHeightType);

        // The last paragraph has no end mark: its format comes with the document's end.
        for (const QString& after : {QString(), QStringLiteral("<text:p>след</text:p>")}) {
            Read got;
            // P1 sets nothing itself. The properties sit on its parent in the other part, so each
            // row also tests that paragraph properties are inherited from styles.xml.
            read({content(QStringLiteral("<text:p text:style-name=\"P1\">x</text:p>") + after,
                          QStringLiteral("<style:style style:name=\"P1\" "
                                         "style:family=\"paragraph\" "
                                         "style:parent-style-name=\"Named\"/>")),
                  stylesPart(QStringLiteral("<style:style style:name=\"Named\" "
                                            "style:family=\"paragraph\">"
                                            "<style:paragraph-properties ") +
                             properties + QStringLiteral("/></style:style>")),
                  {}},
                 got);
            // The first block is the paragraph under test in both runs, whether or not another
            // follows.
            const QTextBlockFormat f = got.document.begin().blockFormat();
            QCOMPARE(int(f.alignment() & Qt::AlignHorizontal_Mask), align);
            QCOMPARE((QList<qreal>{f.leftMargin(), f.rightMargin(), f.textIndent(), f.topMargin(),
                                   f.bottomMargin()}),
                     margins);
            // The number alone is ambiguous, as 96 could be a percentage or pixels, so its type is
            // compared too.
            QCOMPARE(f.lineHeightType(), lineHeightType);
            QCOMPARE(f.lineHeight(), lineHeight);
        }
    }

    // Column widths come from the columns' styles; a column without one leaves the table's
    // widths to the layout.
    void tableColumnWidths() {
        const QString columns = QStringLiteral(
            "<style:style style:name=\"A\" style:family=\"table-column\">"
            "<style:table-column-properties style:column-width=\"1in\"/></style:style>"
            "<style:style style:name=\"B\" style:family=\"table-column\">"
            "<style:table-column-properties style:column-width=\"2.54cm\"/></style:style>");
        // Closes the table element that the argument of widthsOf() leaves open after its columns.
        // Its three cells match the three columns declared in both cases.
        const QString row = QStringLiteral(
            "<table:table-row><table:table-cell/><table:table-cell/><table:table-cell/>"
            "</table:table-row></table:table>");
        // Returns the width constraints of the tables directly under the root frame, or an empty
        // list when none are set.
        const auto widthsOf = [&](const QString& table) {
            Read got;
            read({content(table + row, columns), {}, {}}, got);
            QList<qreal> widths;
            for (QTextFrame* frame : got.document.rootFrame()->childFrames()) {
                if (auto* t = qobject_cast<QTextTable*>(frame)) {
                    // rawValue() gives the bare number and leaves out the kind of length.
                    for (const QTextLength& l : t->format().columnWidthConstraints())
                        widths << l.rawValue();
                }
            }
            return widths;
        };
        // 2.54cm is one inch, so B gives 96 like A, and its repeat count makes it serve two
        // columns.
        QCOMPARE(widthsOf(QStringLiteral("<table:table><table:table-column table:style-name="
                                         "\"A\"/><table:table-column table:style-name=\"B\" "
                                         "table:number-columns-repeated=\"2\"/>")),
                 (QList<qreal>{96, 96, 96}));
        // The known width of the first column is dropped as well: either all columns have a width
        // or no constraint is set.
        QCOMPARE(widthsOf(QStringLiteral("<table:table><table:table-column table:style-name="
                                         "\"A\"/><table:table-column "
                                         "table:number-columns-repeated=\"2\"/>")),
                 QList<qreal>{});
    }

    // Pictures inside the package show at the frame's size; a link outside it is never
    // opened; a kind not shown, or a missing part, is a grey box with a note.
    void pictures() {
        // Four by two pixels differs from the 96 by 48 of the frame, so the size checks can tell
        // which of the two was used.
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QByteArray png = imageBytes(image);
        QStringList asked;
        // Stands in for the package and notes every name it is asked for. The reader runs several
        // times, so names may repeat; the checks below look at names, not at how many there are.
        const auto part = [&](const QString& name) {
            asked << name;
            if (name == u"Pictures/a.png")
                return png;
            if (name == u"Pictures/a.svg")
                return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
            // Empty bytes mean that the part does not exist, which is the case for
            // Pictures/none.png.
            return QByteArray();
        };
        // Four frames: one with two alternatives, one linking outside the package, one naming an
        // absent part, and one with the picture embedded as base64 and no size given.
        const QString body =
            QStringLiteral(
                "<text:p>a<draw:frame svg:width=\"1in\" svg:height=\"0.5in\">"
                "<draw:image xlink:href=\"./Pictures/a.svg\"/>"
                "<draw:image xlink:href=\"Pictures/a.png\"/></draw:frame>b</text:p>"
                "<text:p><draw:frame svg:width=\"1in\" svg:height=\"1in\"><draw:image "
                "xlink:href=\"http://example.com/x.png\"/></draw:frame>"
                "<draw:frame svg:width=\"1in\" svg:height=\"1in\"><draw:image "
                "xlink:href=\"Pictures/none.png\"/></draw:frame>"
                "<draw:frame><draw:image><office:binary-data>%1</office:binary-data></draw:image>"
                "</draw:frame></text:p>")
                .arg(QLatin1StringView(png.toBase64()));
        Read got;
        read({content(body), {}, part}, got);
        QVERIFY(got.result.error.isEmpty());
        // One U+FFFC stands for one picture, so the frame with two alternatives must yield a
        // single one.
        QCOMPARE(got.document.begin().text(), QStringLiteral("a\uFFFCb"));
        const QList<QTextImageFormat> images = documentImages(got.document);
        QCOMPARE(images.size(), 4);
        // The SVG comes first in its frame, yet the PNG is taken. Its original bytes are kept with
        // the picture.
        QCOMPARE(images[0].property(DocumentTerms::PictureDataProperty).toByteArray(), png);
        QCOMPARE(images[0].width(), 96.0);
        QCOMPARE(images[0].height(), 48.0);
        // Without data there is only the box, which still has the frame's width of 96.
        QVERIFY(!images[1].hasProperty(DocumentTerms::PictureDataProperty));
        QCOMPARE(images[1].width(), 96.0);
        QCOMPARE(images[3].property(DocumentTerms::PictureDataProperty).toByteArray(), png);
        QVERIFY(!asked.contains(QStringLiteral("http://example.com/x.png")));
        // Wider than the check before it: no name outside the Pictures folder is requested. It
        // also requires "./Pictures/a.svg" to be asked for without its leading "./".
        QVERIFY(std::all_of(asked.begin(), asked.end(),
                            [](const QString& n) { return n.startsWith(u"Pictures/"); }));
        // One note for the outside link and one for the absent part, in document order. The SVG
        // passed over in favour of the PNG adds none.
        QCOMPARE(got.result.notes.size(), 2);
        QVERIFY(got.result.notes[0].contains(u"http://example.com/x.png"));
        QVERIFY(got.result.notes[1].contains(u"Pictures/none.png"));
    }

    // A part that is not well-formed XML fails, naming the part; so does a package whose
    // content is not a text.
    void refusals_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("styles");
        QTest::addColumn<QString>("message");

        // A readable content part, so that the row with broken styles can fail only because of the
        // styles.
        const QByteArray good = content("<text:p>a</text:p>");
        QTest::newRow("broken content") << content("<text:p>a</text:span>") << QByteArray()
                                        << "часть «content.xml» не читается";
        // Empty content is refused, whereas empty styles are accepted, as the many tests without a
        // styles part show.
        QTest::newRow("empty content")
            << QByteArray() << QByteArray() << "часть «content.xml» не читается";
        // Broken in two ways: the elements are never closed and the office prefix is not declared.
        QTest::newRow("broken styles") << good << QByteArray("<office:document-styles><a>")
                                       << "часть «styles.xml» не читается";
        // The tags match, and the sole fault is that x is bound to no namespace.
        QTest::newRow("undeclared prefix")
            << content("<x:p>a</x:p>") << QByteArray() << "часть «content.xml» не читается";
        // Well-formed XML with a proper office body, which holds a spreadsheet. The message
        // therefore speaks of the kind of document and names no part.
        QTest::newRow("not a text") << QByteArray(R"(<office:document-content xmlns:office=")"
                                                  R"(urn:oasis:names:tc:opendocument:xmlns:)"
                                                  R"(office:1.0"><office:body>)"
                                                  R"(<office:spreadsheet/></office:body>)"
                                                  R"(</office:document-content>)")
                                    << QByteArray() << "не текстовый документ OpenDocument";
    }
    void refusals() {
        // This local hides the content() function, so the bytes from the row are passed on as they
        // are.
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, styles);
        QFETCH(QString, message);

        Read got;
        read({content, styles, {}}, got);
        QVERIFY2(got.result.error.contains(message), qPrintable(got.result.error));
    }

    // Hostile nesting and repetition are read in bounded memory and time.
    void boundedOnHostileInput() {
        // Five thousand open spans around one letter. The text must survive, so giving up at some
        // depth is not enough.
        QString spans;
        for (int i = 0; i < 5000; ++i)
            spans += QStringLiteral("<text:span>");
        spans += u'x';
        for (int i = 0; i < 5000; ++i)
            spans += QStringLiteral("</text:span>");
        Read got;
        // Asks for two billion spaces, then as many rows of as many cells. Following the counts
        // literally could never finish, so the reader has to cap them.
        read({content(QStringLiteral("<text:p>") + spans +
                      QStringLiteral(
                          "<text:s text:c=\"2000000000\"/>y</text:p>"
                          "<table:table><table:table-row table:number-rows-repeated=\"2000000000\">"
                          "<table:table-cell table:number-columns-repeated=\"2000000000\"/>"
                          "</table:table-row></table:table>")),
              {},
              {}},
             got);
        QVERIFY(got.result.error.isEmpty());
        const QString first = got.document.begin().text();
        // With "x" and "y" taking two characters, at most 1000 spaces may remain. The text after
        // the run must still be there.
        QVERIFY(first.startsWith(u"x ") && first.endsWith(u" y") && first.size() <= 1002);
        // The paragraph is one line and at least one table row must follow. The upper limit leaves
        // room for no more than 1001 rows.
        QVERIFY(got.count > 1 && got.count <= 1002);
        // The body ends in a table, so the lines finish with an empty one that the count leaves
        // out, as in readsTheBodysText(). Both passes must apply the same caps to agree.
        QCOMPARE(got.count, got.lines.lineCount() - 1);
    }
};

// Provides main() with the application object that QTextDocument and its fonts rely on, and runs
// the slots in the order they are declared.
QTEST_MAIN(TestOpenDocumentReader)
#include "tst_opendocumentreader.moc"
