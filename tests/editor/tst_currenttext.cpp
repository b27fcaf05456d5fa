/*
 * Checks how character format changes and paragraph measures reach a QTextDocument, and whether
 * they survive being written to RTF and read back. The character rows give a text, a selection and
 * an expected mask, and each row is run against a table of properties, so one set of positions
 * covers them all. The paragraph rows also carry the RTF words they must produce, so an error that
 * writer and reader share still shows. Each test builds its own documents and depends on no other
 * having run.
 */
#include "editor/CurrentText.h"
#include "editor/ParagraphMeasures.h"
#include "text/rtf/RtfReader.h"
#include "text/rtf/RtfWriter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <functional>
#include <limits>

using namespace Quorvandel;

// Lets the type be a QTest column and be fetched again by QFETCH. The macro specialises a Qt
// template, so it has to stand outside any namespace and use the full name.
Q_DECLARE_METATYPE(Quorvandel::ParagraphMeasures)

namespace {

// One character property as a pair: set puts it into a change, isSet tells whether a format
// carries it. The name is a string literal, so it can serve directly as a failure message.
struct Property {
    const char* name;
    std::function<void(QTextCharFormat&)> set;
    std::function<bool(const QTextCharFormat&)> isSet;
};

// Superscript and subscript are values of the same vertical alignment, so each is compared with
// its exact value. The face entry replaces the whole format instead of adding to it, which loses
// nothing because set is handed an empty one.
QList<Property> properties() {
    return {
        {"bold", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); },
         [](const QTextCharFormat& f) {
             return f.fontWeight() == QFont::Bold;
         }},
        {"italic", [](QTextCharFormat& f) { f.setFontItalic(true); },
         [](const QTextCharFormat& f) {
             return f.fontItalic();
         }},
        {"underline", [](QTextCharFormat& f) { f.setFontUnderline(true); },
         [](const QTextCharFormat& f) {
             return f.fontUnderline();
         }},
        {"superscript",
         [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); },
         [](const QTextCharFormat& f) {
             return f.verticalAlignment() == QTextCharFormat::AlignSuperScript;
         }},
        {"subscript",
         [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); },
         [](const QTextCharFormat& f) {
             return f.verticalAlignment() == QTextCharFormat::AlignSubScript;
         }},
        {"size", [](QTextCharFormat& f) { f.setFontPointSize(20); },
         [](const QTextCharFormat& f) {
             return f.fontPointSize() == 20;
         }},
        {"colour", [](QTextCharFormat& f) { f.setForeground(QColor(255, 0, 0)); },
         [](const QTextCharFormat& f) {
             return f.foreground().color() == QColor(255, 0, 0);
         }},
        {"face",
         [](QTextCharFormat& f) { f = CurrentText::familyChange(QStringLiteral("Tahoma")); },
         [](const QTextCharFormat& f) {
             return CurrentText::familyOf(f) == u"Tahoma";
         }},
    };
}

// 'x' where the character of the first line has the property.
QString mask(QTextDocument& document, const Property& property) {
    QString result;
    const QTextBlock block = document.firstBlock();
    // A block's length counts its paragraph separator, so an empty line has length 1 and yields an
    // empty mask.
    for (int i = 0; i < block.length() - 1; ++i) {
        QTextCursor at(&document);
        // charFormat() describes the character before the cursor, hence the + 1: character 0 is
        // read from position 1.
        at.setPosition(block.position() + i + 1);
        result += property.isSet(at.charFormat()) ? QLatin1Char('x') : QLatin1Char(' ');
    }
    return result;
}

} // namespace

// QTest runs the private slots as tests, calling one with a _data partner once for each row that
// partner adds.
class TestCurrentText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void changeReachesTheCurrentText_data();
    void changeReachesTheCurrentText();
    void mixedSelectionShowsItsFirstCharacter();
    void missingFaceKeepsItsName();
    void measuresRoundTrip_data();
    void measuresRoundTrip();
    void oneMeasureChangesPerParagraph();
    void measuresStayWithinAParagraph();
};

// Positions count the gaps between characters. In "один два три" the caret at 6 lies between д and
// в, so the word's characters 5 to 7 are marked. At 4 in "один два" the caret touches the word's
// end, and the word must stay as it was: only the typed letter is marked.
void TestCurrentText::changeReachesTheCurrentText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Typed text goes in at the caret after the change; the mask is over the final line.
    QTest::newRow("word at the caret") << "один два три" << 6 << 6 << ""
                                       << "     xxx    ";
    QTest::newRow("typing on inside the word") << "один два три" << 6 << 6 << "Ю"
                                               << "     xxxx    ";
    QTest::newRow("selection") << "один два три" << 2 << 7 << ""
                               << "  xxxxx     ";
    QTest::newRow("selection made backwards") << "один два три" << 7 << 2 << ""
                                              << "  xxxxx     ";
    QTest::newRow("between blanks: the text typed next") << "один  два" << 5 << 5 << "Ю"
                                                         << "     x    ";
    QTest::newRow("end of a word: the text typed next") << "один два" << 4 << 4 << "Ю"
                                                        << "    x    ";
    QTest::newRow("start of a line") << "два" << 0 << 0 << "Ю"
                                     << "x   ";
    QTest::newRow("empty line") << "" << 0 << 0 << "Ю"
                                << "x";
}

void TestCurrentText::changeReachesTheCurrentText() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    for (const Property& property : properties()) {
        QTextDocument document;
        document.setPlainText(text);
        QTextCursor cursor(&document);
        cursor.setPosition(anchor);
        // The first call moves both ends and this one only the caret, so equal numbers select
        // nothing and 7 then 2 makes a backward selection.
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        QTextCharFormat change;
        property.set(change);
        // The CurrentText object is gone after this statement. Where there is no word to change,
        // the property must therefore remain with the cursor for insertText to pick it up.
        CurrentText(cursor).merge(change);
        if (!typed.isEmpty())
            cursor.insertText(typed);
        QVERIFY2(mask(document, property) == expected, property.name);
        // Reading at the caret (or the selection) gives what was set.
        if (typed.isEmpty())
            QVERIFY2(property.isSet(CurrentText(cursor).format()), property.name);
        // One change, one undo step.
        document.undo();
        // Only rows without typed text are checked here, since otherwise the insertion is a later
        // step than the format change.
        if (typed.isEmpty())
            QVERIFY2(!mask(document, property).contains(QLatin1Char('x')), property.name);
    }
}

void TestCurrentText::mixedSelectionShowsItsFirstCharacter() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat big;
    big.setFontPointSize(18);
    big.setFontWeight(QFont::Bold);
    big.setFontFamilies({QStringLiteral("Liberation Serif")});
    QTextCharFormat small;
    small.setFontPointSize(9);
    small.setFontFamilies({QStringLiteral("Liberation Sans")});
    cursor.insertText(QStringLiteral("AB"), big);
    cursor.insertText(QStringLiteral("cd"), small);
    // Neither end of the cursor can simply be read. With 0 to 4 the caret stands after d, which
    // would give 9 instead of 18; with 2 to 4 the selection starts behind B, which would give 18
    // instead of 9. Weight is compared too, so size and boldness must come from the same
    // character.
    for (const auto& [from, to, size] : {std::tuple{0, 4, 18.0}, std::tuple{4, 0, 18.0},
                                         std::tuple{2, 4, 9.0}, std::tuple{1, 3, 18.0}}) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        const QTextCharFormat shown = CurrentText(cursor).format();
        QCOMPARE(shown.fontPointSize(), size);
        QCOMPARE(shown.fontWeight() == QFont::Bold, size == 18.0);
    }
}

void TestCurrentText::missingFaceKeepsItsName() {
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 11));
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("текст"));
    // Puts the caret inside the word, so the later merge changes existing text that the RTF can
    // then carry.
    cursor.setPosition(2);
    // An unformatted text shows the document's face and size.
    QCOMPARE(CurrentText::familyOf(CurrentText(cursor).format()), u"Times New Roman");
    QCOMPARE(CurrentText(cursor).format().fontPointSize(), 11.0);
    CurrentText(cursor).merge(CurrentText::familyChange(QStringLiteral("MS Sans Serif")));
    QCOMPARE(CurrentText::familyOf(CurrentText(cursor).format()), u"MS Sans Serif");
    QTextDocument copy;
    QVERIFY(RtfReader::fromRtf(RtfWriter::toRtf(document), copy));
    // Looks for the name in RTF written from the copy, so it has to pass through the writer, the
    // reader and the writer again.
    QVERIFY(RtfWriter::toRtf(copy).contains("MS Sans Serif"));
}

// RTF counts in twentieths of a point. firstIndent is where the first line starts, and leftIndent
// is how much further in the following lines go, so \li is their sum and \fi is leftIndent
// negated. For 20 and 10 that gives \li600 and \fi-200. Measures of zero leave no word between
// their neighbours. The rule is cast to int because QTest requires the value's type to match the
// column's.
void TestCurrentText::measuresRoundTrip_data() {
    QTest::addColumn<ParagraphMeasures>("measures");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QByteArray>("words");
    const auto m = [](int first, int left, int right, int before, int after, int line) {
        ParagraphMeasures p;
        p.firstIndent = first;
        p.leftIndent = left;
        p.rightIndent = right;
        p.spaceBefore = before;
        p.spaceAfter = after;
        p.lineSpacing = line;
        return p;
    };
    QTest::newRow("hanging lines")
        << m(20, 10, 5, 3, 4, 14) << int(QTextBlockFormat::MinimumHeight)
        << QByteArray("\\li600\\ri100\\fi-200\\sb60\\sa80\\sl280\\slmult0");
    // A fixed height is written as a negative \sl: 18 points become -360.
    QTest::newRow("first line out")
        << m(-15, -25, 0, 0, 12, 18) << int(QTextBlockFormat::FixedHeight)
        << QByteArray("\\li-800\\fi500\\sa240\\sl-360\\slmult0");
    // With \slmult1 the number is a multiple of a single line, which RTF counts as 240, so 360
    // means one and a half.
    QTest::newRow("one and a half lines")
        << m(0, 0, 0, 0, 0, 18) << int(QTextBlockFormat::ProportionalHeight)
        << QByteArray("\\sl360\\slmult1");
    // \li and \fi are limited separately, so the first line may start at the sum of both: 1584 +
    // 1584 = 3168 points.
    QTest::newRow("first line twice as far")
        << m(3168, -1584, 0, 0, 0, 0) << int(QTextBlockFormat::MinimumHeight)
        << QByteArray("\\li31680\\fi31680");
    QTest::newRow("largest") << m(1584, 0, -1584, 1584, 1584, 1584)
                             << int(QTextBlockFormat::MinimumHeight)
                             << QByteArray("\\li31680\\ri-31680\\sb31680\\sa31680\\sl31680");
}

void TestCurrentText::measuresRoundTrip() {
    QFETCH(ParagraphMeasures, measures);
    QFETCH(int, rule);
    QFETCH(QByteArray, words);
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("абзац"));
    QTextBlockFormat format;
    // Sets the rule beforehand, because the measures carry only a number for the line height and
    // must leave the rule alone. The 100 differs from each row's value, so a height that was not
    // replaced fails the comparison.
    format.setLineHeight(100, QTextBlockFormat::LineHeightTypes(rule));
    cursor.setBlockFormat(format);
    measures.applyTo(cursor);
    QVERIFY(ParagraphMeasures::of(document.firstBlock().blockFormat()) == measures);
    QCOMPARE(document.firstBlock().blockFormat().lineHeightType(), rule);

    const QByteArray rtf = RtfWriter::toRtf(document);
    QVERIFY2(rtf.contains(words), rtf.constData());
    QTextDocument read;
    QVERIFY(RtfReader::fromRtf(rtf, read));
    QVERIFY(ParagraphMeasures::of(read.firstBlock().blockFormat()) == measures);
    // Writing the read document must give identical bytes, which also covers what the measures do
    // not hold, such as the line-height rule.
    QCOMPARE(RtfWriter::toRtf(read), rtf);
}

void TestCurrentText::oneMeasureChangesPerParagraph() {
    // Each paragraph keeps its own line-height rule; a paragraph of single lines takes a height
    // as its least one, and keeps single lines while it gets none.
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("один"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("два"));
    QTextBlockFormat fixed;
    fixed.setLineHeight(10, QTextBlockFormat::FixedHeight);
    // Nothing is selected, so only the second paragraph gets the fixed height and the first keeps
    // single lines.
    cursor.setBlockFormat(fixed);
    // The anchor stays in the second paragraph while the caret goes to the start, so the selection
    // spans both.
    cursor.setPosition(0, QTextCursor::KeepAnchor);
    ParagraphMeasures m;
    m.firstIndent = 7;
    m.lineSpacing = 16;
    m.applyTo(cursor);
    QCOMPARE(document.firstBlock().blockFormat().lineHeightType(),
             int(QTextBlockFormat::MinimumHeight));
    QCOMPARE(document.lastBlock().blockFormat().lineHeightType(),
             int(QTextBlockFormat::FixedHeight));
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        QVERIFY(ParagraphMeasures::of(b.blockFormat()) == m);
    // A single undo must take the measures back from both paragraphs.
    document.undo();
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        QCOMPARE(ParagraphMeasures::of(b.blockFormat()).firstIndent, 0);

    // A line spacing of zero must not turn single lines into a minimum height.
    QTextDocument single;
    QTextCursor plain(&single);
    ParagraphMeasures{}.applyTo(plain);
    QCOMPARE(single.firstBlock().blockFormat().lineHeightType(),
             int(QTextBlockFormat::SingleHeight));
}

// The two indents at their largest would overflow an int when added, and the smallest int has no
// positive counterpart, so limiting has to avoid both plain addition and negation.
void TestCurrentText::measuresStayWithinAParagraph() {
    constexpr int most = std::numeric_limits<int>::max();
    ParagraphMeasures huge;
    huge.firstIndent = most;
    huge.leftIndent = most;
    huge.rightIndent = std::numeric_limits<int>::min();
    huge.spaceBefore = most;
    huge.spaceAfter = -most;
    huge.lineSpacing = most;
    QTextBlockFormat format;
    huge.writeTo(format);
    const ParagraphMeasures kept = ParagraphMeasures::of(format);
    const int limit = ParagraphMeasures::maxPoints();
    QCOMPARE(kept.leftIndent, limit);
    // leftIndent already takes the whole limit, so firstIndent comes out as 0 here: the margin and
    // the offset are each limited, and the first line's start follows from them.
    QCOMPARE(kept.firstIndent + kept.leftIndent, limit); // the following lines' margin
    QCOMPARE(kept.rightIndent, -limit);
    QCOMPARE(kept.spaceBefore, limit);
    // Spacing has zero as its lower bound, unlike the indents, which may go down to -limit.
    QCOMPARE(kept.spaceAfter, 0);
    QCOMPARE(kept.lineSpacing, limit);
    // Limiting values already within range must change nothing.
    QVERIFY(kept == kept.clamped());
}

// Fonts and text documents need a GUI application object, which this macro creates before running
// the tests. The moc output is included below because the Q_OBJECT class is declared in a source
// file, not a header.
QTEST_MAIN(TestCurrentText)
#include "tst_currenttext.moc"
