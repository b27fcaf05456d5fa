// OpenDocument formula objects read as linear text, as Word's equations are: the MathML
// LibreOffice writes into the object, or its StarMath source where the MathML shows nothing. The
// text stands for the object's replacement picture; other objects keep their picture.
#include "support/DocumentText.h"
#include "support/FileFixtures.h"
#include "support/ZipFixture.h"
#include "text/DocumentIo.h"
#include "text/FormattedLines.h"
#include "text/TextBuilders.h"
#include "text/office/OpenDocumentReader.h"
#include "text/plain/Cp1251.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Quorvandel;

namespace {

// Declares the prefixes used in the hand-written markup, since an undeclared prefix makes the XML
// unreadable. The math prefix serves the formula that stands inline in a flat document. The pieces
// join into one string, so each but the last ends with a space to keep the attributes apart.
const char* const kNamespaces =
    R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
    R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" )"
    R"(xmlns:xlink="http://www.w3.org/1999/xlink" )"
    R"(xmlns:math="http://www.w3.org/1998/Math/MathML" )"
    R"(xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0")";

// Both marks are filled by one arg call, in one pass, so a percent sign inside the body is not
// taken for a mark.
QByteArray content(const QString& body) {
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                          "<office:document-content %1><office:body><office:text>%2"
                          "</office:text></office:body></office:document-content>")
        .arg(QLatin1StringView(kNamespaces), body)
        .toUtf8();
}

// A formula object in a paragraph, as LibreOffice anchors it: as a character, its picture for
// readers without formulas beside it.
QString formulaFrame(const QString& object = QStringLiteral("Object 1")) {
    // The one name ties three things together: the frame, the object's folder and the picture
    // under ObjectReplacements. The reader has to turn the link "./Object 1" into the part name
    // "Object 1/content.xml".
    return QStringLiteral(
               "<draw:frame draw:style-name=\"fr1\" draw:name=\"%1\" "
               "text:anchor-type=\"as-char\" svg:width=\"1.806cm\" svg:height=\"1.06cm\" "
               "draw:z-index=\"0\"><draw:object xlink:href=\"./%1\" xlink:type=\"simple\" "
               "xlink:show=\"embed\" xlink:actuate=\"onLoad\"/><draw:image "
               "xlink:href=\"./ObjectReplacements/%1\" xlink:type=\"simple\" xlink:show=\"embed\" "
               "xlink:actuate=\"onLoad\"/></draw:frame>")
        .arg(object);
}

// The content of a formula object as LibreOffice writes it: the presentation, then the source.
QByteArray formulaPart(const QString& presentation, const QString& source) {
    // The source is escaped because StarMath may hold characters that XML reserves: "abs{x} <= 1"
    // goes in with &lt;. An empty presentation leaves the annotation alone inside semantics, which
    // is how the StarMath tests get the source read. The DOCTYPE names a DTD that is not in the
    // package, and the reader has to manage without it.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE math:math PUBLIC "
               "\"-//OpenOffice.org//DTD Modified W3C MathML 1.01//EN\" \"math.dtd\">\n"
               "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">"
               "<semantics>%1<annotation encoding=\"StarMath 5.0\">%2</annotation></semantics>"
               "</math>")
        .arg(presentation, source.toHtmlEscaped())
        .toUtf8();
}

QString mo(const QString& sign) {
    return QStringLiteral("<mo stretchy=\"false\">%1</mo>").arg(sign);
}

// The fence attribute is MathML's mark for brackets and bars that enclose something, as opposed to
// the operators mo() makes.
QString fence(const QString& sign) {
    return QStringLiteral("<mo fence=\"true\" stretchy=\"true\">%1</mo>").arg(sign);
}

QString mi(const QString& name) {
    return QStringLiteral("<mi>%1</mi>").arg(name);
}

QString mn(const QString& number) {
    return QStringLiteral("<mn>%1</mn>").arg(number);
}

// Elements such as mfrac take a fixed number of children, so a sum has to be wrapped into one row
// before it can be a numerator.
QString mrow(const QString& content) {
    return QStringLiteral("<mrow>%1</mrow>").arg(content);
}

// What one set of parts gives in each way of reading. It is passed by reference to be filled,
// because a QTextDocument can be neither copied nor moved.
struct Read {
    OpenDocumentReader::Result result;
    QTextDocument document;
    FormattedLines lines;
    int count = 0;
};

// Reads the same parts three times, once for each kind of sink. The error and the notes are kept
// from the document's reading alone. The part function is therefore asked for the same names again
// and must give the same answers each time.
void read(const OpenDocumentReader::Parts& parts, Read& out) {
    TextBuilders::buildDocument(
        out.document, [&](TextSink& sink) { out.result = OpenDocumentReader::read(parts, sink); });
    TextBuilders::buildLines(out.lines,
                             [&](TextSink& sink) { OpenDocumentReader::read(parts, sink); });
    out.count =
        TextBuilders::countLines([&](TextSink& sink) { OpenDocumentReader::read(parts, sink); });
}

// A paragraph with one formula object whose content part holds `part`.
void readFormula(const QByteArray& part, Read& out) {
    // Any name but the formula's own part gets empty bytes, the replacement picture included. If
    // the reader fell back to the picture, the text would show U+FFFC and not the formula.
    OpenDocumentReader::Parts parts;
    parts.content =
        content(QStringLiteral("<text:p>") + formulaFrame() + QStringLiteral("</text:p>"));
    parts.part = [part](const QString& name) {
        return name == u"Object 1/content.xml" ? part : QByteArray();
    };
    read(parts, out);
}

} // namespace

// The expected texts share one notation. Brackets appear around an operand of several terms,
// limits follow _ and ^, matrix cells are parted by spaces and rows by semicolons. Plain indices
// and exponents have no sign of their own: they are lowered or raised text, so x squared compares
// as "x2".
class TestOpenDocumentFormulas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // LibreOffice's MathML of each structure, as linear text.
    void mathMl_data() {
        QTest::addColumn<QString>("presentation");
        QTest::addColumn<QString>("text");

        QTest::newRow("fraction") << QStringLiteral("<mfrac>") + mi("a") + mi("b") +
                                         QStringLiteral("</mfrac>")
                                  << "a/b";
        // The source has no brackets. The reader must add them, since a+b/c would be another
        // formula.
        QTest::newRow("fraction of a sum")
            << QStringLiteral("<mfrac>") + mrow(mi("a") + mo("+") + mi("b")) + mi("c") +
                   QStringLiteral("</mfrac>")
            << "(a+b)/c";
        QTest::newRow("brackets")
            << mrow(mi("f") + mrow(fence("(") + mrow(mi("x") + mo("+") + mn("1")) + fence(")")))
            << "f(x+1)";
        // Here the numerator brings its own brackets, and they must not be doubled into ((a+b))/2.
        QTest::newRow("bracket over a number")
            << QStringLiteral("<mfrac>") +
                   mrow(fence("(") + mrow(mi("a") + mo("+") + mi("b")) + fence(")")) + mn("2") +
                   QStringLiteral("</mfrac>")
            << "(a+b)/2";
        QTest::newRow("modulus") << mrow(mrow(fence("|") + mi("x") + fence("|")) + mo("≤") +
                                         mn("1"))
                                 << QString::fromUtf16(u"|x|≤1");
        // In mroot the radicand comes first and the degree second. Degree 3 has a sign of its own,
        // ∛; a degree without one goes inside the brackets before an ampersand, so the root of z
        // with degree n is √(n&z).
        QTest::newRow("roots") << mrow(QStringLiteral("<msqrt>") + mi("x") +
                                       QStringLiteral("</msqrt>") + mo("+") +
                                       QStringLiteral("<mroot>") + mi("y") + mn("3") +
                                       QStringLiteral("</mroot>") + mo("+") +
                                       QStringLiteral("<mroot>") + mi("z") + mi("n") +
                                       QStringLiteral("</mroot>"))
                               << QString::fromUtf16(u"√x+∛y+√(n&z)");
        // The children of munderover are the sign, the lower limit and the upper limit. The lower
        // one, i=1, has several terms and gets brackets, while n needs none. A space parts the
        // limits from what is summed.
        QTest::newRow("sum with limits")
            << mrow(QStringLiteral("<munderover>") + mo("∑") + mrow(mi("i") + mo("=") + mn("1")) +
                    mi("n") + QStringLiteral("</munderover>") + mi("i"))
            << QString::fromUtf16(u"∑_(i=1)^n i");
        // A space goes before dx, or the integrand and the differential would run together as
        // "xdx".
        QTest::newRow("integral and its differential")
            << mrow(mrow(QStringLiteral("<munderover>") + mo("∫") + mn("0") + mn("1") +
                         QStringLiteral("</munderover>") + mi("x")) +
                    QStringLiteral("<mi mathvariant=\"italic\">dx</mi>"))
            << QString::fromUtf16(u"∫_0^1 x dx");
        QTest::newRow("exponent") << QStringLiteral("<msup>") + mi("x") + mn("2") +
                                         QStringLiteral("</msup>")
                                  << "x2";
        // The accents become combining characters, which follow the letter they mark. An overline
        // over two letters is therefore written twice, once after each.
        QTest::newRow("vector and overline")
            << mrow(QStringLiteral("<mover accent=\"true\">") + mi("a") + mo("→") +
                    QStringLiteral("</mover>") + mo("+") +
                    QStringLiteral("<mover accent=\"true\">") + mrow(mi("A") + mi("B")) + mo("¯") +
                    QStringLiteral("</mover>"))
            << QString::fromUtf16(u"a\u20D7+A\u0305B\u0305");
        // The name of a function keeps a space before its argument, and "sin x" counts as more
        // than one term, so it gets brackets as a numerator.
        QTest::newRow("function and limit")
            << mrow(QStringLiteral("<munder>") + mi("lim") + mrow(mi("x") + mo("→") + mn("0")) +
                    QStringLiteral("</munder>") +
                    mrow(QStringLiteral("<mfrac>") + mrow(mi("sin") + mi("x")) + mi("x") +
                         QStringLiteral("</mfrac>")))
            << QString::fromUtf16(u"lim_(x→0) (sin x)/x");
        // An mi of several letters may be a function name or a product. The italic variant marks a
        // product, which joins the number without a space, unlike "sin" above.
        QTest::newRow("italic word is a product")
            << mrow(mn("2") + QStringLiteral("<mi mathvariant=\"italic\">ab</mi>")) << "2ab";
        // Each mark occurs twice in the template, which gives the unit matrix from a one and a
        // zero.
        QTest::newRow("matrix")
            << mrow(fence("(") +
                    QStringLiteral("<mtable><mtr><mtd>%1</mtd><mtd>%2</mtd></mtr><mtr><mtd>%2"
                                   "</mtd><mtd>%1</mtd></mtr></mtable>")
                        .arg(mn("1"), mn("0")) +
                    fence(")"))
            << "(1 0; 0 1)";
        // The element names no separators, so MathML's default applies, a comma between the
        // children.
        QTest::newRow("fenced list") << QStringLiteral("<mfenced open=\"[\" close=\"]\">") +
                                            mi("a") + mi("b") + QStringLiteral("</mfenced>")
                                     << "[a,b]";
        // U+2061 is the invisible sign for applying a function. It must leave neither a character
        // nor a space in the text.
        QTest::newRow("function applied, invisibly")
            << mrow(mi("f") + mo(QStringLiteral("&#x2061;")) +
                    mrow(fence("(") + mi("x") + fence(")")))
            << "f(x)";
        // A phantom takes up room without being shown, so its x must be missing from the text; the
        // mspace leaves one space.
        QTest::newRow("phantom and space")
            << mrow(mi("a") + QStringLiteral("<mspace width=\"2em\"/>") +
                    QStringLiteral("<mphantom>") + mi("x") + QStringLiteral("</mphantom>") +
                    mi("b"))
            << "a b";
    }
    void mathMl() {
        QFETCH(QString, presentation);
        QFETCH(QString, text);
        Read got;
        // The source is a word that no expected text contains, so a reader that preferred the
        // annotation to the MathML would fail every row.
        readFormula(formulaPart(presentation, QStringLiteral("ignored")), got);
        QVERIFY2(got.result.error.isEmpty(), qPrintable(got.result.error));
        QCOMPARE(documentText(got.document), text);
        QCOMPARE(got.lines.lineText(0), text);
        QCOMPARE(got.count, 1);
        // A note would mean that the reader had tried the replacement picture, which readFormula
        // does not supply.
        QVERIFY(got.result.notes.isEmpty());
    }

    // Where the MathML shows nothing, the StarMath source is read.
    void starMath_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        // Braces group and are not shown. The brackets in the result come from the numerator
        // having two terms, as in the MathML rows.
        QTest::newRow("fraction") << "{a+b} over c"
                                  << "(a+b)/c";
        // Over binds tighter than plus, so without braces b alone is the numerator.
        QTest::newRow("precedence of over") << "a + b over c"
                                            << "a+b/c";
        QTest::newRow("sum") << "sum from{i=1} to n i^2" << QString::fromUtf16(u"∑_(i=1)^n i2");
        QTest::newRow("integral") << "int from 0 to 1 x dx" << QString::fromUtf16(u"∫_0^1 x dx");
        // In nroot the degree comes first and the radicand second, the reverse of MathML's mroot.
        QTest::newRow("roots") << "sqrt{x+1} + nroot{3}{x}" << QString::fromUtf16(u"√(x+1)+∛x");
        QTest::newRow("modulus") << "abs{x} <= 1" << QString::fromUtf16(u"|x|≤1");
        // The outer braces make the whole fraction the operand of the limit. In the next row they
        // are missing, so the limit with its operand {sin x} becomes the numerator, and the
        // brackets move in front of lim.
        QTest::newRow("limit") << "lim from{x toward 0} {{sin x} over x}"
                               << QString::fromUtf16(u"lim_(x→0) (sin x)/x");
        QTest::newRow("operator before over")
            << "lim from{x toward 0} {sin x} over x" << QString::fromUtf16(u"(lim_(x→0) sin x)/x");
        // A single # parts the cells of a row and ## parts the rows, so the longer sign has to be
        // recognised before the shorter one.
        QTest::newRow("matrix") << "left( matrix{1 # 0 ## 0 # 1} right)"
                                << "(1 0; 0 1)";
        // The case of the name decides the case of the letter: %alpha gives α and %PI gives the
        // capital Π.
        QTest::newRow("greek letters") << "%alpha + %beta = %PI" << QString::fromUtf16(u"α+β=Π");
        // Some format commands take a value. The words "red" and "12" must be consumed with their
        // commands, or they would appear in the formula.
        QTest::newRow("formats passed over")
            << "color red bold size 12 x^2 cdot y" << QString::fromUtf16(u"x2⋅y");
        QTest::newRow("brackets and text")
            << "f(x) = \"если\" x >= 0" << QString::fromUtf16(u"f(x)=если x≥0");
        // The exponent belongs to the function's name and comes before the argument. It is raised
        // text, so sin² α compares as "sin2 α".
        QTest::newRow("function with exponent")
            << "sin^2 %alpha + cos^2 %alpha = 1" << QString::fromUtf16(u"sin2 α+cos2 α=1");
        QTest::newRow("lines") << "x = 1 newline y = 2"
                               << "x=1; y=2";
        // Signs without a partner must not stop the parser or swallow what follows. The stray
        // closing signs and the # stay as characters, and the brace opened at the end, with
        // nothing in it, disappears.
        QTest::newRow("unbalanced") << "a } ) # b {"
                                    << "a})#b";
    }
    void starMath() {
        QFETCH(QString, source);
        QFETCH(QString, text);
        Read got;
        // The empty presentation leaves nothing to show from MathML, so the text can come from the
        // annotation alone.
        readFormula(formulaPart(QString(), source), got);
        QCOMPARE(documentText(got.document), text);
    }

    // The formula's text is the object's: it stands for the replacement picture, which is not
    // asked for; indices are lowered text in the paragraph's own format.
    void formulaStandsForItsPicture() {
        OpenDocumentReader::Parts parts;
        parts.content =
            content(QStringLiteral("<text:p>Вычислите ") + formulaFrame() + QStringLiteral(" и ") +
                    formulaFrame(QStringLiteral("Object 2")) + QStringLiteral(".</text:p>"));
        QStringList asked;
        // Records each name asked for during all three readings, so names may repeat and the
        // checks below look at presence, not at counts. The branches all return QByteArray because
        // a lambda without a declared return type must deduce the same one everywhere.
        parts.part = [&](const QString& name) {
            asked << name;
            if (name == u"Object 1/content.xml")
                return formulaPart(QStringLiteral("<msub>") + mi("x") + mn("1") +
                                       QStringLiteral("</msub>"),
                                   QStringLiteral("x_1"));
            // A readable part that holds a chart and no formula, which sends the reader on to the
            // object's replacement picture.
            if (name == u"Object 2/content.xml")
                return QByteArray("<office:document-content xmlns:office=\"urn:oasis:names:tc:"
                                  "opendocument:xmlns:office:1.0\"><office:body><office:chart/>"
                                  "</office:body></office:document-content>");
            return QByteArray();
        };
        Read got;
        read(parts, got);
        QVERIFY2(got.result.error.isEmpty(), qPrintable(got.result.error));
        // The chart keeps its picture (missing here, so a grey box with a note).
        QCOMPARE(documentText(got.document), QString::fromUtf16(u"Вычислите x1 и \uFFFC."));
        QVERIFY(!asked.contains(QStringLiteral("ObjectReplacements/Object 1")));
        QVERIFY(asked.contains(QStringLiteral("ObjectReplacements/Object 2")));
        // The single note is for the chart's missing picture; the formula adds none.
        QCOMPARE(got.result.notes.size(), 1);
        // The cursor reports the format of the character before it, hence the added one. In
        // "Вычислите x1" the x has index 10 and the digit 11, so the cursor goes to 12 for the
        // digit and to 11 for the x.
        QTextCursor at(&got.document);
        at.setPosition(int(documentText(got.document).indexOf(u'1')) + 1);
        QCOMPARE(at.charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
        at.setPosition(int(documentText(got.document).indexOf(u'x')) + 1);
        QCOMPARE(at.charFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
    }

    // A formula object that does not read keeps its picture; a flat document holds the formula
    // inside the object itself.
    void formulaObjectsOfOtherShapes_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QString>("text");
        const QString linked = QStringLiteral("<draw:object xlink:href=\"./Object 1\"/>");
        // The formula's XML breaks off in the middle. That costs the formula its text but is no
        // error of the document, as the test checks for all rows.
        QTest::newRow("broken content")
            << linked << QByteArray("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x")
            << QString::fromUtf16(u"\uFFFC");
        QTest::newRow("no content part") << linked << QByteArray() << QString::fromUtf16(u"\uFFFC");
        // Well-formed XML with nothing to show counts as unread too, or the formula would vanish
        // without a trace.
        QTest::newRow("empty formula")
            << linked << QByteArray("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"/>")
            << QString::fromUtf16(u"\uFFFC");
        QTest::newRow("prefixed, as older versions wrote it")
            << linked
            << QByteArray("<math:math xmlns:math=\"http://www.w3.org/1998/Math/MathML\">"
                          "<math:semantics><math:mrow><math:mi>a</math:mi><math:mo>=</math:mo>"
                          "<math:mn>1</math:mn></math:mrow><math:annotation math:encoding="
                          "\"StarMath 5.0\">a=1</math:annotation></math:semantics></math:math>")
            << "a=1";
        // The part is empty here, so "1/2" can come only from the markup inside the object. Its
        // math prefix is declared at the root of the content.
        QTest::newRow("inline in a flat document")
            << QStringLiteral("<draw:object><math:math><math:semantics><math:mfrac><math:mn>1"
                              "</math:mn><math:mn>2</math:mn></math:mfrac></math:semantics>"
                              "</math:math></draw:object>")
            << QByteArray() << "1/2";
        QTest::newRow("link out of the package")
            << QStringLiteral("<draw:object xlink:href=\"../Object 1\"/>") << QByteArray("x")
            << QString::fromUtf16(u"\uFFFC");
    }
    void formulaObjectsOfOtherShapes() {
        QFETCH(QString, object);
        QFETCH(QByteArray, part);
        QFETCH(QString, text);
        OpenDocumentReader::Parts parts;
        // The frame has a picture beside the object in every row, but its bytes are never
        // supplied. U+FFFC in the expected text is thus the place kept for that picture.
        parts.content = content(QStringLiteral("<text:p><draw:frame svg:width=\"1cm\" "
                                               "svg:height=\"1cm\">") +
                                object +
                                QStringLiteral("<draw:image xlink:href=\"./ObjectReplacements/"
                                               "Object 1\"/></draw:frame></text:p>"));
        parts.part = [part](const QString& name) {
            return name == u"Object 1/content.xml" ? part : QByteArray();
        };
        Read got;
        read(parts, got);
        QVERIFY2(got.result.error.isEmpty(), qPrintable(got.result.error));
        QCOMPARE(documentText(got.document), text);
    }

    // Hostile nesting in a formula ends in bounded text, not a crash or a hang.
    void hostileFormulas() {
        // 5,000 fractions, each the numerator of the next. Brackets and "/2" add at most four
        // characters a level, about 20,000 in all, so the limit below leaves room for text that
        // grows evenly with depth, but not for inner text repeated at each level.
        const QString deep = QStringLiteral("<mfrac><mrow>").repeated(5000) + mi("a") +
                             QStringLiteral("</mrow><mn>2</mn></mfrac>").repeated(5000);
        // 500 sums in a row, where each may take all that follows as its operand. This nests the
        // reading without any nesting in the XML.
        const QString operators = mrow((QStringLiteral("<munderover>") + mo("∑") + mi("i") +
                                        mi("n") + QStringLiteral("</munderover>"))
                                           .repeated(500) +
                                       mi("b"));
        for (const QString& presentation : {deep, operators}) {
            Read got;
            readFormula(formulaPart(presentation, QString()), got);
            QVERIFY2(got.result.error.isEmpty(), qPrintable(got.result.error));
            QVERIFY(documentText(got.document).size() < 20000);
        }
        // The same strain on the StarMath parser. Neither braces nor "sqrt" contain an x, so
        // finding one shows that the innermost operand survived 3,000 levels.
        const QString source = QStringLiteral("{ sqrt ").repeated(3000) + QStringLiteral("x") +
                               QStringLiteral(" }").repeated(3000);
        Read got;
        readFormula(formulaPart(QString(), source), got);
        QVERIFY(documentText(got.document).contains(u'x'));
    }

    // The editor, the question count, the run and the converted text read the same formula.
    void documentsReadTheFormula() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("вопросы.odt"));
        // The replacement picture is there but holds no readable image. The empty notes checked
        // below therefore show that the formula was used and the picture left alone.
        FileFixtures::writeBytes(
            path, openDocument(
                      QStringLiteral("<text:p>1. Упростите ") + formulaFrame() +
                          QStringLiteral("</text:p><text:p>2. Второй вопрос</text:p>"),
                      {},
                      {{QStringLiteral("Object 1/content.xml"),
                        formulaPart(QStringLiteral("<mfrac>") + mrow(mi("a") + mo("+") + mi("b")) +
                                        mi("c") + QStringLiteral("</mfrac>"),
                                    QStringLiteral("{a+b} over c"))},
                       {QStringLiteral("ObjectReplacements/Object 1"), QByteArray("SVM")}}));
        QTextDocument document;
        QStringList notes;
        DocumentIo::load(path, document, &notes);
        QVERIFY(notes.isEmpty());
        const QString first = QString::fromUtf16(u"1. Упростите (a+b)/c");
        QCOMPARE(documentText(document), first + QStringLiteral("\n2. Второй вопрос"));
        FormattedLines lines;
        DocumentIo::load(path, lines);
        // The formula does not break its paragraph: it stays in the first line, and the two
        // questions still count as two lines.
        QCOMPARE(lines.lineText(0), first);
        QCOMPARE(DocumentIo::lineCount(path), 2);
        const QString converted = dir.filePath(QStringLiteral("вопросы.txt"));
        // The .txt extension makes this a plain text file. No formula object can live there, so
        // what is kept is the linear text the document holds in its place.
        DocumentIo::save(converted, document);
        // Windows-1251 has every character of this formula.
        QVERIFY(Cp1251::decode(FileFixtures::readBytes(converted)).contains(first));
    }
};

QTEST_MAIN(TestOpenDocumentFormulas)
#include "tst_opendocumentformulas.moc"
