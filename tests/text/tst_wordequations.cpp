// Word's equations read as linear text that keeps their meaning: fractions, brackets, roots,
// sums and integrals with their limits, functions and limits, accents, matrices, the equations of
// a displayed group, and the pictures Word keeps in their place for its older versions.
#include "support/DocumentText.h"
#include "support/FileFixtures.h"
#include "support/ZipFixture.h"
#include "text/DocumentIo.h"
#include "text/FormattedLines.h"
#include "text/TextBuilders.h"
#include "text/office/WordReader.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Quorvandel;

namespace {

// Checks how WordReader turns equation markup into linear text. The small helpers return XML
// strings that nest: runs go into arguments, arguments into structures, those into an equation, a
// paragraph and a body. partsOf wraps the body in a root that declares these prefixes, and read
// sends it through the document, line and count builders, whose results the tests compare. Raised
// and lowered text leaves no mark in the linear text, so formats() checks character formats
// separately. The last test goes through a .docx file and DocumentIo instead.
const char* const kNamespaces =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:v="urn:schemas-microsoft-com:vml")"
    R"( xmlns:o="urn:schemas-microsoft-com:office:office")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
    R"( xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math")";

// The character format Word gives the text of an equation, and that of its signs.
const QString kMathFont =
    QStringLiteral("<w:rPr><w:rFonts w:ascii=\"Cambria Math\" w:hAnsi=\"Cambria Math\"/></w:rPr>");
// arg and structure put this into what they build, so formatting elements stand beside the text in
// nearly every case and must add no characters to the result.
const QString kControl = QStringLiteral(
    "<m:ctrlPr><w:rPr><w:rFonts w:ascii=\"Cambria Math\" w:hAnsi=\"Cambria Math\"/><w:i/>"
    "</w:rPr></m:ctrlPr>");

// A run of an equation, as Word writes it.
QString r(const QString& text) {
    // The text goes in unescaped, so it must already be valid XML content. The m:t has no
    // xml:space attribute, so blanks at its ends are not kept; a case that needs them writes its
    // own run.
    return QStringLiteral("<m:r>") + kMathFont + QStringLiteral("<m:t>") + text +
           QStringLiteral("</m:t></m:r>");
}

// An upright run (function names, "lim").
QString upright(const QString& text) {
    // m:sty with the value p is what marks the run as upright; the font is the same as in an
    // ordinary run.
    return QStringLiteral("<m:r><m:rPr><m:sty m:val=\"p\"/></m:rPr>") + kMathFont +
           QStringLiteral("<m:t>") + text + QStringLiteral("</m:t></m:r>");
}

// A part of a structure (m:e, m:num, m:sub ...), ending with its control properties as Word's.
QString arg(const char* name, const QString& content) {
    // Empty content still gives an element, holding just the control properties, as in the hidden
    // degree of a square root. The three-argument form substitutes in one pass, so a percent sign
    // in the content is not taken for a placeholder.
    return QStringLiteral("<m:%1>%2%3</m:%1>").arg(QLatin1StringView(name), content, kControl);
}

// A structure with its properties (given without their control properties) and parts.
QString structure(const char* name, const QString& properties, const QString& parts) {
    // The property element is named after the structure and comes before the parts: "rad" gives
    // m:rad holding m:radPr, then the parts. It is written even when no properties are given,
    // since it carries the control properties.
    return QStringLiteral("<m:%1><m:%1Pr>%2%3</m:%1Pr>%4</m:%1>")
        .arg(QLatin1StringView(name), properties, kControl, parts);
}

// With no properties this is the ordinary stacked fraction; val("type", "lin"), "skw" or "noBar"
// selects another kind.
QString fraction(const QString& numerator, const QString& denominator,
                 const QString& properties = {}) {
    return structure("f", properties, arg("num", numerator) + arg("den", denominator));
}

// The items are one or more m:e arguments. Properties left out fall back to round brackets, with a
// vertical bar between items.
QString delimiter(const QString& properties, const QString& items) {
    return structure("d", properties, items);
}

// An empty value is not the same as leaving the element out: endChr with "" means no closing
// bracket, while a missing endChr means the default one.
QString val(const char* element, const QString& value) {
    return QStringLiteral("<m:%1 m:val=\"%2\"/>").arg(QLatin1StringView(element), value);
}

// Gives an inline equation; it has to stand inside a paragraph, or in m:oMathPara for a displayed
// one.
QString equation(const QString& content) {
    return QStringLiteral("<m:oMath>") + content + QStringLiteral("</m:oMath>");
}

// Takes markup, not words: plain text must come wrapped in a w:r run.
QString paragraph(const QString& content) {
    return QStringLiteral("<w:p>") + content + QStringLiteral("</w:p>");
}

// The root element declares the prefixes once, so the fragments made by the helpers can use them
// freely. The body is encoded as UTF-8 to match the XML declaration.
WordReader::Parts partsOf(const QString& body) {
    WordReader::Parts parts;
    parts.document = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document") +
                     kNamespaces + "><w:body>" + body.toUtf8() + "</w:body></w:document>";
    // Nothing but the main document is filled in, so a relationship id used in a body, such as
    // rId4 of the pictures below, has no relationship behind it.
    return parts;
}

// Holds what the three builders made of one body. QTextDocument cannot be copied, so read fills an
// object owned by the caller instead of returning one. Each case uses a fresh object.
struct Read {
    WordReader::Result result;
    QTextDocument document;
    FormattedLines lines;
    int count = 0;
};

// The same parts are read three times because each builder drives its own sink. The result, and
// with it the error text, is kept from the first reading alone, so a test should check the error
// before it trusts the text.
void read(const QString& body, Read& out) {
    const WordReader::Parts parts = partsOf(body);
    TextBuilders::buildDocument(
        out.document, [&](TextSink& sink) { out.result = WordReader::read(parts, sink); });
    TextBuilders::buildLines(out.lines, [&](TextSink& sink) { WordReader::read(parts, sink); });
    out.count = TextBuilders::countLines([&](TextSink& sink) { WordReader::read(parts, sink); });
}

// The format of the character at a position, in short: "sup", "sub" or "" for the line, then
// the face.
QString formatAt(const QTextDocument& document, int position) {
    // QTextCursor takes a non-const document; the cast is harmless here because the cursor is used
    // for reading and nothing is edited.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // A cursor reports the format of the character before it, so it goes one past the wanted
    // character: for position 0 it stands at 1. The position must therefore be that of an existing
    // character.
    cursor.setPosition(position + 1);
    const QTextCharFormat f = cursor.charFormat();
    QString shift;
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        shift = QStringLiteral("sup");
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        shift = QStringLiteral("sub");
    // A format without font families gives an empty list, and the result then ends after the
    // blank. The blank is always there, so text on the line in Cambria Math reads " Cambria Math",
    // with a leading space.
    const QStringList families = f.fontFamilies().toStringList();
    return shift + u' ' + (families.isEmpty() ? QString() : families.first());
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row, so
// the two names must change together. Slots without such a partner run once.
class TestWordEquations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each structure of Word's equations as linear text; the document, the lines of a run and
    // the count agree on it.
    void linearText_data() {
        // The column names and types must match the QFETCH calls in linearText, which look them up
        // at run time.
        QTest::addColumn<QString>("math");
        QTest::addColumn<QString>("text");

        // The sum sign has to be named, since an n-ary structure without m:chr is an integral.
        const QString nary = QStringLiteral("<m:chr m:val=\"∑\"/><m:limLoc m:val=\"undOvr\"/>");
        // No m:chr on purpose: the rows using this also check that the integral sign is the
        // default.
        const QString integral = QStringLiteral("<m:limLoc m:val=\"subSup\"/>");
        // The same sign opens and closes, so both ends must be set; either one left out would
        // become a round bracket.
        const QString modulus = val("begChr", "|") + val("endChr", "|");

        // Single terms stay bare on both sides of the slash; the rows after it show when brackets
        // are added.
        QTest::newRow("fraction") << fraction(r("a"), r("b")) << "a/b";
        // Without the brackets the line would read a+b/c, where b alone is divided.
        QTest::newRow("fraction of a sum") << fraction(r("a+b"), r("c")) << "(a+b)/c";
        // The minus here is U+2212, not the ASCII hyphen, and it has to count as an operator for
        // the brackets to appear.
        QTest::newRow("sum in the denominator")
            << fraction(r("1"), r("x−1")) << QString::fromUtf16(u"1/(x−1)");
        // The inner fraction is bracketed so that the line still shows which of the two bars was
        // the main one.
        QTest::newRow("fraction over a number")
            << fraction(fraction(r("a"), r("b")), r("c")) << "(a/b)/c";
        // The exponent is raised by its character format, so the plain text is x2. It counts as
        // one term and needs no brackets before the slash.
        QTest::newRow("term with exponent over a number")
            << fraction(structure("sSup", {}, arg("e", r("x")) + arg("sup", r("2"))), r("2"))
            << "x2/2";
        // The type changes how Word draws the fraction, not its value, so both kinds read with the
        // same slash as a stacked one.
        QTest::newRow("linear and skewed fractions")
            << fraction(r("a"), r("b"), val("type", "lin")) + r("+") +
                   fraction(r("c"), r("d"), val("type", "skw"))
            << "a/b+c/d";
        // The blank carries meaning: without it the line would read 21/3, which is 7, instead of
        // two and a third.
        QTest::newRow("mixed number") << r("2") + fraction(r("1"), r("3")) << "2 1/3";
        // Written together as 1/2x, the letter could be taken into the denominator.
        QTest::newRow("fraction times a letter") << fraction(r("1"), r("2")) + r("x") << "1/2 x";
        // A fraction without a bar is not a division, so the broken bar U+00A6 takes the place of
        // the slash. The brackets come from the delimiter around it.
        QTest::newRow("binomial coefficient")
            << delimiter({}, arg("e", fraction(r("n"), r("k"), val("type", "noBar"))))
            << QString::fromUtf16(u"(n¦k)");
        // An opening bracket follows the letter before it without a blank, so a function call
        // keeps its usual form.
        QTest::newRow("brackets") << r("f") + delimiter({}, arg("e", r("x+1"))) << "f(x+1)";
        QTest::newRow("modulus") << delimiter(modulus, arg("e", r("x"))) + r("≤1")
                                 << QString::fromUtf16(u"|x|≤1");
        // Each m:e is one item and the separator goes between them, with no blank added. The
        // unlike ends show that opening and closing signs are taken separately.
        QTest::newRow("interval with a separator")
            << delimiter(val("begChr", "[") + val("sepChr", ",") + val("endChr", ")"),
                         arg("e", r("0")) + arg("e", r("1")))
            << "[0,1)";
        // No sepChr is given, so the default vertical bar divides the items.
        QTest::newRow("Word's own separator")
            << delimiter({}, arg("e", r("a")) + arg("e", r("b"))) << "(a|b)";
        // The numerator already has brackets of its own; a second pair, ((a+b))/2, must not be
        // added.
        QTest::newRow("bracket in brackets over a number")
            << fraction(delimiter({}, arg("e", r("a+b"))), r("2")) << "(a+b)/2";
        // The empty endChr leaves the brace open, and the rows of the equation array are joined by
        // "; " so that the whole system stays on one line.
        QTest::newRow("system of equations")
            << delimiter(
                   val("begChr", "{") + val("endChr", ""),
                   arg("e", structure("eqArr", {}, arg("e", r("x+y=1")) + arg("e", r("x−y=2")))))
            << QString::fromUtf16(u"{x+y=1; x−y=2");
        // The degree element is present but empty and hidden, which must give the plain root sign
        // and no degree.
        QTest::newRow("square root")
            << structure("rad", val("degHide", "1"), arg("deg", {}) + arg("e", r("x")))
            << QString::fromUtf16(u"√x");
        // The value "on" must hide the degree just as "1" does in the row above.
        QTest::newRow("root of a sum")
            << structure("rad", val("degHide", "on"), arg("deg", {}) + arg("e", r("x+1")))
            << QString::fromUtf16(u"√(x+1)");
        // A product needs brackets too: √2x could be read as the root of 2, times x.
        QTest::newRow("root of a product")
            << structure("rad", val("degHide", "1"), arg("deg", {}) + arg("e", r("2x")))
            << QString::fromUtf16(u"√(2x)");
        // A degree of 3 has its own sign, so the degree is not written out.
        QTest::newRow("cube root") << structure("rad", {}, arg("deg", r("3")) + arg("e", r("8")))
                                   << QString::fromUtf16(u"∛8");
        // Other degrees go inside the brackets before an ampersand: degree n and content x give
        // √(n&x).
        QTest::newRow("root of another degree")
            << structure("rad", {}, arg("deg", r("n")) + arg("e", r("x")))
            << QString::fromUtf16(u"√(n&x)");
        // Limits follow the sign after _ and ^. The lower one, i=1, has an operator and is
        // bracketed, the single n is not, and a blank keeps the summand apart from the upper
        // limit.
        QTest::newRow("sum with limits")
            << structure("nary", nary, arg("sub", r("i=1")) + arg("sup", r("n")) + arg("e", r("i")))
            << QString::fromUtf16(u"∑_(i=1)^n i");
        // Without brackets the +1 would seem to be added after the sum instead of within each
        // term.
        QTest::newRow("sum of a sum")
            << structure("nary", nary,
                         arg("sub", r("i=1")) + arg("sup", r("n")) + arg("e", r("i+1")))
            << QString::fromUtf16(u"∑_(i=1)^n (i+1)");
        // Hidden limits leave out _ and ^ altogether, though their empty elements are present; the
        // blank before the summand stays.
        QTest::newRow("sum without limits")
            << structure("nary", nary + val("subHide", "1") + val("supHide", "1"),
                         arg("sub", {}) + arg("sup", {}) + arg("e", r("a")))
            << QString::fromUtf16(u"∑ a");
        // The differential is set apart by a blank, so x and dx do not run together as xdx.
        QTest::newRow("integral, the default operator")
            << structure("nary", integral,
                         arg("sub", r("0")) + arg("sup", r("1")) + arg("e", r("x") + r("dx")))
            << QString::fromUtf16(u"∫_0^1 x dx");
        // The differential must be found by its letters, since no run boundary separates it from
        // the integrand here.
        QTest::newRow("integral written in one run")
            << structure("nary", integral,
                         arg("sub", r("0")) + arg("sup", r("1")) + arg("e", r("xdx")))
            << QString::fromUtf16(u"∫_0^1 x dx");
        // Here the differential is split over two runs, an upright d and an x. The brackets
        // enclose the sum sinx+1 and leave dx outside them.
        QTest::newRow("integral of a sum")
            << structure("nary", integral,
                         arg("sub", r("0")) + arg("sup", r("π")) +
                             arg("e", r("sinx+1") + upright("d") + r("x")))
            << QString::fromUtf16(u"∫_0^π (sinx+1) dx");
        // What follows the integral joins directly after dx, and f(x) gets no extra brackets
        // because it is one term.
        QTest::newRow("indefinite integral and a constant")
            << structure("nary", integral + val("subHide", "1") + val("supHide", "1"),
                         arg("sub", {}) + arg("sup", {}) + arg("e", r("f(x)dx"))) +
                   r("=F(x)+C")
            << QString::fromUtf16(u"∫ f(x) dx=F(x)+C");
        // The index comes before the exponent, in the order of the parts; their formats, not the
        // text, tell them apart.
        QTest::newRow("exponent and index")
            << structure("sSubSup", {}, arg("e", r("x")) + arg("sub", r("i")) + arg("sup", r("2")))
            << "xi2";
        // Both scripts stand before the base, the lower one first: 6, then 14, then C.
        QTest::newRow("prescripts")
            << structure("sPre", {}, arg("sub", r("6")) + arg("sup", r("14")) + arg("e", r("C")))
            << "614C";
        // With no m:chr the accent is the hat. It is written as a combining mark, so it must come
        // after its letter.
        QTest::newRow("hat") << structure("acc", {}, arg("e", r("x")))
                             << QString::fromUtf16(u"x\u0302");
        // An accent over several letters is written once, after the last of them.
        QTest::newRow("vector") << structure("acc", val("chr", "⃗"), arg("e", r("AB")))
                                << QString::fromUtf16(u"AB\u20D7");
        // The ordinary tilde is turned into the combining U+0303; left as it is, it would stand
        // beside the letter.
        QTest::newRow("spacing accent") << structure("acc", val("chr", "~"), arg("e", r("a")))
                                        << QString::fromUtf16(u"a\u0303");
        // Unlike an accent, a bar is repeated after each letter, because a combining overline
        // covers a single character.
        QTest::newRow("bar over letters") << structure("bar", val("pos", "top"), arg("e", r("AB")))
                                          << QString::fromUtf16(u"A\u0305B\u0305");
        QTest::newRow("bar under, Word's default")
            << structure("bar", {}, arg("e", r("x"))) << QString::fromUtf16(u"x\u0332");
        // The brace has no combining form to sit under several letters, so it goes in front and
        // brackets show how far it reaches.
        QTest::newRow("brace under")
            << structure("groupChr", {}, arg("e", r("a+b"))) << QString::fromUtf16(u"⏟(a+b)");
        QTest::newRow("function") << structure("func", {},
                                               arg("fName", upright("sin")) + arg("e", r("x")))
                                  << "sin x";
        // The argument brings its own brackets, so neither a blank nor a second pair is added.
        QTest::newRow("function of brackets")
            << structure("func", {},
                         arg("fName", upright("cos")) + arg("e", delimiter({}, arg("e", r("α+β")))))
            << QString::fromUtf16(u"cos(α+β)");
        // Written as ln x+1, the 1 would fall outside the logarithm.
        QTest::newRow("function of a sum")
            << structure("func", {}, arg("fName", upright("ln")) + arg("e", r("x+1"))) << "ln(x+1)";
        // The name may itself be a structure. The blank after it keeps the raised 2 apart from the
        // argument.
        QTest::newRow("function with an exponent")
            << structure("func", {},
                         arg("fName",
                             structure("sSup", {}, arg("e", upright("sin")) + arg("sup", r("2")))) +
                             arg("e", r("x")))
            << "sin2 x";
        // The numerator is a function, and it is bracketed because sin x/x could be read as the
        // sine of x/x.
        QTest::newRow("limit")
            << structure(
                   "func", {},
                   arg("fName",
                       structure("limLow", {}, arg("e", upright("lim")) + arg("lim", r("x→0")))) +
                       arg("e", fraction(structure("func", {},
                                                   arg("fName", upright("sin")) + arg("e", r("x"))),
                                         r("x"))))
            << QString::fromUtf16(u"lim_(x→0) (sin x)/x");
        QTest::newRow("limit of a function")
            << structure("func", {},
                         arg("fName", structure("limLow", {},
                                                arg("e", upright("lim")) + arg("lim", r("n→∞")))) +
                             arg("e", r("f") + delimiter({}, arg("e", r("n")))))
            << QString::fromUtf16(u"lim_(n→∞) f(n)");
        // Cells are parted by a blank and rows by "; ". The brackets belong to the delimiter, as a
        // matrix adds none.
        QTest::newRow("matrix in brackets")
            << delimiter({},
                         arg("e", structure("m", {},
                                            QStringLiteral("<m:mr>") + arg("e", r("1")) +
                                                arg("e", r("0")) + QStringLiteral("</m:mr><m:mr>") +
                                                arg("e", r("0")) + arg("e", r("1")) +
                                                QStringLiteral("</m:mr>"))))
            << "(1 0; 0 1)";
        // A sum in a cell stays without brackets, unlike one in a fraction.
        QTest::newRow("matrix of sums")
            << structure("m", {},
                         QStringLiteral("<m:mr>") + arg("e", r("a")) + arg("e", r("b+c")) +
                             QStringLiteral("</m:mr>"))
            << "a b+c";
        QTest::newRow("box and border box") << structure("box", {}, arg("e", r("a"))) + r("=") +
                                                   structure("borderBox", {}, arg("e", r("b")))
                                            << "a=b";
        // A hidden phantom only takes up room in Word, so its content is left out; the next row
        // shows that content is kept when nothing hides it.
        QTest::newRow("invisible phantom")
            << r("a") + structure("phant", val("show", "0"), arg("e", r("x"))) << "a";
        QTest::newRow("shown phantom") << r("a") + structure("phant", {}, arg("e", r("x"))) << "ax";
        // Inserted runs are read as if accepted and deleted ones are skipped. The deleted run also
        // carries a deletion mark inside itself.
        QTest::newRow("tracked changes accepted")
            << r("a") + QStringLiteral(
                            "<w:ins w:id=\"1\" w:author=\"A\">%1</w:ins><w:del w:id=\"2\" "
                            "w:author=\"A\"><m:r><w:del w:id=\"3\" w:author=\"A\"/><m:t>-y</m:t>"
                            "</m:r></w:del>")
                            .arg(r("+x"))
            << "a+x";
        // The first run keeps both its blanks; the second has no xml:space, so both of its own are
        // dropped and no blank ends the line.
        QTest::newRow("text with and without its blanks kept")
            << QStringLiteral("<m:r><m:t xml:space=\"preserve\"> и </m:t></m:r><m:r><m:t> x "
                              "</m:t></m:r>")
            << QString::fromUtf16(u" и x");
        // Text marked m:nor is ordinary writing: it is passed on as it stands, including the blank
        // after the comma.
        QTest::newRow("plain text in an equation")
            << r("x") + QStringLiteral("<m:r><m:rPr><m:nor/></m:rPr><w:rPr><w:rFonts "
                                       "w:ascii=\"Times\"/></w:rPr><m:t>, где</m:t></m:r>")
            << QString::fromUtf16(u"x, где");
    }
    void linearText() {
        QFETCH(QString, math);
        QFETCH(QString, text);
        Read got;
        read(paragraph(equation(math)), got);
        QVERIFY2(got.result.error.isEmpty(), qPrintable(got.result.error));
        QCOMPARE(documentText(got.document), text);
        QCOMPARE(got.lines.lineText(0), text);
        // Arrays and matrices must not break the line: however many rows they have, one paragraph
        // counts as one.
        QCOMPARE(got.count, 1);
    }

    // An equation within a question keeps its place among the words; the equations of a
    // displayed group go on lines of their own inside the paragraph; alternate content for
    // readers that know equations is taken.
    void equationsInParagraphs_data() {
        // These rows give the whole body, since some need more than one paragraph or ordinary runs
        // around the equation.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        // The blanks around the fraction come from the neighbouring runs; the equation adds none
        // of its own.
        QTest::newRow("within a sentence")
            << paragraph(QStringLiteral("<w:r><w:t xml:space=\"preserve\">Вычислите </w:t></w:r>") +
                         equation(fraction(r("a+b"), r("2"))) +
                         QStringLiteral("<w:r><w:t xml:space=\"preserve\"> при a=1.</w:t></w:r>"))
            << QString::fromUtf16(u"Вычислите (a+b)/2 при a=1.");
        // U+2028 breaks the line without ending the paragraph, so the group stays one paragraph
        // and does not raise the count: with the one after it the count is 2.
        QTest::newRow("displayed group")
            << paragraph(QStringLiteral("<m:oMathPara><m:oMathParaPr><m:jc m:val=\"center\"/>"
                                        "</m:oMathParaPr>") +
                         equation(r("x=1")) + equation(r("y=2")) +
                         QStringLiteral("</m:oMathPara>")) +
                   paragraph(QStringLiteral("<w:r><w:t>Далее</w:t></w:r>"))
            << QString::fromUtf16(u"x=1\u2028y=2\nДалее");
        // Just one branch may be read; taking both would put the fallback word next to the
        // fraction.
        QTest::newRow("alternate content for equations")
            << paragraph(QStringLiteral("<mc:AlternateContent><mc:Choice Requires=\"m\">") +
                         equation(fraction(r("1"), r("x"))) +
                         QStringLiteral("</mc:Choice><mc:Fallback><w:r><w:t>картинка</w:t></w:r>"
                                        "</mc:Fallback></mc:AlternateContent>"))
            << "1/x";
        // What lies between the begin and separate marks is the field's instruction, so the
        // equation there is dropped and the field's result, y, remains.
        QTest::newRow("in a field's instruction: not shown")
            << paragraph(QStringLiteral("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>") +
                         equation(r("x")) +
                         QStringLiteral("<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r>"
                                        "<w:t>y</w:t></w:r><w:r><w:fldChar "
                                        "w:fldCharType=\"end\"/></w:r>"))
            << "y";
    }
    void equationsInParagraphs() {
        QFETCH(QString, body);
        QFETCH(QString, text);
        Read got;
        read(body, got);
        QVERIFY2(got.result.error.isEmpty(), qPrintable(got.result.error));
        QCOMPARE(documentText(got.document), text);
        // Each paragraph end in the expected text adds one to the count, and the last paragraph
        // has none, hence the plus one.
        QCOMPARE(got.count, int(text.count(u'\n')) + 1);
    }

    // Exponents and indices are raised and lowered, whatever they hold, while the limits of
    // sums stay on the line with their signs; every run keeps its own format and the text after
    // the equation that of its run.
    void formats() {
        // Written out by hand because r() cannot set a colour; the colour shows whether a run's
        // own format survives inside a structure.
        const QString red = QStringLiteral(
            "<m:r><w:rPr><w:rFonts w:ascii=\"Cambria Math\" w:hAnsi=\"Cambria Math\"/>"
            "<w:color w:val=\"FF0000\"/></w:rPr><m:t>y</m:t></m:r>");
        // Holds the three cases to tell apart: a whole fraction in an exponent, an index, and a
        // sum's limits, which are sub and sup parts too but must not be shifted.
        const QString math =
            structure("sSup", {}, arg("e", r("x")) + arg("sup", fraction(r("1"), r("n+1")))) +
            structure("sSub", {}, arg("e", red) + arg("sub", r("k"))) +
            structure("nary", QStringLiteral("<m:chr m:val=\"∑\"/>"),
                      arg("sub", r("i")) + arg("sup", r("m")) + arg("e", r("i")));
        Read got;
        read(paragraph(equation(math) +
                       QStringLiteral("<w:r><w:rPr><w:rFonts w:ascii=\"Arial\" "
                                      "w:hAnsi=\"Arial\"/></w:rPr><w:t>!</w:t></w:r>")),
             got);
        const QString text = documentText(got.document);
        QCOMPARE(text, QString::fromUtf16(u"x1/(n+1)yk∑_i^m i!"));
        // The first five characters, x1/(n. The slash and bracket are added by the reader and
        // stand in no run, yet they must be raised like the rest of the exponent.
        const QStringList expected = {
            QStringLiteral(" Cambria Math"),    QStringLiteral("sup Cambria Math"), // x 1
            QStringLiteral("sup Cambria Math"),                                     // /
            QStringLiteral("sup Cambria Math"), QStringLiteral("sup Cambria Math"), // ( n
        };
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(formatAt(got.document, i), expected[i]);
        // The added closing bracket is the last character of the exponent, at position 7, and is
        // still raised.
        QCOMPARE(formatAt(got.document, int(text.indexOf(u')'))),
                 QStringLiteral("sup Cambria Math"));
        // The y comes right after that bracket, so this shows that raising stops where the
        // exponent ends.
        const int y = int(text.indexOf(u'y'));
        QCOMPARE(formatAt(got.document, y), QStringLiteral(" Cambria Math"));
        QTextCursor at(&got.document);
        // As in formatAt, the cursor goes one past the y to read its format; the colour is checked
        // here because formatAt leaves it out.
        at.setPosition(y + 1);
        QCOMPARE(at.charFormat().foreground().color(), QColor(Qt::red));
        QCOMPARE(formatAt(got.document, y + 1), QStringLiteral("sub Cambria Math"));
        // The character after the underscore is the lower limit i, which stays on the line
        // although it comes from an m:sub part.
        QCOMPARE(formatAt(got.document, int(text.indexOf(u'_')) + 1),
                 QStringLiteral(" Cambria Math"));
        // The exclamation mark is the last character and must have its own run's face, not the one
        // left over from the equation.
        QCOMPARE(formatAt(got.document, int(text.size()) - 1), QStringLiteral(" Arial"));
    }

    // In a document Word keeps compatible with its versions before 2007 an equation is a
    // picture that holds the equation: it reads as the equation. A picture without one stays a
    // picture.
    void picturesOfEquations() {
        // This is a complete document in the older Word XML: it has its own declaration, binds w
        // to another namespace and spells the attribute h-ansi. It therefore has to be read as XML
        // in its own right, not as part of the outer document.
        const QString inner =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                           "<?mso-application progid=\"Word.Document\"?>"
                           "<w:wordDocument xmlns:m=\"http://schemas.openxmlformats.org/"
                           "officeDocument/2006/math\" xmlns:w=\"http://schemas.microsoft.com/"
                           "office/word/2003/wordml\"><w:body><w:p><m:oMathPara><m:oMath><m:f>"
                           "<m:fPr><m:ctrlPr><w:rPr><w:rFonts w:ascii=\"Cambria Math\" "
                           "w:h-ansi=\"Cambria Math\"/><w:i/></w:rPr></m:ctrlPr></m:fPr><m:num>"
                           "<m:r><w:rPr><w:rFonts w:ascii=\"Cambria Math\" w:h-ansi=\"Cambria "
                           "Math\"/><w:i/></w:rPr><m:t>x+1</m:t></m:r></m:num><m:den><m:r>"
                           "<m:t>2</m:t></m:r></m:den></m:f></m:oMath></m:oMathPara></w:p>"
                           "</w:body></w:wordDocument>");
        // The inner document travels as an attribute value, so its angle brackets, quotes and
        // ampersands must be escaped; the outer XML reader turns them back.
        const auto picture = [](const QString& equationXml) {
            return QStringLiteral(
                       "<w:r><w:rPr><w:position w:val=\"-12\"/></w:rPr><w:pict><v:shape "
                       "id=\"_x0000_i1025\" type=\"#_x0000_t75\" style=\"width:30pt;height:"
                       "20pt\" equationxml=\"%1\"><v:imagedata r:id=\"rId4\" o:title=\"\" "
                       "chromakey=\"white\"/></v:shape></w:pict></w:r>")
                .arg(equationXml.toHtmlEscaped());
        };
        // Three pictures: one with a good equation, one whose equation is broken XML, one with an
        // empty attribute. The last two must stay pictures, and the broken one must not make the
        // whole reading fail.
        Read got;
        read(paragraph(QStringLiteral("<w:r><w:t xml:space=\"preserve\">Найдите </w:t></w:r>") +
                       picture(inner)) +
                 paragraph(picture(QStringLiteral("<broken"))) + paragraph(picture({})),
             got);
        QVERIFY2(got.result.error.isEmpty(), qPrintable(got.result.error));
        // U+FFFC is the character that stands for an embedded object in a QTextDocument, so each
        // remaining picture is one such character.
        QCOMPARE(documentText(got.document),
                 QString::fromUtf16(u"Найдите (x+1)/2\n\uFFFC\n\uFFFC"));
    }

    // Damage and hostile nesting end in a document that keeps the text, not in a crash or a
    // hang; a broken equation fails as any broken part does.
    void hostileEquations_data() {
        // This column lists the expected letters alone, in order, without the paragraph z that the
        // test adds.
        QTest::addColumn<QString>("math");
        QTest::addColumn<QString>("words");
        // The fractions have no denominators at all, so missing parts are tried together with the
        // depth.
        QTest::newRow("deep fractions") << QStringLiteral("<m:f><m:num>").repeated(3000) + r("a") +
                                               QStringLiteral("</m:num></m:f>").repeated(3000)
                                        << "a";
        // The superscripts belong to no structure, and the b after them shows that reading goes on
        // once the nesting has closed.
        QTest::newRow("deep superscripts") << QStringLiteral("<m:sup>").repeated(200) + r("a") +
                                                  QStringLiteral("</m:sup>").repeated(200) + r("b")
                                           << "ab";
        QTest::newRow("deep brackets") << QStringLiteral("<m:d><m:e>").repeated(2000) + r("x") +
                                              QStringLiteral("</m:e></m:d>").repeated(2000)
                                       << "x";
        // The numerator has no fraction around it and c lies in neither part of its fraction; all
        // three letters must survive in order.
        QTest::newRow("parts outside structures, text inside one")
            << QStringLiteral("<m:num>") + r("a") + QStringLiteral("</m:num><m:f><m:den>") +
                   r("b") + QStringLiteral("</m:den>") + r("c") + QStringLiteral("</m:f>")
            << "abc";
        QTest::newRow("equation in an equation")
            << r("a") + equation(r("b")) + QStringLiteral("<m:oMathPara>") + equation(r("c")) +
                   QStringLiteral("</m:oMathPara>")
            << "abc";
        // The branch asks for a prefix that the root does not declare, yet inside an equation the
        // first branch is still the one taken, and the fallback must not be added to it.
        QTest::newRow("alternate content in an equation")
            << QStringLiteral("<mc:AlternateContent><mc:Choice Requires=\"x\">") + r("a") +
                   QStringLiteral("</mc:Choice><mc:Fallback>") + r("b") +
                   QStringLiteral("</mc:Fallback></mc:AlternateContent>")
            << "a";
    }
    void hostileEquations() {
        QFETCH(QString, math);
        QFETCH(QString, words);
        Read got;
        // The second paragraph proves that the damage stays inside the equation: z must still
        // arrive as a paragraph of its own.
        read(paragraph(equation(math)) + paragraph(QStringLiteral("<w:r><w:t>z</w:t></w:r>")), got);
        QVERIFY2(got.result.error.isEmpty(), qPrintable(got.result.error));
        QString letters = documentText(got.document);
        // Slashes, brackets and blanks are dropped from the comparison, since how much of them
        // remains at such depth is not what matters here.
        letters.removeIf([](QChar c) { return !c.isLetter(); });
        QCOMPARE(letters, words + u'z');
        QCOMPARE(got.count, 2);
        // One sign for each of 3000 levels would already pass this limit, so the signs written
        // must not grow with the nesting.
        QVERIFY(got.document.toRawText().size() < 1000);

        // Unlike the rows, this is not well-formed: m:f and m:num are never closed. The reading
        // must report an error that names the part. It does not use the row's data, so it repeats
        // for each row.
        Read broken;
        read(paragraph(equation(QStringLiteral("<m:f><m:num>") + r("a"))), broken);
        QVERIFY(broken.result.error.contains(QStringLiteral("word/document.xml")));
    }

    // The editor, the question count, the run and the converted text read the same equation
    // from a document.
    void documentsReadTheEquation() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("вопросы.docx"));
        // The paragraph is opened and closed by hand because paragraph() cannot add attributes,
        // and the m prefix is declared on it so that the equation helpers work inside the
        // fixture's document.
        FileFixtures::writeBytes(
            path,
            wordDocument(
                QStringLiteral("<w:p xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/"
                               "2006/math\"><w:r><w:t xml:space=\"preserve\">1. Упростите </w:t>"
                               "</w:r>") +
                equation(fraction(r("a+b"), r("c")) + r("+") +
                         structure("rad", val("degHide", "1"), arg("deg", {}) + arg("e", r("x")))) +
                QStringLiteral("</w:p><w:p><w:r><w:t>2. Второй вопрос</w:t></w:r></w:p>")));
        QTextDocument document;
        DocumentIo::load(path, document);
        const QString first = QString::fromUtf16(u"1. Упростите (a+b)/c+√x");
        QCOMPARE(documentText(document), first + QStringLiteral("\n2. Второй вопрос"));
        // Loading into FormattedLines is a separate reading of the file, so it could differ from
        // the document's text if the two paths drifted apart.
        FormattedLines lines;
        DocumentIo::load(path, lines);
        QCOMPARE(lines.lineText(0), first);
        QCOMPARE(DocumentIo::lineCount(path), 2);
        const QString converted = dir.filePath(QStringLiteral("вопросы.txt"));
        // Saves the loaded document, not the file, so the equation has to be real text in it by
        // now. The check looks for the line within the output and so does not depend on line
        // endings.
        DocumentIo::save(converted, document);
        QVERIFY(QString::fromUtf8(FileFixtures::readBytes(converted)).contains(first));
    }
};

// Provides the application object and main; the moc file has to be included afterwards because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWordEquations)
#include "tst_wordequations.moc"
