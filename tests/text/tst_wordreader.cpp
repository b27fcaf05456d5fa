/*
 * Checks a reader that turns the XML parts of a word-processing document into a QTextDocument,
 * into plain lines or into a line count. Small builders wrap XML fragments into whole parts,
 * readInto sends them through the reader into a fresh Read, and formatAt and paragraphFormatOf
 * shorten Qt's formats to strings that a table row can hold. Data functions supply the rows, and
 * the slot of the same name builds its parts and reads them for one row at a time, so rows share
 * nothing but constants. Where a slot checks that reading succeeded, it does so before it looks at
 * the document, so a failure shows the reader's own message.
 */
#include "support/DocumentShape.h"
#include "support/DocumentText.h"
#include "support/PictureFixtures.h"
#include "text/FormattedLines.h"
#include "text/TextBuilders.h"
#include "text/office/WordReader.h"
#include "text/office/WordRelationships.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace Quorvandel;

namespace {

// The leading space lets the string follow an element name directly. A prefix that is not listed
// here, such as "o" or "pic", has to be declared by the case that uses it; the cases on undeclared
// prefixes rely on "x" being absent.
const char* const kNamespaces =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:v="urn:schemas-microsoft-com:vml")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
    R"( xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")"
    R"( xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math")";

// The body goes in as it stands, without escaping, so rows can write references such as &amp;lt;
// themselves and can also pass markup that is broken on purpose. The text is encoded as UTF-8 to
// agree with the XML declaration.
QByteArray documentPart(const QString& body) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document") + kNamespaces +
           "><w:body>" + body.toUtf8() + "</w:body></w:document>";
}

// There is no XML declaration here, so the reader has to take the part as UTF-8, the default of
// XML.
QByteArray stylesPart(const QString& styles) {
    return QByteArray("<w:styles") + kNamespaces + ">" + styles.toUtf8() + "</w:styles>";
}

// Relationships live in the package's own namespace, given as the default one, so the fragments
// write Relationship without a prefix.
QByteArray relationshipsPart(const QString& relationships) {
    return "<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           relationships.toUtf8() + "</Relationships>";
}

// A paragraph of one plain run.
QString paragraph(const QString& text) {
    // xml:space="preserve" keeps blanks at the ends of the text. The text is not escaped: a bare
    // ampersand passed in stays one, which the cases on broken parts use.
    return QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">%1</w:t></w:r></w:p>").arg(text);
}

// Keeps what the reader reports beside the document it filled. A QTextDocument cannot be copied,
// so callers declare a Read and pass it by reference instead of getting one returned.
struct Read {
    WordReader::Result result;
    QTextDocument document;
};

// buildDocument supplies the sink and the reader writes to it inside the callback. The reader's
// result would be lost there, so the callback stores it in the Read; until then the result is a
// default one.
void readInto(Read& read, const WordReader::Parts& parts) {
    TextBuilders::buildDocument(
        read.document, [&](TextSink& sink) { read.result = WordReader::read(parts, sink); });
}

// Leaves the relationships and the function that fetches parts at their defaults; a case with
// pictures sets them afterwards.
WordReader::Parts partsOf(const QString& body, const QString& styles = {}) {
    WordReader::Parts parts;
    parts.document = documentPart(body);
    // An empty string means a document with no styles part at all, not a styles part without
    // styles. Rows that give "" for their styles therefore test the reader's own defaults.
    if (!styles.isEmpty())
        parts.styles = stylesPart(styles);
    return parts;
}

// The character format of the first character of `word` in the document, in short: "b i u s
// sup sub", the face, the size, "#rrggbb" for the colour and "on#rrggbb" for the background.
QString formatAt(const QTextDocument& document, const QString& word) {
    // Finds the first occurrence, so a word looked up must not appear earlier in the document, not
    // even inside another word.
    const QTextCursor found = document.find(word);
    // A word that is missing gives a text no format can equal, so the comparison fails and names
    // the word instead of reading the format at the document's start.
    if (found.isNull())
        return QStringLiteral("(no %1)").arg(word);
    // A cursor can be made only from a non-const document. The cast is harmless because this
    // cursor just moves and reads.
    QTextCursor at(const_cast<QTextDocument*>(&document));
    // charFormat() describes the character before the cursor, hence the + 1: for a word starting
    // at 3 the cursor stands at 4 and reports the character at 3. Without it the format would be
    // that of the preceding text.
    at.setPosition(found.selectionStart() + 1);
    const QTextCharFormat f = at.charFormat();
    QStringList out;
    if (f.fontWeight() == QFont::Bold)
        out << QStringLiteral("b");
    if (f.fontItalic())
        out << QStringLiteral("i");
    if (f.fontUnderline())
        out << QStringLiteral("u");
    if (f.fontStrikeOut())
        out << QStringLiteral("s");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out << QStringLiteral("sup");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out << QStringLiteral("sub");
    // Only the first family counts. With no family set, nothing is written, so a row that expects
    // just "10" also checks that no face was chosen.
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        out << families.first();
    // The size is the one entry that is written unconditionally. QString::number drops a needless
    // fraction, so 14.0 points reads "14" and 10.5 would read "10.5".
    out << QString::number(f.fontPointSize());
    // Asks whether a brush was set, not what it is: foreground() would give a default brush for
    // text without a colour, and "automatic" could not be told from an explicit black.
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        out << f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        out << QStringLiteral("on") + f.background().color().name();
    return out.join(u' ');
}

// The block format of the first block in short: the alignment, then margins and spacing in
// pixels and the line height.
QString paragraphFormatOf(const QTextBlockFormat& f) {
    // Unlike the size of a character, a measure of zero is left out, so an unformatted paragraph
    // is just "left".
    QStringList out;
    if (f.alignment() & Qt::AlignHCenter)
        out << QStringLiteral("center");
    else if (f.alignment() & Qt::AlignRight)
        out << QStringLiteral("right");
    else if (f.alignment() & Qt::AlignJustify)
        out << QStringLiteral("justify");
    else
        out << QStringLiteral("left");
    // The number is written with six significant digits, the default of arg(), which is why rows
    // expect 10.6667 for 160/15 and 107.917 for 259/240 of 100.
    const auto measure = [&](const char* name, double value) {
        if (value != 0)
            out << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(value);
    };
    measure("left", f.leftMargin());
    measure("right", f.rightMargin());
    measure("first", f.textIndent());
    measure("before", f.topMargin());
    measure("after", f.bottomMargin());
    // Single line height writes nothing. A reader that set a proportional height of 100 would give
    // "line=100%" here, and the row for a single line would fail.
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        out << QStringLiteral("line=%1%").arg(f.lineHeight());
    else if (f.lineHeightType() == QTextBlockFormat::FixedHeight)
        out << QStringLiteral("exactly=%1").arg(f.lineHeight());
    else if (f.lineHeightType() == QTextBlockFormat::MinimumHeight)
        out << QStringLiteral("atleast=%1").arg(f.lineHeight());
    return out.join(u' ');
}

// Takes the run's properties first and its text second. Both are to be given in one arg() call,
// which replaces the two places at once, so a percent sign in the properties is not taken for a
// place.
const QString kRun = QStringLiteral("<w:r><w:rPr>%1</w:rPr><w:t>%2</w:t></w:r>");

} // namespace

// Qt Test calls a function ending in _data once to fill a table, then calls the slot of the same
// name once per row. The values of a row follow the order and types of the addColumn calls, and
// QFETCH looks them up by column name, so renaming a column means changing both functions.
class TestWordReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the body holds as text, paragraphs separated by '\n'.
    void text_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("paragraphs and runs")
            << paragraph("One") + "<w:p><w:r><w:t>Tw</w:t></w:r><w:r><w:t>o</w:t></w:r></w:p>"
            << "One\nTwo";
        // The empty paragraph stands as its own line between two newlines; skipping paragraphs
        // without runs would give "a\nb".
        QTest::newRow("empty paragraphs stay")
            << paragraph("a") + "<w:p/>" + paragraph("b") << "a\n\nb";
        // Both w:br and w:cr become U+2028, a line break inside the paragraph. The two hyphens
        // become U+2011 and U+00AD, so neither turns into a plain hyphen or vanishes.
        QTest::newRow("breaks and special characters")
            << "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:cr/>"
               "<w:t>d</w:t><w:noBreakHyphen/><w:t>e</w:t><w:softHyphen/><w:t>f</w:t></w:r></w:p>"
            << QString::fromUtf16(u"a\tb\u2028c\u2028d\u2011e\u00ADf");
        // Unlike a plain w:br, a break with the type page or column starts a new paragraph, so one
        // w:p gives three lines here.
        QTest::newRow("page and column breaks end the line")
            << "<w:p><w:r><w:t>a</w:t><w:br w:type=\"page\"/><w:t>b</w:t>"
               "<w:br w:type=\"column\"/><w:t>c</w:t></w:r></w:p>"
            << "a\nb\nc";
        // The same element name, w:tab, is a character in a run but a tab stop in the paragraph's
        // properties. The reader has to tell them apart by where they stand.
        QTest::newRow("tab stops are no tabs")
            << "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr>"
               "<w:r><w:t>a</w:t></w:r></w:p>"
            << "a";
        QTest::newRow("hyperlink by its text")
            << "<w:p><w:hyperlink r:id=\"rId9\"><w:r><w:t>link</w:t></w:r></w:hyperlink></w:p>"
            << "link";
        QTest::newRow("simple field by its result")
            << "<w:p><w:fldSimple w:instr=\" PAGE \"><w:r><w:t>3</w:t></w:r></w:fldSimple></w:p>"
            << "3";
        // A complex field is spread over sibling runs: what follows "begin" is instruction, what
        // follows "separate" is result, and "end" returns to plain text. The state therefore has
        // to outlast a run.
        QTest::newRow("complex field by its last result")
            << "<w:p><w:r><w:t>[</w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
               "<w:r><w:instrText> DATE </w:instrText></w:r>"
               "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>May 1</w:t></w:r>"
               "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:t>]</w:t></w:r></w:p>"
            << "[May 1]";
        // The inner field stands in the outer one's instruction, so even its result stays unseen:
        // "inner" follows a "separate", but the outer field has not reached its own yet. Text
        // shows only when no open field is still in its instruction.
        QTest::newRow("nested fields")
            << "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>IF </w:instrText>"
               "<w:fldChar w:fldCharType=\"begin\"/><w:instrText>PAGE</w:instrText>"
               "<w:fldChar w:fldCharType=\"separate\"/><w:t>inner</w:t>"
               "<w:fldChar w:fldCharType=\"end\"/><w:instrText> = 1 \"x\"</w:instrText>"
               "<w:fldChar w:fldCharType=\"separate\"/><w:t>outer</w:t>"
               "<w:fldChar w:fldCharType=\"end\"/><w:t>.</w:t></w:r></w:p>"
            << "outer.";
        // With no "separate", the field goes from instruction straight to its end. The end must
        // still restore the text, or "a" would be lost.
        QTest::newRow("field without a result shows nothing")
            << "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>XE "
               "\"x\"</w:instrText><w:fldChar w:fldCharType=\"end\"/><w:t>a</w:t></w:r></w:p>"
            << "a";
        // The moved-away text stands in an ordinary w:t, not in w:delText, so it has to be skipped
        // by its w:moveFrom container and not by the name of the text element.
        QTest::newRow("tracked changes accepted")
            << "<w:p><w:r><w:t>a</w:t></w:r><w:ins w:id=\"1\"><w:r><w:t>b</w:t></w:r></w:ins>"
               "<w:del w:id=\"2\"><w:r><w:delText>x</w:delText></w:r></w:del>"
               "<w:moveFrom w:id=\"3\"><w:r><w:t>y</w:t></w:r></w:moveFrom>"
               "<w:moveTo w:id=\"4\"><w:r><w:t>c</w:t></w:r></w:moveTo></w:p>"
            << "abc";
        // A w:del among the properties of the paragraph mark deletes the mark, not the text. The
        // first paragraph thus runs on into the second, while the second keeps its own mark and
        // stays apart from "c".
        QTest::newRow("deleted paragraph mark joins paragraphs")
            << "<w:p><w:pPr><w:rPr><w:del w:id=\"1\"/></w:rPr></w:pPr><w:r><w:t>a</w:t></w:r>"
               "</w:p>" +
                   paragraph("b") + paragraph("c")
            << "ab\nc";
        // The big initial is a paragraph of its own in the file. Joining it to the next one gives
        // the whole word, "D" + "rop", and ends there: "next" is a new line.
        QTest::newRow("drop cap joins its paragraph")
            << "<w:p><w:pPr><w:framePr w:dropCap=\"drop\" w:lines=\"3\"/></w:pPr><w:r>"
               "<w:t>D</w:t></w:r></w:p>" +
                   paragraph("rop") + paragraph("next")
            << "Drop\nnext";
        QTest::newRow("content controls by their content")
            << "<w:sdt><w:sdtPr><w:alias w:val=\"x\"/><w:placeholder><w:docPart "
               "w:val=\"p\"/></w:placeholder></w:sdtPr><w:sdtContent>" +
                   paragraph("a") + "</w:sdtContent></w:sdt>"
            << "a";
        // A property that is present counts as on unless its value says otherwise, so the first
        // w:vanish hides its run and the one with the value 0 does not.
        QTest::newRow("hidden text left out")
            << "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:rPr><w:vanish/></w:rPr><w:t>x</w:t></w:r>"
               "<w:r><w:rPr><w:vanish w:val=\"0\"/></w:rPr><w:t>b</w:t></w:r></w:p>"
            << "ab";
        QTest::newRow("notes and comments left out")
            << "<w:p><w:commentRangeStart w:id=\"0\"/><w:r><w:t>a</w:t></w:r>"
               "<w:commentRangeEnd w:id=\"0\"/><w:r><w:commentReference w:id=\"0\"/></w:r>"
               "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>"
               "<w:footnoteReference w:id=\"1\"/></w:r><w:r><w:t>b</w:t></w:r></w:p>"
            << "ab";
        QTest::newRow("list numbers are not text")
            << "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>"
               "</w:pPr><w:r><w:t>item</w:t></w:r></w:p>"
            << "item";
        // The box is written twice, as a drawing and as its fallback, and neither copy may show.
        // Its paragraphs lie inside the outer one, so skipping them must also leave the outer
        // paragraph whole: "ab", not two lines.
        QTest::newRow("text boxes left out")
            << "<w:p><w:r><w:t>a</w:t></w:r><w:r><mc:AlternateContent>"
               "<mc:Choice Requires=\"wps\"><w:drawing><wp:anchor><wp:extent cx=\"9\" cy=\"9\"/>"
               "<a:graphic><a:graphicData><wps:wsp><wps:txbx><w:txbxContent>" +
                   paragraph("box") +
                   "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic>"
                   "</wp:anchor></w:drawing></mc:Choice><mc:Fallback><w:pict><v:shape>"
                   "<v:textbox><w:txbxContent>" +
                   paragraph("box") +
                   "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback>"
                   "</mc:AlternateContent></w:r><w:r><w:t>b</w:t></w:r></w:p>"
            << "ab";
        // The choice requires an extension the reader accepts, so its content is read and the
        // fallback is not. Reading both would give "newold".
        QTest::newRow("alternate content by the branch read")
            << "<w:p><mc:AlternateContent><mc:Choice Requires=\"w14\"><w:r><w:t>new</w:t></w:r>"
               "</mc:Choice><mc:Fallback><w:r><w:t>old</w:t></w:r></mc:Fallback>"
               "</mc:AlternateContent></w:p>"
            << "new";
        // Here the required extension is one the reader does not accept, so the choice is skipped
        // as a whole and the fallback takes its place.
        QTest::newRow("alternate content falls back")
            << "<w:p><mc:AlternateContent><mc:Choice Requires=\"cx1\"><w:r><w:t>chart</w:t>"
               "</w:r></mc:Choice><mc:Fallback><w:r><w:t>old</w:t></w:r></mc:Fallback>"
               "</mc:AlternateContent></w:p>"
            << "old";
        // Covers both ways to write a code, with the private-use offset F000 (F061) and without it
        // (B3), and both places for the face: on w:sym itself and on the run. In a run set in
        // Symbol even the plain letter "p" stands for a pi.
        QTest::newRow("Symbol characters as Unicode")
            << "<w:p><w:r><w:sym w:font=\"Symbol\" w:char=\"F061\"/><w:sym w:font=\"Symbol\" "
               "w:char=\"B3\"/></w:r><w:r><w:rPr><w:rFonts w:ascii=\"Symbol\" "
               "w:hAnsi=\"Symbol\"/></w:rPr><w:t>p&#xF0B7;</w:t></w:r></w:p>"
            << QString::fromUtf16(u"α≥π•");
        // Wingdings pictures are not mapped to Unicode, so the private-use code stays. It has
        // meaning only together with its face, which a row of runFormats_data checks.
        QTest::newRow("picture font characters kept")
            << "<w:p><w:r><w:sym w:font=\"Wingdings\" w:char=\"F04A\"/></w:r></w:p>"
            << QString::fromUtf16(u"\uF04A");
        // Word 97 to 2003 kept symbols as SYMBOL fields with an empty result.
        QTest::newRow("SYMBOL field read as its character")
            << "<w:p><w:r><w:t>10</w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
               "<w:r><w:instrText xml:space=\"preserve\"> SYMBOL 177 \\f \"Symbol\" \\s 12"
               "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r>"
               "<w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:t xml:space=\"preserve\">3 мс"
               "</w:t></w:r></w:p>"
            << QStringLiteral("10±3 мс");
        // The instruction is split as "SYM" and "BOL 68", so the pieces must be joined before they
        // are read. With no "separate" mark, the character can be put in only at the field's end:
        // 68 is "D", which is a capital delta in Symbol.
        QTest::newRow("SYMBOL field, instruction in pieces, no result mark")
            << "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>SYM</w:instrText>"
               "<w:instrText xml:space=\"preserve\">BOL 68 \\f \"Symbol\"</w:instrText>"
               "<w:fldChar w:fldCharType=\"end\"/><w:t>t</w:t></w:r></w:p>"
            << QStringLiteral("Δt");
        // The instruction is an attribute here and the element is empty. The code is given in
        // hexadecimal, 0xB3, where the rows above use decimal ones.
        QTest::newRow("simple SYMBOL field")
            << "<w:p><w:r><w:t>a</w:t></w:r><w:fldSimple w:instr=\" SYMBOL 0xB3 \\f &quot;Symbol"
               "&quot; \\s 12 \"/><w:r><w:t>b</w:t></w:r></w:p>"
            << QStringLiteral("a≥b");
        // The instruction and the result differ on purpose: 177 would be a plus-minus sign, so the
        // expected sign shows that a result, where there is one, wins over the instruction.
        QTest::newRow("simple SYMBOL field with a result shows the result")
            << "<w:p><w:fldSimple w:instr=\"SYMBOL 177 \\f &quot;Symbol&quot;\"><w:r><w:sym "
               "w:font=\"Symbol\" w:char=\"F0B3\"/></w:r></w:fldSimple></w:p>"
            << QStringLiteral("≥");
        // The inner field's character belongs to the outer instruction and must not leak out when
        // the inner field ends; just the outer result is text.
        QTest::newRow("SYMBOL field in the instruction of another field")
            << "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>IF 1 = 1 "
               "</w:instrText><w:fldChar w:fldCharType=\"begin\"/><w:instrText>SYMBOL 177"
               "</w:instrText><w:fldChar w:fldCharType=\"end\"/><w:fldChar "
               "w:fldCharType=\"separate\"/><w:t>yes</w:t><w:fldChar w:fldCharType=\"end\"/>"
               "</w:r></w:p>"
            << QStringLiteral("yes");
        QTest::newRow("ruby by its base text")
            << "<w:p><w:r><w:ruby><w:rubyPr/><w:rt><w:r><w:t>kan</w:t></w:r></w:rt><w:rubyBase>"
               "<w:r><w:t>漢</w:t></w:r></w:rubyBase></w:ruby></w:r></w:p>"
            << QString::fromUtf16(u"漢");
        QTest::newRow("equations by their text")
            << "<w:p><m:oMath><m:sSup><m:e><m:r><m:t>x</m:t></m:r></m:e><m:sup><m:r>"
               "<m:t>2</m:t></m:r></m:sup></m:sSup></m:oMath></w:p>"
            << "x2";
        // A newline would start a new block in the document, so it becomes a space; a paragraph
        // separator becomes the line separator U+2028. U+FFFC is dropped because Qt uses it to
        // mark an embedded object. In the expected string the escape ends after four digits, so
        // "cd" are letters.
        QTest::newRow("characters that would break the text")
            << "<w:p><w:r><w:t>a&#xA;b&#x2029;c&#xFFFC;d</w:t></w:r></w:p>"
            << QString::fromUtf16(u"a b\u2028cd");
        // Decimal 1071 and hexadecimal 42F are the same letter. U+1D465 lies above U+FFFF and
        // takes two UTF-16 units, so a reference must not be cut to a single one.
        QTest::newRow("references to characters and the predefined entities")
            << "<w:p><w:r><w:t>&lt;&#1071;&#x42F;&#x1D465;&amp;&quot;&apos;&gt;</w:t></w:r></w:p>"
            << QString::fromUtf16(u"<ЯЯ\U0001D465&\"'>");
        // Elements are matched by namespace and local name. The second run resets the default
        // namespace to none, so it has the right names but is not part of the vocabulary, and its
        // text is left out.
        QTest::newRow("the vocabulary as the default namespace")
            << "<p xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
               "<r><t>a</t></r><r xmlns=\"\"><t>x</t></r></p>"
            << "a";
        QTest::newRow("another prefix, the same vocabulary")
            << "<x:p xmlns:x=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
               "<x:r><x:t>a</x:t></x:r></x:p>"
            << "a";
        QTest::newRow("a foreign element's text is not read")
            << "<w:p><w:r><w:t>a</w:t></w:r><o:t xmlns:o=\"urn:other\">x</o:t></w:p>"
            << "a";
    }
    void text() {
        QFETCH(QString, body);
        QFETCH(QString, text);
        Read read;
        readInto(read, partsOf(body));
        // Comes before the comparison so that a failed reading shows the reader's message instead
        // of a mere difference in text.
        QVERIFY2(read.result.error.isEmpty(), qPrintable(read.result.error));
        QCOMPARE(documentText(read.document), text);
    }

    // Character formats from direct formatting and from styles, at the first character of a
    // word.
    void runFormats_data() {
        QTest::addColumn<QString>("styles");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("format");
        const QString plain = paragraph("plain");
        // With neither styles nor run properties the size has to come from the reader itself: 10
        // points.
        QTest::newRow("Word's size where nothing sets one") << "" << plain << "plain"
                                                            << "10";
        // Sizes are in half points, so 28 gives 14. The two font attributes differ to show that
        // w:ascii is taken over w:hAnsi, and the highlight's colour name becomes #ffff00.
        QTest::newRow("direct formats")
            << ""
            << "<w:p>" +
                   kRun.arg("<w:b/><w:i/><w:u w:val=\"single\"/><w:strike/><w:rFonts "
                            "w:ascii=\"Arial\" w:hAnsi=\"Courier New\"/><w:sz w:val=\"28\"/>"
                            "<w:color w:val=\"FF0000\"/><w:highlight w:val=\"yellow\"/>",
                            "x") +
                   "</w:p>"
            << "x"
            << "b i u s Arial 14 #ff0000 on#ffff00";
        // A double strike is shown as a plain one. The background comes from the shading's fill,
        // not from its colour, which is automatic here.
        QTest::newRow("double strike, superscript, shading")
            << ""
            << "<w:p>" +
                   kRun.arg("<w:dstrike/><w:vertAlign w:val=\"superscript\"/>"
                            "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"00FF00\"/>",
                            "x") +
                   "</w:p>"
            << "x"
            << "s sup 10 on#00ff00";
        // A size written with its unit is in points already and must not be halved: 14pt stays 14.
        QTest::newRow("size with a unit")
            << ""
            << "<w:p>" + kRun.arg("<w:sz w:val=\"14pt\"/>", "x") + "</w:p>"
            << "x"
            << "14";
        QTest::newRow("equation's superscript")
            << ""
            << "<w:p><m:oMath><m:sSup><m:e><m:r><m:t>x</m:t></m:r></m:e><m:sup><m:r><m:t>2</m:t>"
               "</m:r></m:sup></m:sSup><m:r><m:t>+1</m:t></m:r></m:oMath></w:p>"
            << "2"
            << "sup 10";
        // The subscript has to end with its element. If it leaked, "+1" would read "sub 10".
        QTest::newRow("equation's text after a subscript")
            << ""
            << "<w:p><m:oMath><m:sSub><m:e><m:r><m:t>x</m:t></m:r></m:e><m:sub><m:r><m:t>i</m:t>"
               "</m:r></m:sub></m:sSub><m:r><m:t>+1</m:t></m:r></m:oMath></w:p>"
            << "+1"
            << "10";
        // An automatic colour sets no foreground at all, so no "#" entry is expected.
        QTest::newRow("subscript; automatic colour")
            << ""
            << "<w:p>" +
                   kRun.arg("<w:vertAlign w:val=\"subscript\"/><w:color w:val=\"auto\"/>", "y") +
                   "</w:p>"
            << "y"
            << "sub 10";
        QTest::newRow("document defaults")
            << "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Georgia\"/>"
               "<w:sz w:val=\"22\"/></w:rPr></w:rPrDefault></w:docDefaults>"
            << plain << "plain"
            << "Georgia 11";
        // The paragraph names no style, so the one marked as default applies. It sets no size, and
        // 22/2 = 11 points come through from the document defaults underneath.
        QTest::newRow("default paragraph style")
            << "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"22\"/></w:rPr></w:rPrDefault>"
               "</w:docDefaults><w:style w:type=\"paragraph\" w:default=\"1\" "
               "w:styleId=\"Normal\"><w:rPr><w:i/></w:rPr></w:style>"
            << plain << "plain"
            << "i 11";
        // The properties of the base style come first and the derived style adds to them: bold and
        // 40/2 = 20 points from "Base", italic from "Head".
        QTest::newRow("paragraph style through its chain")
            << "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:rPr><w:b/><w:sz "
               "w:val=\"40\"/></w:rPr></w:style><w:style w:type=\"paragraph\" "
               "w:styleId=\"Head\"><w:basedOn w:val=\"Base\"/><w:rPr><w:i/></w:rPr></w:style>"
            << "<w:p><w:pPr><w:pStyle w:val=\"Head\"/></w:pPr><w:r><w:t>head</w:t></w:r></w:p>"
            << "head"
            << "b i 20";
        // Layers apply from the paragraph style to the character style to the run itself. Bold is
        // set by the first and taken back by the second; italic is set by the second and taken
        // back by the run. Only size and colour are left. "false" and "off" are both spellings of
        // off.
        QTest::newRow("character style over paragraph style, direct over both")
            << "<w:style w:type=\"paragraph\" w:styleId=\"P\"><w:rPr><w:b/></w:rPr></w:style>"
               "<w:style w:type=\"character\" w:styleId=\"Em\"><w:rPr><w:b w:val=\"false\"/>"
               "<w:i/><w:color w:val=\"0000FF\"/></w:rPr></w:style>"
            << "<w:p><w:pPr><w:pStyle w:val=\"P\"/></w:pPr>" +
                   kRun.arg("<w:rStyle w:val=\"Em\"/><w:i w:val=\"off\"/>", "x") + "</w:p>"
            << "x"
            << "10 #0000ff";
        QTest::newRow("unknown style: the default one")
            << "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"N\"><w:rPr><w:b/>"
               "</w:rPr></w:style>"
            << "<w:p><w:pPr><w:pStyle w:val=\"Nope\"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>"
            << "x"
            << "b 10";
        // Following w:basedOn has to stop at a style already visited. The properties of both
        // styles still apply, so stopping must not throw away what was collected.
        QTest::newRow("styles based on each other in a circle")
            << "<w:style w:type=\"paragraph\" w:styleId=\"A\"><w:basedOn w:val=\"B\"/><w:rPr>"
               "<w:b/></w:rPr></w:style><w:style w:type=\"paragraph\" w:styleId=\"B\">"
               "<w:basedOn w:val=\"A\"/><w:rPr><w:i/></w:rPr></w:style>"
            << "<w:p><w:pPr><w:pStyle w:val=\"A\"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>"
            << "x"
            << "b i 10";
        // Once the letter has become a real Unicode pi, the Symbol face no longer fits it. The run
        // takes the face below it, Arial from the defaults.
        QTest::newRow("Symbol text in the document's face")
            << "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr>"
               "</w:rPrDefault></w:docDefaults>"
            << "<w:p>" + kRun.arg("<w:rFonts w:ascii=\"Symbol\"/>", "p") + "</w:p>"
            << QString::fromUtf16(u"π") << "Arial 10";
        // The reverse of the row above: the code was not mapped, so the face must stay with it,
        // along with the run's own bold.
        QTest::newRow("picture font character in its face")
            << ""
            << "<w:p><w:r><w:rPr><w:b/></w:rPr><w:sym w:font=\"Wingdings\" w:char=\"F04A\"/>"
               "<w:t>after</w:t></w:r></w:p>"
            << QString::fromUtf16(u"\uF04A") << "b Wingdings 10";
    }
    void runFormats() {
        QFETCH(QString, styles);
        QFETCH(QString, body);
        QFETCH(QString, word);
        QFETCH(QString, format);
        Read read;
        readInto(read, partsOf(body, styles));
        QVERIFY2(read.result.error.isEmpty(), qPrintable(read.result.error));
        QCOMPARE(formatAt(read.document, word), format);
    }

    // Paragraph formats of the first paragraph, from the paragraph, its style and the defaults.
    void paragraphFormats_data() {
        QTest::addColumn<QString>("styles");
        QTest::addColumn<QString>("properties");
        QTest::addColumn<QString>("format");
        // Distances are in twips, twentieths of a point, and the results in pixels at 96 to the
        // inch, so 1440 twips are 96 pixels and one pixel is 15 twips.
        QTest::newRow("none") << ""
                              << ""
                              << "left";
        QTest::newRow("alignments") << ""
                                    << "<w:jc w:val=\"center\"/>"
                                    << "center";
        QTest::newRow("end") << ""
                             << "<w:jc w:val=\"end\"/>"
                             << "right";
        QTest::newRow("both") << ""
                              << "<w:jc w:val=\"both\"/>"
                              << "justify";
        // Qt has no distributed alignment, so justified text stands in for it.
        QTest::newRow("distribute") << ""
                                    << "<w:jc w:val=\"distribute\"/>"
                                    << "justify";
        QTest::newRow("indents") << ""
                                 << "<w:ind w:left=\"720\" w:right=\"360\" w:firstLine=\"180\"/>"
                                 << "left left=48 right=24 first=12";
        // A hanging indent is a negative first-line indent: 360/15 = 24 pixels to the left of the
        // margin at 96.
        QTest::newRow("newer indent names, hanging")
            << ""
            << "<w:ind w:start=\"1440\" w:end=\"720\" w:hanging=\"360\"/>"
            << "left left=96 right=48 first=-24";
        // With no line rule given, w:line counts 240ths of a line and not twips: 360/240 is 150%.
        // The space before and after is in twips as usual, 120/15 = 8 and 240/15 = 16.
        QTest::newRow("spacing and lines in 240ths")
            << ""
            << "<w:spacing w:before=\"120\" w:after=\"240\" w:line=\"360\"/>"
            << "left before=8 after=16 line=150%";
        QTest::newRow("single line is plain") << ""
                                              << "<w:spacing w:line=\"240\" w:lineRule=\"auto\"/>"
                                              << "left";
        // With the rule "exact" the same attribute is a distance, so it is divided by 15 and not
        // by 240: 300/15 = 20 pixels.
        QTest::newRow("exact lines") << ""
                                     << "<w:spacing w:line=\"300\" w:lineRule=\"exact\"/>"
                                     << "left exactly=20";
        QTest::newRow("at least") << ""
                                  << "<w:spacing w:line=\"300\" w:lineRule=\"atLeast\"/>"
                                  << "left atleast=20";
        // Each layer adds to the one below without clearing it. The style gives the alignment and
        // 720/15 = 48, the paragraph adds 150/15 = 10, and the defaults keep 160/15 = 10.6667 and
        // 259/240 = 107.917%.
        QTest::newRow("defaults, style, direct")
            << "<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:after=\"160\" w:line=\"259\" "
               "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
               "<w:style w:type=\"paragraph\" w:styleId=\"Q\"><w:pPr><w:jc w:val=\"right\"/>"
               "<w:ind w:left=\"720\"/></w:pPr></w:style>"
            << "<w:pStyle w:val=\"Q\"/><w:ind w:firstLine=\"150\"/>"
            << "right left=48 first=10 after=10.6667 line=107.917%";
        QTest::newRow("measures with units")
            << ""
            << "<w:ind w:left=\"1in\" w:hanging=\"0.25in\"/><w:spacing w:after=\"6pt\"/>"
            << "left left=96 first=-24 after=8";
        // The value does not fit into 32 bits. It is held to 2112 pixels, which is 22 inches or
        // 31680 twips, instead of overflowing or pushing the text out of reach.
        QTest::newRow("measures beyond reason are cut") << ""
                                                        << "<w:ind w:left=\"99999999999\"/>"
                                                        << "left left=2112";
    }
    void paragraphFormats() {
        QFETCH(QString, styles);
        QFETCH(QString, properties);
        QFETCH(QString, format);
        Read read;
        readInto(read, partsOf("<w:p><w:pPr>" + properties +
                                   "</w:pPr><w:r><w:t>x</w:t></w:r></w:p>" + paragraph("next"),
                               styles));
        // The properties are put into the first of two paragraphs, and the comparison below takes
        // the document's first block, so formats of later paragraphs play no part.
        QVERIFY2(read.result.error.isEmpty(), qPrintable(read.result.error));
        QCOMPARE(paragraphFormatOf(read.document.begin().blockFormat()), format);
    }

    // Tables as tables in the document, as a line per row in lines, and counted as those lines.
    void tables_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("count");
        // Leaves out w:tcPr when there are no properties, so most cells also show that the reader
        // does not depend on it.
        const auto cell = [](const QString& content, const QString& properties = {}) {
            return "<w:tc>" +
                   (properties.isEmpty() ? QString() : "<w:tcPr>" + properties + "</w:tcPr>") +
                   content + "</w:tc>";
        };
        const QString grid2 =
            "<w:tblGrid><w:gridCol w:w=\"1440\"/><w:gridCol w:w=\"2880\"/></w:tblGrid>";
        // In the shape, brackets enclose a table, "/" parts rows and "|" parts cells. In lines a
        // row is one line with tabs between cells, and the tab before an empty last cell is
        // dropped: "z", not "z\t".
        QTest::newRow("between paragraphs")
            << paragraph("a") + "<w:tbl><w:tblPr/>" + grid2 + "<w:tr>" + cell(paragraph("x")) +
                   cell(paragraph("y")) + "</w:tr><w:tr>" + cell(paragraph("z")) + cell("<w:p/>") +
                   "</w:tr></w:tbl>" + paragraph("b")
            << "a\n[x|y/z|]\nb"
            << "a\nx\ty\nz\nb" << 4;
        // Paragraphs of a cell, written "a+b" in the shape, are joined by a space in lines so that
        // a row stays one line. The shape starts with an empty line because a Qt document has a
        // block before its first table; lines have none. The empty line at the end is not counted.
        QTest::newRow("paragraphs in a cell")
            << "<w:tbl>" + grid2 + "<w:tr>" + cell(paragraph("a") + paragraph("b")) +
                   cell(paragraph("c")) + "</w:tr></w:tbl><w:p/>"
            << "\n[a+b|c]\n"
            << "a b\tc\n"
            << 1;
        // The shape gives spans as rows x columns. The first row has one cell for two grid
        // columns, so columns must be counted by span and not by the number of cells.
        QTest::newRow("span across columns")
            << "<w:tbl>" + grid2 + "<w:tr>" + cell(paragraph("a"), "<w:gridSpan w:val=\"2\"/>") +
                   "</w:tr><w:tr>" + cell(paragraph("b")) + cell(paragraph("c")) +
                   "</w:tr></w:tbl><w:p/>"
            << "\n[a(1x2)/b|c]\n"
            << "a\nb\tc\n"
            << 2;
        // The continuing cell is swallowed by the merged one in the document. In lines it stays as
        // an empty place, so "d" keeps its tab and its column.
        QTest::newRow("merged down the rows")
            << "<w:tbl>" + grid2 + "<w:tr>" +
                   cell(paragraph("a"), "<w:vMerge w:val=\"restart\"/>") + cell(paragraph("b")) +
                   "</w:tr><w:tr>" + cell("<w:p/>", "<w:vMerge/>") + cell(paragraph("d")) +
                   "</w:tr></w:tbl><w:p/>"
            << "\n[a(2x1)|b/d]\n"
            << "a\tb\n\td\n"
            << 2;
        // The inner cells become paragraphs of the outer one. The empty paragraph after the inner
        // table remains in the shape, hence the last "+", but adds no trailing space in lines.
        QTest::newRow("table in a cell is flattened")
            << "<w:tbl>" + grid2 + "<w:tr>" +
                   cell(paragraph("a") +
                        "<w:tbl><w:tblGrid><w:gridCol w:w=\"99\"/></w:tblGrid><w:tr>" +
                        cell(paragraph("in1")) + cell(paragraph("in2")) + "</w:tr></w:tbl><w:p/>") +
                   cell(paragraph("b")) + "</w:tr></w:tbl><w:p/>"
            << "\n[a+in1+in2+|b]\n"
            << "a in1 in2\tb\n"
            << 1;
        // A drawing without a picture must leave no placeholder behind, and the deleted text no
        // trace, so the cell holds just "a".
        QTest::newRow("deleted text and a picture-less drawing in a cell")
            << "<w:tbl>" + grid2 + "<w:tr>" +
                   cell("<w:p><w:del><w:r><w:delText>x</w:delText></w:r></w:del><w:r><w:drawing/>"
                        "<w:t>a</w:t></w:r></w:p>") +
                   cell("<w:p/>") + "</w:tr></w:tbl><w:p/>"
            << "\n[a|]\n"
            << "a\n"
            << 1;
        // The mark in the row's properties removes the row itself. Dropping just its deleted text
        // would leave an empty row between the other two.
        QTest::newRow("deleted row left out")
            << "<w:tbl>" + grid2 + "<w:tr>" + cell(paragraph("a")) + cell(paragraph("b")) +
                   "</w:tr><w:tr><w:trPr><w:del w:id=\"1\"/></w:trPr>" +
                   cell("<w:p><w:del><w:r><w:delText>x</w:delText></w:r></w:del></w:p>") +
                   cell("<w:p/>") + "</w:tr><w:tr>" + cell(paragraph("c")) + cell(paragraph("d")) +
                   "</w:tr></w:tbl><w:p/>"
            << "\n[a|b/c|d]\n"
            << "a\tb\nc\td\n"
            << 2;
        // A table is therefore not to be begun on seeing w:tbl alone; the paragraphs around it
        // stay neighbours with no empty line between them.
        QTest::newRow("table without rows shows nothing")
            << paragraph("a") + "<w:tbl>" + grid2 + "</w:tbl>" + paragraph("b") << "a\nb"
            << "a\nb" << 2;
    }
    void tables() {
        QFETCH(QString, body);
        QFETCH(QString, shape);
        QFETCH(QString, lines);
        QFETCH(int, count);
        const WordReader::Parts parts = partsOf(body);
        Read read;
        readInto(read, parts);
        QVERIFY2(read.result.error.isEmpty(), qPrintable(read.result.error));
        QCOMPARE(documentShape(read.document), shape);

        FormattedLines built;
        // The same parts are read two more times, into lines and into a counter. All three sinks
        // get the same calls from the reader, so a case that differs between them points at a
        // sink.
        TextBuilders::buildLines(built, [&](TextSink& sink) { WordReader::read(parts, sink); });
        QCOMPARE(linesText(built), lines);
        QCOMPARE(TextBuilders::countLines([&](TextSink& sink) { WordReader::read(parts, sink); }),
                 count);
    }

    void gridWidthsAreTheTablesColumns() {
        Read read;
        readInto(read, partsOf("<w:tbl><w:tblGrid><w:gridCol w:w=\"1440\"/><w:gridCol "
                               "w:w=\"2880\"/></w:tblGrid><w:tr><w:tc>" +
                               paragraph("a") + "</w:tc><w:tc>" + paragraph("b") +
                               "</w:tc></w:tr></w:tbl><w:p/>"));
        // value(0) gives null when the document has no frame, and the cast gives null for a frame
        // that is no table. Both end at the check below instead of in a crash.
        const auto* table =
            qobject_cast<QTextTable*>(read.document.rootFrame()->childFrames().value(0));
        QVERIFY(table);
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        // Also guards the two index accesses that follow. The widths come from the grid in twips:
        // 1440/15 = 96 and 2880/15 = 192.
        QCOMPARE(widths.size(), 2);
        QCOMPARE(widths[0].rawValue(), 96.0);
        QCOMPARE(widths[1].rawValue(), 192.0);
    }

    // Pictures come from the parts their relationships name, shown at the size the drawing
    // gives; a picture outside the package is never fetched.
    void pictures_data() {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("fetched");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("noted");
        // Drawings give sizes in EMU, 914400 to the inch, so at 96 pixels to the inch this one is
        // 96 by 48.
        const QString drawing =
            "<w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"457200\"/><a:graphic>"
            "<a:graphicData><pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/"
            "2006/picture\"><pic:blipFill><a:blip r:embed=\"rId5\"/></pic:blipFill></pic:pic>"
            "</a:graphicData></a:graphic></wp:inline></w:drawing>";
        const QString anchored =
            "<w:drawing><wp:anchor><wp:extent cx=\"457200\" cy=\"914400\"/><a:graphic>"
            "<a:graphicData><a:blip r:embed=\"rId5\"/></a:graphicData></a:graphic></wp:anchor>"
            "</w:drawing>";
        // VML gives the size in its style text instead: 72pt is one inch, or 96 pixels.
        const QString vml = "<w:pict><v:shape style=\"width:72pt;height:36pt\"><v:imagedata "
                            "r:id=\"rId5\"/></v:shape></w:pict>";
        QTest::newRow("inline drawing") << drawing << "media/image1.png"
                                        << "word/media/image1.png" << QSize(96, 48) << false;
        QTest::newRow("anchored drawing") << anchored << "media/image1.png"
                                          << "word/media/image1.png" << QSize(48, 96) << false;
        // Targets are relative to the folder of the main part, word/, so one step up leads to the
        // package's root.
        QTest::newRow("VML picture") << vml << "../media/image1.png"
                                     << "media/image1.png" << QSize(96, 48) << false;
        // A leading slash counts from the package's root, and the slash itself is not part of the
        // name asked for.
        QTest::newRow("OLE object's picture")
            << "<w:object><v:shape style=\"width:72pt;height:36pt\"><v:imagedata "
               "r:id=\"rId5\"/></v:shape><o:OLEObject "
               "xmlns:o=\"urn:schemas-microsoft-com:office:office\"/></w:object>"
            << "/word/media/image1.png"
            << "word/media/image1.png" << QSize(96, 48) << false;
        // The quote inside the target closes the Target attribute, and the rest adds a TargetMode
        // attribute that the closing quote in pictures() ends. Nothing may be asked for, yet the
        // place keeps its size and a note is made.
        QTest::newRow("external target never fetched")
            << drawing << "file:///etc/passwd\" TargetMode=\"External"
            << "" << QSize(96, 48) << true;
        QTest::newRow("target outside the package never fetched") << drawing << "../../etc/passwd"
                                                                  << "" << QSize(96, 48) << true;
        // This name is valid and is asked for, but the answer is empty. The picture still takes
        // its place at the drawing's size, with a note.
        QTest::newRow("missing part") << drawing << "media/none.png"
                                      << "word/media/none.png" << QSize(96, 48) << true;
    }
    void pictures() {
        QFETCH(QString, run);
        QFETCH(QString, target);
        QFETCH(QString, fetched);
        QFETCH(QSize, size);
        QFETCH(bool, noted);
        WordReader::Parts parts =
            partsOf("<w:p><w:r><w:t>a</w:t>" + run + "<w:t>b</w:t></w:r></w:p>");
        parts.relationships = relationshipsPart(
            "<Relationship Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/relationships/image\" Target=\"" +
            target + "\"/>");
        QStringList asked;
        // The picture has 4 by 2 pixels, unlike the sizes expected, so a size taken from the
        // picture instead of the drawing would be noticed.
        const QByteArray png = imageBytes(QImage(4, 2, QImage::Format_RGB32));
        // Stands in for the package and records the names asked for. It refers to local variables,
        // so they have to live until the reading is done.
        parts.part = [&](const QString& name) {
            asked << name;
            return name.endsWith(u"image1.png") ? png : QByteArray();
        };
        Read read;
        readInto(read, parts);
        QVERIFY2(read.result.error.isEmpty(), qPrintable(read.result.error));
        // Compares the whole list, so a second request for the same part fails as well as a wrong
        // name.
        QCOMPARE(asked, fetched.isEmpty() ? QStringList() : QStringList{fetched});
        QCOMPARE(documentText(read.document), QString::fromUtf16(u"a\uFFFCb"));
        QTextCursor at(&read.document);
        // The text is "a", the picture's U+FFFC and "b". Position 2 is just after the picture, and
        // charFormat() describes the character before the cursor.
        at.setPosition(2);
        const QTextImageFormat image = at.charFormat().toImageFormat();
        QVERIFY(image.isValid());
        QCOMPARE(QSize(qRound(image.width()), qRound(image.height())), size);
        QCOMPARE(read.result.notes.size(), noted ? 1 : 0);
    }

    void partNames_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("partName");
        QTest::newRow("beside the main part") << "media/a.png"
                                              << "word/media/a.png";
        // "." is dropped and ".." takes back one folder, starting from word/: up to the root, then
        // down into word/media.
        QTest::newRow("up and down") << "../word/./media/a.png"
                                     << "word/media/a.png";
        QTest::newRow("from the root") << "/media/a.png"
                                       << "media/a.png";
        // Targets are written as URIs, so %20 has to be decoded to match the name of the part.
        QTest::newRow("escaped") << "media/a%20b.png"
                                 << "word/media/a b.png";
        // The first ".." leaves word/ for the root and the second would leave the package. The
        // answer is an empty name, not a path cut off at the root.
        QTest::newRow("out of the package") << "../../a.png"
                                            << "";
    }
    void partNames() {
        QFETCH(QString, target);
        QFETCH(QString, partName);
        QCOMPARE(WordRelationships::partName(target), partName);
    }

    // A part that is not well-formed fails the reading with a message naming it.
    void brokenParts_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QByteArray>("styles");
        QTest::addColumn<QByteArray>("relationships");
        QTest::addColumn<QString>("named");
        const QByteArray good = documentPart(paragraph("a"));
        QTest::newRow("document") << documentPart("<w:p><w:r><w:t>a</w:r></w:p>") << QByteArray()
                                  << QByteArray() << "word/document.xml";
        // Ten bytes less cut the closing tag of the document element down to "</w", so all the
        // text has been seen before the error shows. Text that was read completely is still not
        // enough.
        QTest::newRow("document cut short")
            << good.left(good.size() - 10) << QByteArray() << QByteArray() << "word/document.xml";
        QTest::newRow("empty document")
            << QByteArray("") << QByteArray() << QByteArray() << "word/document.xml";
        QTest::newRow("undeclared prefix") << QByteArray("<w:document><w:body/></w:document>")
                                           << QByteArray() << QByteArray() << "word/document.xml";
        // Entities a part declares itself are never expanded: a few lines of them would make
        // gigabytes of text.
        const QByteArray declaring =
            "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY a \"aaaaaaaaaa\">"
            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>" +
            documentPart(paragraph("&b;")).split('>').sliced(1).join('>');
        // The first piece up to ">" is the XML declaration that documentPart writes. It is taken
        // off because the document type has to come after the one declaration, and a second one
        // further on would be an error of its own and hide the one tested.
        QTest::newRow("entities declared in the part")
            << declaring << QByteArray() << QByteArray() << "word/document.xml";
        // This entity belongs to HTML; XML itself knows only the five that text_data covers.
        QTest::newRow("entity never declared") << documentPart(paragraph("&nbsp;")) << QByteArray()
                                               << QByteArray() << "word/document.xml";
        QTest::newRow("bare ampersand") << documentPart(paragraph("a & b")) << QByteArray()
                                        << QByteArray() << "word/document.xml";
        QTest::newRow("attribute given twice")
            << documentPart("<w:p w:rsidR=\"1\" w:rsidR=\"2\"/>") << QByteArray() << QByteArray()
            << "word/document.xml";
        QTest::newRow("undeclared prefix of an attribute")
            << documentPart("<w:p x:a=\"1\"/>") << QByteArray() << QByteArray()
            << "word/document.xml";
        // XML 1.0 does not allow U+0001, not even in text.
        QTest::newRow("control character")
            << documentPart(paragraph(QStringLiteral("a") + QChar(1) + u'b')) << QByteArray()
            << QByteArray() << "word/document.xml";
        // The byte is put in after encoding, since a QString could not carry it through toUtf8().
        // 0xC0 occurs nowhere in valid UTF-8.
        QTest::newRow("not UTF-8") << documentPart(QString()).replace("<w:body>", "<w:body>\xC0")
                                   << QByteArray() << QByteArray() << "word/document.xml";
        QTest::newRow("two document elements")
            << documentPart(paragraph("a")) + "<x/>" << QByteArray() << QByteArray()
            << "word/document.xml";
        // The main part is well-formed here and in the next row, so the message has to name the
        // part that failed and not simply the main one.
        QTest::newRow("styles") << good << stylesPart("<w:style>") << QByteArray()
                                << "word/styles.xml";
        QTest::newRow("relationships")
            << good << QByteArray() << relationshipsPart("<Relationship Id=\"a\"")
            << "word/_rels/document.xml.rels";
    }
    void brokenParts() {
        QFETCH(QByteArray, document);
        QFETCH(QByteArray, styles);
        QFETCH(QByteArray, relationships);
        QFETCH(QString, named);
        // Fills the parts directly because partsOf would wrap the document in a sound frame, and
        // several rows need the frame itself broken.
        WordReader::Parts parts;
        parts.document = document;
        parts.styles = styles;
        parts.relationships = relationships;
        Read read;
        readInto(read, parts);
        QVERIFY2(read.result.error.contains(QStringLiteral("«%1»").arg(named)),
                 qPrintable(read.result.error));
    }

    // Hostile nesting and unbalanced structure end in a document, not a crash or a hang.
    void hostileStructure_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        // With 5000 levels a reader that calls itself for each level could use up the stack. The
        // content must still come through.
        QTest::newRow("deep content controls")
            << QString("<w:sdt><w:sdtContent>").repeated(5000) + paragraph("a") +
                   QString("</w:sdtContent></w:sdt>").repeated(5000)
            << "a";
        // Content nested beyond what the reader follows may be dropped, so "a" is missing. Its
        // skipping has to end at the right closing tag, though, or "b" would be lost as well.
        QTest::newRow("deep alternate content")
            << "<w:p>" +
                   QString("<mc:AlternateContent><mc:Choice Requires=\"w14\">").repeated(200) +
                   "<w:r><w:t>a</w:t></w:r>" +
                   QString("</mc:Choice></mc:AlternateContent>").repeated(200) +
                   "<w:r><w:t>b</w:t></w:r></w:p>"
            << "b";
        // Unlike the row above, depth costs no text here: both letters are kept.
        QTest::newRow("deep superscripts")
            << "<w:p><m:oMath>" + QString("<m:sup>").repeated(200) + "<m:r><m:t>a</m:t></m:r>" +
                   QString("</m:sup>").repeated(200) + "<m:r><m:t>b</m:t></m:r></m:oMath></w:p>"
            << "ab";
        // The 500 begins are matched by 500 ends. "x" lies in the innermost instruction and is
        // hidden; "b" shows only if all the levels were counted down again.
        QTest::newRow("many fields never ended")
            << "<w:p><w:r><w:t>a</w:t>" +
                   QString("<w:fldChar w:fldCharType=\"begin\"/>").repeated(500) + "<w:t>x</w:t>" +
                   QString("<w:fldChar w:fldCharType=\"end\"/>").repeated(500) +
                   "<w:t>b</w:t></w:r></w:p>"
            << "ab";
        // An end or a separator with no field open must change nothing; a count that went below
        // zero could hide "a". The cell and row stand outside a table, in the wrong order, and
        // their paragraph is still read.
        QTest::newRow("stray field ends and cells")
            << "<w:p><w:r><w:fldChar w:fldCharType=\"end\"/><w:fldChar "
               "w:fldCharType=\"separate\"/><w:t>a</w:t></w:r></w:p><w:tc><w:tr>" +
                   paragraph("b") + "</w:tr></w:tc>"
            << "ab";
        QTest::newRow("paragraph in a paragraph")
            << "<w:p><w:r><w:t>a</w:t></w:r>" + paragraph("b") + "<w:r><w:t>c</w:t></w:r></w:p>"
            << "abc";
        // Tables inside a cell are flattened, so 300 levels must not make 300 nested frames, and
        // "b" has to land after the outermost one.
        QTest::newRow("deep tables")
            << QString("<w:tbl><w:tr><w:tc>").repeated(300) + paragraph("a") +
                   QString("</w:tc></w:tr></w:tbl>").repeated(300) + paragraph("b")
            << "ab";
    }
    void hostileStructure() {
        QFETCH(QString, body);
        QFETCH(QString, text);
        const WordReader::Parts parts = partsOf(body);
        Read read;
        // Ending at all is half of the test: the reading must return, without an error, before any
        // text is compared.
        readInto(read, parts);
        QVERIFY2(read.result.error.isEmpty(), qPrintable(read.result.error));
        QString shown = documentText(read.document);
        // Only the words: tables add their frames' marks to the raw text.
        shown.remove(u'\n').remove(u'\t').remove(u' ').remove(QChar(0xFDD0)).remove(QChar(0xFDD1));
        QCOMPARE(shown, text);
        FormattedLines built;
        TextBuilders::buildLines(built, [&](TextSink& sink) { WordReader::read(parts, sink); });
        // Built lines end with an empty one when the text ends in a newline, and the counter
        // leaves that one out. For "a\nb\tc\n" there are three lines, the last is empty and the
        // count is 2; for "a" the last index is 0 and the count is 1.
        const int last = built.lineCount() - 1;
        QCOMPARE(TextBuilders::countLines([&](TextSink& sink) { WordReader::read(parts, sink); }),
                 built.lineText(last).isEmpty() ? last : last + 1);
    }
};

// Supplies main() and runs the slots. The class with Q_OBJECT is defined in a source file and not
// in a header, so the code moc generates for it has to be included here, after the class.
QTEST_MAIN(TestWordReader)
#include "tst_wordreader.moc"
