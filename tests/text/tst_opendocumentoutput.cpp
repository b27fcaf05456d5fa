// What an OpenDocument text the program writes keeps of its fonts and paragraphs: in content.xml
// and styles.xml as other programs read them, and when the program reads the file back.
#include "support/FileFixtures.h"
#include "text/DocumentIo.h"
#include "text/office/OfficePackage.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QXmlStreamReader>

using namespace Quorvandel;

namespace {

using Properties = QHash<QString, QString>; // attribute name (without namespace) → value

// The text properties of each text style of a part, and those of the span each text stands in.
struct Written {
    // Keyed by style name alone, whatever the family. A name met again, in the same part or the
    // next one, replaces the earlier entry.
    QHash<QString, Properties> styles;
    QHash<QString, Properties> paragraphStyles;
    QHash<QString, QString> spanStyle;      // text → style name
    // The key holds just the text found inside spans, so an empty line is filed under the empty
    // string.
    QHash<QString, QString> paragraphStyle; // text of a paragraph → style name
    Properties defaultText;                 // the default paragraph style's text properties
    // In reading order and with repeats kept, so the order and number of declarations can be
    // compared too.
    QStringList faces;
};

// Copies the attributes of the element the reader stands on. Local names drop the prefix, so
// fo:font-size is looked up as "font-size".
Properties attributesOf(const QXmlStreamReader& xml) {
    Properties properties;
    for (const QXmlStreamAttribute& a : xml.attributes())
        properties.insert(a.name().toString(), a.value().toString());
    return properties;
}

// Walks one part in a single pass and adds to what is already in written, so content.xml and
// styles.xml can be gathered into the same maps. The locals remember which style, paragraph or
// span the reader is in.
void readPart(const QByteArray& bytes, Written& written) {
    QXmlStreamReader xml(bytes);
    QString style;
    QString family;
    bool inDefault = false;
    QString span;
    QString paragraph;
    QString paragraphText;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == u"style") {
                style = xml.attributes().value(QStringLiteral("style:name")).toString();
                family = xml.attributes().value(QStringLiteral("style:family")).toString();
            } else if (name == u"default-style") {
                inDefault = true;
            } else if (name == u"text-properties") {
                // A default style has no name, and style still holds the name read before it.
                // Without the flag these properties would land under that other style.
                if (inDefault)
                    written.defaultText = attributesOf(xml);
                else
                    written.styles.insert(style, attributesOf(xml));
            } else if (name == u"paragraph-properties" && family == u"paragraph") {
                written.paragraphStyles.insert(style, attributesOf(xml));
            } else if (name == u"font-face") {
                written.faces << xml.attributes().value(QStringLiteral("style:name")).toString();
            } else if (name == u"p") {
                paragraph = xml.attributes().value(QStringLiteral("text:style-name")).toString();
                // Starts the key afresh; otherwise the text of the previous paragraph would run
                // into this one.
                paragraphText.clear();
            } else if (name == u"span") {
                span = xml.attributes().value(QStringLiteral("text:style-name")).toString();
            }
        } else if (xml.isEndElement()) {
            // An element written as an empty tag also reports an end, so the flag is cleared in
            // that case as well.
            if (xml.name() == u"default-style")
                inDefault = false;
            // The text is complete only here, which is why the style name had to be kept from the
            // start tag.
            if (xml.name() == u"p")
                written.paragraphStyle.insert(paragraphText, paragraph);
        } else if (xml.isCharacters() && !span.isEmpty()) {
            // Takes the first run of characters after a span opens. Clearing span afterwards keeps
            // text that follows the span from being filed under its style.
            written.spanStyle.insert(xml.text().toString(), span);
            paragraphText += xml.text();
            span.clear();
        }
    }
    // atEnd() is also true after a parse error, so a broken part ends the loop early and is
    // reported here.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

QTextCharFormat look(const QString& family, qreal points, bool bold, bool italic, bool underline,
                     const QColor& colour) {
    QTextCharFormat f;
    // Stores one string under FontFamilies, where Qt's own setter stores a list. Code reading the
    // property has to cope with both forms.
    f.setProperty(QTextFormat::FontFamilies, family);
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    f.setForeground(colour);
    return f;
}

// The document's default font, what its text shows where it sets none.
QFont defaultFont() {
    // The family and size differ from those passed to look() in fill(), so a value taken from the
    // wrong place shows up in the comparisons.
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(9);
    return font;
}

// A ticket's lines as the editor holds them: a caption, a question with a hanging indent, a
// signature in the document's default font, and an empty line.
void fill(QTextDocument& document) {
    document.setDefaultFont(defaultFont());
    QTextCursor cursor(&document);
    QTextBlockFormat caption;
    caption.setAlignment(Qt::AlignHCenter);
    // A new document already has one block. Formatting it, rather than inserting another, makes
    // the caption block 0.
    cursor.setBlockFormat(caption);
    cursor.insertText(QStringLiteral("БИЛЕТ"), look(QStringLiteral("Times New Roman"), 14, true,
                                                    false, false, QColor(128, 0, 0)));
    // Lengths are pixels at 96 to the inch, so points are three quarters of them: -10 becomes
    // -7.5pt and 8 becomes 6pt.
    QTextBlockFormat question;
    question.setLeftMargin(20); // 15 pt
    question.setTextIndent(-10);
    question.setRightMargin(8);
    cursor.insertBlock(question);
    cursor.insertText(QStringLiteral("Вопрос"),
                      look(QStringLiteral("Arial"), 11, false, true, true, QColor(0, 0, 255)));
    // An explicit empty format is needed, as insertBlock() without one would carry the question's
    // margins on.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("Подпись"), QTextCharFormat());
    cursor.insertBlock();
}

} // namespace

// Both tests save the document made by fill(). One inspects the XML itself, the other loads the
// file again, so an error that writer and loader share still shows in the first.
class TestOpenDocumentOutput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void partsNameTheFonts();
    void fontsAndIndentsReadBack();
};

// Saves the sample, opens the package and follows each text through its span style to the
// properties. A missing text or style yields an empty string, which fails the comparison.
void TestOpenDocumentOutput::partsNameTheFonts() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Билеты.odt"));
    QTextDocument document;
    fill(document);
    DocumentIo::save(path, document);
    const QByteArray bytes = FileFixtures::readBytes(path);
    OfficePackage package(bytes);
    QCOMPARE(package.kind(), OfficePackage::Kind::OpenDocument);
    QVERIFY(package.contains(QStringLiteral("styles.xml")));
    // The quotes are part of the search, so a longer path that merely ends in styles.xml does not
    // match.
    QVERIFY(package.part(QStringLiteral("META-INF/manifest.xml")).contains("\"styles.xml\""));
    Written written;
    readPart(package.part(QStringLiteral("content.xml")), written);
    readPart(package.part(QStringLiteral("styles.xml")), written);

    const Properties caption =
        written.styles.value(written.spanStyle.value(QStringLiteral("БИЛЕТ")));
    QCOMPARE(caption.value(QStringLiteral("font-family")), QStringLiteral("Times New Roman"));
    QCOMPARE(caption.value(QStringLiteral("font-size")), QStringLiteral("14pt"));
    QCOMPARE(caption.value(QStringLiteral("font-weight")), QStringLiteral("bold"));
    QCOMPARE(caption.value(QStringLiteral("color")), QStringLiteral("#800000"));

    const Properties question =
        written.styles.value(written.spanStyle.value(QStringLiteral("Вопрос")));
    QCOMPARE(question.value(QStringLiteral("font-family")), QStringLiteral("Arial"));
    QCOMPARE(question.value(QStringLiteral("font-size")), QStringLiteral("11pt"));
    QCOMPARE(question.value(QStringLiteral("font-style")), QStringLiteral("italic"));
    QCOMPARE(question.value(QStringLiteral("text-underline-style")), QStringLiteral("solid"));
    QCOMPARE(question.value(QStringLiteral("color")), QStringLiteral("#0000ff"));
    // Indents belong to the paragraph's style, not the span's, hence the other pair of maps.
    const Properties indents =
        written.paragraphStyles.value(written.paragraphStyle.value(QStringLiteral("Вопрос")));
    QCOMPARE(indents.value(QStringLiteral("margin-left")), QStringLiteral("15pt"));
    QCOMPARE(indents.value(QStringLiteral("text-indent")), QStringLiteral("-7.5pt"));
    QCOMPARE(indents.value(QStringLiteral("margin-right")), QStringLiteral("6pt"));

    // Text without a face of its own is written in the document's default font, never "Sans".
    const Properties signature =
        written.styles.value(written.spanStyle.value(QStringLiteral("Подпись")));
    QCOMPARE(signature.value(QStringLiteral("font-family")), QStringLiteral("Courier New"));
    QCOMPARE(signature.value(QStringLiteral("font-size")), QStringLiteral("9pt"));
    // as_const keeps the loop from detaching the hash.
    for (const QString& style : std::as_const(written.spanStyle))
        QCOMPARE_NE(written.styles.value(style).value(QStringLiteral("font-family")), u"Sans");
    // The default paragraph style (what an empty line shows) is the document's default font.
    QCOMPARE(written.defaultText.value(QStringLiteral("font-name")), QStringLiteral("Courier New"));
    QCOMPARE(written.defaultText.value(QStringLiteral("font-size")), QStringLiteral("9pt"));
    // The default font comes first, then the faces in order of use. The signature adds no second
    // "Courier New", and both parts together declare each face once.
    QCOMPARE(written.faces, (QStringList{"Courier New", "Times New Roman", "Arial"}));
}

// Lengths go from pixels to points and back, 20 to 15pt to 20, and must return unchanged.
void TestOpenDocumentOutput::fontsAndIndentsReadBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Билеты.odt"));
    QTextDocument document;
    fill(document);
    DocumentIo::save(path, document);
    QTextDocument back;
    DocumentIo::load(path, back);
    QCOMPARE(back.toPlainText(), document.toPlainText());
    // Reads the first fragment of a block, so it suits blocks 0 to 2, which have text. The empty
    // block 3 has no fragment.
    const auto formatAt = [&back](int block) {
        const QTextBlock b = back.findBlockByNumber(block);
        return b.begin().fragment().charFormat();
    };
    // toStringList() turns a lone string into a list of one, so either stored form gives the
    // family.
    const auto family = [](const QTextCharFormat& f) {
        return f.property(QTextFormat::FontFamilies).toStringList().value(0);
    };
    const QTextCharFormat caption = formatAt(0);
    QCOMPARE(family(caption), QStringLiteral("Times New Roman"));
    QCOMPARE(caption.fontPointSize(), 14.0);
    QVERIFY(caption.fontWeight() >= QFont::Bold);
    QCOMPARE(caption.foreground().color(), QColor(128, 0, 0));
    // The mask drops vertical bits that may be stored in the same value.
    QCOMPARE(back.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);

    const QTextCharFormat question = formatAt(1);
    QCOMPARE(family(question), QStringLiteral("Arial"));
    QCOMPARE(question.fontPointSize(), 11.0);
    QVERIFY(question.fontItalic() && question.fontUnderline());
    QVERIFY(question.fontWeight() < QFont::DemiBold);
    QCOMPARE(question.foreground().color(), QColor(0, 0, 255));
    const QTextBlockFormat indents = back.findBlockByNumber(1).blockFormat();
    QCOMPARE(indents.leftMargin(), 20.0);
    QCOMPARE(indents.textIndent(), -10.0);
    QCOMPARE(indents.rightMargin(), 8.0);

    // The source text set no font. After loading, the family and size stand on the characters
    // themselves, because the file names them.
    const QTextCharFormat signature = formatAt(2);
    QCOMPARE(family(signature), QStringLiteral("Courier New"));
    QCOMPARE(signature.fontPointSize(), 9.0);
}

// Supplies main() with the application object that fonts need. The moc include follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestOpenDocumentOutput)
#include "tst_opendocumentoutput.moc"
