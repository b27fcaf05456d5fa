/*
 * Feeds small RTF documents, written as byte strings in the tests, to RtfReader::fromRtf and
 * compares the QTextDocument it fills with the text, formats and pictures expected. Where a test
 * has a twin ending in _data, the twin declares the columns and rows, and the test body runs once
 * for each row. Several tests also hold RtfReader::countLines, which works from the bytes alone,
 * against the lines of the document that was built. Others pass the document through
 * RtfWriter::toRtf and read it again, so what the reader produces must also survive a save. The
 * tests share no state: each builds documents of its own.
 */
#include "support/DocumentShape.h"
#include "support/DocumentText.h"
#include "support/PictureFixtures.h"
#include "text/DocumentTerms.h"
#include "text/QuestionFile.h"
#include "text/rtf/RtfReader.h"
#include "text/rtf/RtfWriter.h"

#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <cstdlib>

using namespace Quorvandel;
using namespace Qt::Literals::StringLiterals;

namespace {

// The position is that of a character inside a paragraph. For a paragraph's end the cursor would
// land at the start of the next block, where there is no character before it in that block to take
// the format from.
QTextCharFormat formatAt(QTextDocument& document, int position) {
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

} // namespace

// Qt Test pairs the slots by name, so a test and its _data twin have to be renamed together.
// QFETCH finds a column by its name and type, and both must match the addColumn call.
class TestRtfReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void text_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("{\\rtf1 Hello, world}")
                               << QStringLiteral("Hello, world");
        QTest::newRow("header after blanks")
            << QByteArray(" \r\n{ \n\\rtf1 x}") << QStringLiteral("x");
        // A \par ends its paragraph and opens the next, so one at the very end leaves an empty
        // last line: hence the \n after b.
        QTest::newRow("paragraphs, the last one ended")
            << QByteArray("{\\rtf1 a\\par b\\par }") << QStringLiteral("a\nb\n");
        // Of the two blanks after \par the first ends the control word and is dropped; the second
        // is text and begins the new line.
        QTest::newRow("blank after a control word is its end")
            << QByteArray("{\\rtf1 a\\par  b}") << QStringLiteral("a\n b");
        QTest::newRow("backslash and line end is a paragraph")
            << QByteArray("{\\rtf1 a\\\nb}") << QStringLiteral("a\nb");
        // Bytes CF F0 E8 are П, р and и in code page 1251; in 1252 they would be Ï, ð and è.
        QTest::newRow("document code page")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}") << QStringLiteral("При");
        // The document says 1252, but \f0 has \fcharset204, Russian, so CF F0 read as Пр. After
        // \f1 the same kind of escape, E9, is é again: the decoding has to change with the font,
        // in the middle of a paragraph.
        QTest::newRow("font charset wins over the document's code page")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 Arial;}"
                          "{\\f1\\fcharset0 Arial;}}\\f0 \\'cf\\'f0\\f1 \\'e9}")
            << QStringLiteral("Пр\u00E9");
        // No \f comes before the text, so the font named by \deff0 has to give the character set
        // from the first byte on.
        QTest::newRow("default font's charset")
            << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\'c0}")
            << QStringLiteral("А");
        QTest::newRow("Czech, 1250") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset238 A;}}\\f0 "
                                                   "\\'e8\\'9a}")
                                     << QStringLiteral("čš");
        QTest::newRow("Greek, 1253")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1253 \\'e1\\'e2}") << QStringLiteral("αβ");
        QTest::newRow("Turkish, 1254")
            << QByteArray("{\\rtf1\\ansicpg1254 \\'fd\\'f0}") << QStringLiteral("ığ");
        QTest::newRow("Hebrew, 1255")
            << QByteArray("{\\rtf1\\ansicpg1255 \\'e0}") << QStringLiteral("א");
        QTest::newRow("Arabic, 1256")
            << QByteArray("{\\rtf1\\ansicpg1256 \\'c7}") << QStringLiteral("ا");
        QTest::newRow("Baltic, 1257")
            << QByteArray("{\\rtf1\\ansicpg1257 \\'e0}") << QStringLiteral("ą");
        QTest::newRow("Vietnamese, 1258")
            << QByteArray("{\\rtf1\\ansicpg1258 \\'f5}") << QStringLiteral("ơ");
        QTest::newRow("Thai, 874")
            << QByteArray("{\\rtf1\\ansicpg874 \\'a1}") << QStringLiteral("ก");
        // \cpg in a font's entry names a code page directly, with no \fcharset: 8F and E0 are П
        // and р in 866.
        QTest::newRow("DOS Cyrillic by \\cpg")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg866 Terminal;}}\\f0 \\'8f\\'e0}")
            << QStringLiteral("Пр");
        QTest::newRow("Mac Roman") << QByteArray("{\\rtf1\\mac \\'80}") << QStringLiteral("Ä");
        // Bytes above 7F that are not escaped go through the same code page as \'xx escapes.
        QTest::newRow("raw 8-bit text")
            << QByteArray("{\\rtf1\\ansicpg1251 \xcf\xf0}") << QStringLiteral("Пр");
        QTest::newRow("unicode with fallback")
            << QByteArray("{\\rtf1\\uc1\\u1055?\\u1088\\'3f!}") << QStringLiteral("Пр!");
        QTest::newRow("unicode without fallback")
            << QByteArray("{\\rtf1\\uc0\\u1055\\u1088 !}") << QStringLiteral("Пр!");
        QTest::newRow("two-character fallback")
            << QByteArray("{\\rtf1\\uc2\\u1055\\'3f\\'3fx}") << QStringLiteral("Пx");
        QTest::newRow("fallback ends at a brace")
            << QByteArray("{\\rtf1\\uc3{\\u1055}ab}") << QStringLiteral("Пab");
        QTest::newRow("negative unicode, surrogate pair")
            << QByteArray("{\\rtf1\\u-10179?\\u-8704?}") << QStringLiteral("😀");
        // D83D without its second half is no character, so it becomes U+FFFD, and the a after it
        // is kept.
        QTest::newRow("unpaired surrogate")
            << QByteArray("{\\rtf1\\u-10179?a}") << QStringLiteral("\uFFFDa");
        // Symbol-font text is read as the characters its glyphs stand for.
        const QByteArray symbolFonts =
            "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 "
            "Times New Roman;}{\\f1\\fcharset2 Symbol;}{\\f2\\fnil "
            "\\fcharset2 Euclid Symbol;}{\\f3 Wingdings;}"
            "{\\f4\\fcharset2 Wingdings 2;}}";
        // symbolFonts leaves the document's group open, so the rows built on it end with one brace
        // more than their own text needs.
        QTest::newRow("Symbol: letters, signs, bullet")
            << symbolFonts + "{\\f1 a\\'70\\'b3\\'b7}}" << QStringLiteral("απ≥•");
        // The letters follow the Symbol font's layout and not the order of the Greek alphabet: G
        // is Γ and W is Ω.
        QTest::newRow("Symbol: capitals")
            << symbolFonts + "{\\f1 ABGDWZ}}" << QStringLiteral("ΑΒΓΔΩΖ");
        // The Symbol font holds inside its braces alone; the text between the two groups is read
        // with the Cyrillic font 0 again.
        QTest::newRow("Symbol among Cyrillic")
            << symbolFonts + "\\'d3\\'e3\\'ee\\'eb {\\f1 a} = 30{\\f1 \\'b0}}"
            << QStringLiteral("Угол α = 30°");
        QTest::newRow("Symbol by its character set alone")
            << symbolFonts + "{\\f2 p}}" << QStringLiteral("π");
        // -3999 + 65536 is F061: the low byte, 61, is the Symbol font's code for α, just as a
        // plain a would be.
        QTest::newRow("Symbol glyph kept as private-use unicode")
            << symbolFonts + "{\\f1\\u-3999?}}" << QStringLiteral("α");
        // \f3 has no \fcharset and \f4 has \fcharset2, and the letters of both stay as they came.
        // Compare \f2 above, whose p turns into π.
        QTest::newRow("picture fonts keep their bytes")
            << symbolFonts + "{\\f3 J}{\\f4 a}}" << QStringLiteral("Ja");
        // The blank after \bin3 ends the word, and the next three bytes, }{x, are data. In the
        // second group \bin2 takes }} and the third brace closes the group. If braces inside data
        // counted, the groups would no longer match and b would be lost.
        QTest::newRow("binary data is skipped")
            << QByteArray("{\\rtf1 a\\bin3 }{x{\\*\\objdata \\bin2 }}}b}") << QStringLiteral("ab");
        // A length beyond the input takes what is left, here xy, and the document still counts as
        // read.
        QTest::newRow("binary length past the end")
            << QByteArray("{\\rtf1 a\\bin999 xy") << QStringLiteral("a");
        QTest::newRow("destinations without text")
            << QByteArray("{\\rtf1{\\info{\\title T}}{\\*\\generator G;}{\\stylesheet{\\s0 N;}}"
                          "{\\header H}{\\*\\themedata 00}X}")
            << QStringLiteral("X");
        // The star decides: a group whose unknown word follows \* is dropped whole, while in the
        // next row the same word without a star is ignored and the group's text kept.
        QTest::newRow("unknown starred destination")
            << QByteArray("{\\rtf1{\\*\\frobnicate bar}X}") << QStringLiteral("X");
        QTest::newRow("unknown group keeps its text")
            << QByteArray("{\\rtf1{\\frobnicate bar}X}") << QStringLiteral("barX");
        // A star that does not open its group must not hide the rest of it: \cs13 is passed over
        // and Name stays.
        QTest::newRow("stray star inside a group")
            << QByteArray("{\\rtf1{\\b \\*\\cs13 Name}}") << QStringLiteral("Name");
        QTest::newRow("field result, not its instruction")
            << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}")
            << QStringLiteral("link");
        QTest::newRow("picture fallback of an object")
            << QByteArray("{\\rtf1{\\object{\\*\\objclass Eq}{\\*\\objdata 01}{\\result r}}}")
            << QStringLiteral("r");
        QTest::newRow("unicode twin of \\upr")
            << QByteArray("{\\rtf1{\\upr{ansi}{\\*\\ud{uni}}}}") << QStringLiteral("uni");
        // \cell gives a tab between cells, but the last one before \row leaves none behind: the
        // row ends as a\tb and \row starts the next line.
        QTest::newRow("table row is one line")
            << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row c}")
            << QStringLiteral("a\tb\nc");
        QTest::newRow("special characters")
            << QByteArray("{\\rtf1\\emdash\\endash\\~\\tab\\line\\bullet\\lquote\\rdblquote}")
            << QStringLiteral("—–\u00A0\t\u2028•‘”");
        QTest::newRow("escaped braces")
            << QByteArray("{\\rtf1 \\{\\}\\\\}") << QStringLiteral("{}\\");
        QTest::newRow("hidden text")
            << QByteArray("{\\rtf1 a{\\v hidden}b}") << QStringLiteral("ab");
        QTest::newRow("HTML tags of a mail body")
            << QByteArray("{\\rtf1{\\*\\htmltag19 <p>}x}") << QStringLiteral("x");
        // A missing last brace is no failure; what was read up to the end of the input is kept.
        QTest::newRow("unterminated") << QByteArray("{\\rtf1 abc") << QStringLiteral("abc");
        QTest::newRow("text after the document")
            << QByteArray("{\\rtf1 a}b") << QStringLiteral("a");
        QTest::newRow("separators as escapes stay structure")
            << QByteArray("{\\rtf1 a\\u8233?b\\'0dc\\u65532?}") << QStringLiteral("a\nb\nc");
        QTest::newRow("empty") << QByteArray("{\\rtf1}") << QString();
        QTest::newRow("field shows its result")
            << QByteArray("{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}b}")
            << QStringLiteral("alinkb");
        QTest::newRow("equation field with a result shows the result")
            << QByteArray("{\\rtf1 H{\\field{\\*\\fldinst EQ \\\\s\\\\do5(2)}{\\fldrslt 3}}O}")
            << QStringLiteral("H3O");
        // With nothing in the result the text comes from the instruction: the 2 in brackets is
        // shown, while EQ, its switches and the inner \fs16 leave no text.
        QTest::newRow("empty equation field shows its argument")
            << QByteArray(
                   "{\\rtf1 H{\\field{\\*\\fldinst EQ \\\\s\\\\do5({\\fs16 2})}{\\fldrslt }}O}")
            << QStringLiteral("H2O");
        // PAGE has no argument to show, so the contents of an instruction must not appear just
        // because the result is empty.
        QTest::newRow("other empty field shows nothing")
            << QByteArray("{\\rtf1 a{\\field{\\*\\fldinst PAGE}{\\fldrslt }}b}")
            << QStringLiteral("ab");
        // Word's SYMBOL fields keep an empty result: they read as the character they stand for.
        const auto symbol = [](const char* name, const QByteArray& instruction, const QString& text,
                               const QByteArray& header = "{\\rtf1 ") {
            // The result holds formatting and no characters, which has to count as empty. The 10
            // before the field and the 3 мс after it show that neighbouring text is untouched;
            // \'ec\'f1 are мс in code page 1251, so the header must provide for that.
            QTest::newRow(name) << header + "10{\\field{\\*\\fldinst " + instruction +
                                       "}{\\fldrslt {\\f3\\fs24 }}}3 \\'ec\\'f1}"
                                << QStringLiteral("10") + text + QStringLiteral("3 мс");
        };
        const QByteArray russian = "{\\rtf1\\ansi\\ansicpg1251 ";
        // Code 177 is B1, the Symbol font's ±. In the RTF the switch stands as \\f, an escaped
        // backslash and a letter, and so arrives as text of the instruction.
        symbol("SYMBOL in the Symbol font", "SYMBOL 177 \\\\f \"Symbol\" \\\\s 12", u"±"_s,
               russian);
        symbol("SYMBOL, Delta", "SYMBOL 68 \\\\f \"Symbol\" \\\\s 12 \\\\h", u"Δ"_s, russian);
        symbol("SYMBOL, hexadecimal code", "SYMBOL 0xB1 \\\\f \"Symbol\"", u"±"_s, russian);
        // 61617 is F0B1, the private-use form of the same code B1. The font's name also comes
        // without quotes here.
        symbol("SYMBOL, private-use code", "SYMBOL 61617 \\\\f Symbol", u"±"_s, russian);
        // The instruction is cut into two groups, so it must be put together before it is read.
        symbol("SYMBOL in groups of their own",
               "{\\cf1 SYMBOL }{\\cf1 177 \\\\f \"Symbol\" \\\\s 12}", u"±"_s, russian);
        // With a single backslash \f and \s are control words to an RTF reader and not text, yet
        // the field must give the same character.
        symbol("SYMBOL with its switch not escaped", "SYMBOL 177 \\f \"Symbol\" \\s 12", u"±"_s,
               russian);
        symbol("SYMBOL, Unicode", "SYMBOL 8364 \\\\f \"Arial\" \\\\u", u"€"_s, russian);
        symbol("SYMBOL, a large code is Unicode", "SYMBOL 937", u"Ω"_s, russian);
        // 185 is B9, which is № in code page 1251 and would be ¹ in 1252.
        symbol("SYMBOL, ANSI in the document's code page", "SYMBOL 185 \\\\a", u"№"_s, russian);
        // This header sets 1252 for the document and picks a Cyrillic font for the text, so that
        // the escapes after the field still read as мс.
        symbol("SYMBOL, a code of one byte is ANSI", "SYMBOL 0xB0 \\\\f \"Times New Roman\"",
               u"°"_s, "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 ");
        // 82A0 is a two-byte Shift-JIS code, so \j has to split the number into bytes before
        // decoding it.
        symbol("SYMBOL, Shift-JIS", "SYMBOL 0x82A0 \\\\j", u"あ"_s, russian);
        // 216 is D8, and a picture font's glyph is kept in the private-use range as F000 + D8.
        symbol("SYMBOL in a picture font", "SYMBOL 216 \\\\f \"Wingdings\"", u"\uF0D8"_s, russian);
        // The field's name must match as a whole word: SYMBOLS begins with SYMBOL and still gives
        // nothing. In the next two rows the name is right but the code is unusable, no number in
        // one and a tab in the other, and again nothing is shown.
        symbol("not a SYMBOL field", "SYMBOLS 177", QString(), russian);
        symbol("SYMBOL of no number", "SYMBOL x177", QString(), russian);
        symbol("SYMBOL of a control character", "SYMBOL 9", QString(), russian);
        QTest::newRow("SYMBOL in lower case, without a result")
            << QByteArray("{\\rtf1 a{\\field{\\*\\fldinst symbol 179 \\\\f \"Symbol\" }}b}")
            << u"a≥b"_s;
        // The instruction would give ± (177) and the result gives ≥ (B3), so the row shows which
        // of the two was used.
        QTest::newRow("SYMBOL with a result shows the result")
            << QByteArray(
                   "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}a{\\field{\\*\\fldinst SYMBOL 177 "
                   "\\\\f \"Symbol\"}{\\fldrslt {\\f1 \\'b3}}}b}")
            << u"a≥b"_s;
        // A reader that called itself for each group could run out of stack here. The x must
        // survive at the bottom, and the y shows that the 5000 closing braces were matched with
        // their openings.
        QByteArray deep = "{\\rtf1 ";
        deep += QByteArray(5000, '{') + "x" + QByteArray(5000, '}') + "y}";
        QTest::newRow("deep nesting") << deep << QStringLiteral("xy");
        // Past the depth the reader keeps, destinations skip their own group and no more.
        for (const char* destination : {"{\\*\\frobnicate hidden}", "{\\fonttbl{\\f0 Arial;}}",
                                        "{\\colortbl;\\red1\\green2\\blue3;}",
                                        "{\\pict\\pngblip 00}", "{\\info{\\title T}}"}) {
            // If a skip ended too early, words such as Arial would appear between a and b; if it
            // ended too late, b or c would be lost. Several of the destinations have groups inside
            // them, so their braces must be counted even where the reader no longer keeps a state
            // for each level.
            QByteArray past = "{\\rtf1 ";
            past += QByteArray(600, '{') + "a" + destination + "b" + QByteArray(600, '}') + "c}";
            QTest::addRow("past the depth: %s", destination) << past << QStringLiteral("abc");
        }
    }
    void text() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf(rtf, document));
        QCOMPARE(documentText(document), text);
        // A document just read must look untouched: not modified, and with no undo step that would
        // take the user back to an empty page.
        QVERIFY(!document.isModified());
        QVERIFY(!document.isUndoAvailable());
        // The counter never sees the document, so its handling of skipped groups, binary data and
        // escapes has to agree with the reader's for each row.
        QCOMPARE(RtfReader::countLines(rtf), QuestionFile::questionCount(document));
    }

    // The Symbol font is missing from most systems: its text takes the document's face, and a
    // save writes the characters themselves, which read back the same.
    void symbolTextTakesTheDocumentsFace() {
        const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset204 Times New "
                               "Roman;}{\\f1\\fcharset2 Symbol;}{\\f3\\fcharset2 Wingdings;}}"
                               "\\'cf\\'e8 {\\f1\\b p}{\\f3 J}}";
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf(rtf, document));
        QCOMPARE(documentText(document), QStringLiteral("Пи πJ"));
        // Position 3 is the π, after П, и and a blank. Its face is font 0's, although the text was
        // in \f1, and the bold set in the same group must stay.
        QCOMPARE(formatAt(document, 3).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Times New Roman")});
        QVERIFY(formatAt(document, 3).fontWeight() >= QFont::Bold);
        // The J of the picture font keeps its face, since in another font it would be a plain
        // letter.
        QCOMPARE(formatAt(document, 4).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Wingdings")});
        QTextDocument again;
        QVERIFY(RtfReader::fromRtf(RtfWriter::toRtf(document), again));
        QCOMPARE(documentText(again), documentText(document));
    }

    // Blanks before the brace are accepted, as a row of text_data shows, but another character
    // there, such as the slash, makes the bytes something other than RTF.
    void notRtfLeavesTheDocument_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain text") << QByteArray("Вопрос 1\r\n");
        QTest::newRow("brace without rtf") << QByteArray("{\\rtx1 a}");
        QTest::newRow("slash before the brace") << QByteArray("/{\\rtf1 a}");
    }
    void notRtfLeavesTheDocument() {
        QFETCH(QByteArray, bytes);
        QTextDocument document;
        // Text is put in first so that a reader that cleared the document before checking the
        // header would be caught.
        document.setPlainText(QStringLiteral("kept"));
        QVERIFY(!RtfReader::fromRtf(bytes, document));
        QCOMPARE(document.toPlainText(), QStringLiteral("kept"));
        QCOMPARE(RtfReader::countLines(bytes), -1);
    }

    // Each letter of the text occurs once, so it can serve as the name of the run it stands in.
    // Most formats are switched off before the next letter, and the letters after them show that
    // nothing carries over.
    void characterFormats() {
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf(
            "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Courier New;}}"
            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
            "\\f0\\fs20 a\\b b\\b0\\i i\\i0\\ul u\\ulnone\\strike s\\strike0\\super p\\nosupersub"
            "\\sub d\\nosupersub\\cf1 r\\cf0\\highlight2 h\\highlight0{\\f1\\fs31 c}n}",
            document));
        const QString text = document.toPlainText();
        QCOMPARE(text, QStringLiteral("abiuspdrhcn"));
        auto at = [&](QChar c) {
            return formatAt(document, int(text.indexOf(c)));
        };
        QCOMPARE(at(u'a').fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
        // \fs counts half points: 20 is 10 points, and 31 further down is 15.5, which whole points
        // could not hold.
        QCOMPARE(at(u'a').fontPointSize(), 10.0);
        QCOMPARE(at(u'a').fontWeight(), int(QFont::Normal));
        QCOMPARE(at(u'b').fontWeight(), int(QFont::Bold));
        QVERIFY(at(u'i').fontItalic());
        QVERIFY(!at(u'u').fontItalic());
        QVERIFY(at(u'u').fontUnderline());
        QVERIFY(at(u's').fontStrikeOut());
        QCOMPARE(at(u'p').verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QCOMPARE(at(u'd').verticalAlignment(), QTextCharFormat::AlignSubScript);
        // The colour table opens with an empty entry, number 0, the default colour, so \cf1 is the
        // red one and \highlight2 the blue one.
        QCOMPARE(at(u'r').foreground().color(), QColor(255, 0, 0));
        // \cf0 must take the colour away and not set black: a property left here would fix the
        // text's colour whatever the default is.
        QVERIFY(!at(u'h').hasProperty(QTextFormat::ForegroundBrush));
        QCOMPARE(at(u'h').background().color(), QColor(0, 0, 255));
        QCOMPARE(at(u'c').fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Courier New")});
        QCOMPARE(at(u'c').fontPointSize(), 15.5);
        // the group's end restores the format around it
        QCOMPARE(at(u'n').fontPointSize(), 10.0);
        QCOMPARE(at(u'n').fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    }

    void emptyEquationFieldShiftsItsArgument_data() {
        QTest::addColumn<QByteArray>("shift");
        QTest::addColumn<int>("alignment");
        QTest::newRow("down") << QByteArray("do5") << int(QTextCharFormat::AlignSubScript);
        QTest::newRow("up") << QByteArray("up8") << int(QTextCharFormat::AlignSuperScript);
    }
    // do5 lowers the argument and up8 raises it. The distance is not kept, just its direction, as
    // subscript or superscript.
    void emptyEquationFieldShiftsItsArgument() {
        QFETCH(QByteArray, shift);
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf("{\\rtf1 H{\\field{\\*\\fldinst EQ \\\\s\\\\" + shift +
                                       "({\\fs16 2})}{\\fldrslt }}O}",
                                   document));
        QCOMPARE(document.toPlainText(), QStringLiteral("H2O"));
        QTEST(int(formatAt(document, 1).verticalAlignment()), "alignment");
        // H and O, on both sides of the field, stay on the line: the shift ends with the argument.
        for (int at : {0, 2})
            QCOMPARE(formatAt(document, at).verticalAlignment(), QTextCharFormat::AlignNormal);
    }

    // A SYMBOL field's character takes its \\s size; a picture font's glyph keeps its face, a
    // Symbol character the text's own; the text after it is as before.
    void symbolFieldTakesItsSizeAndFace() {
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf(
            "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f3\\fcharset2 Symbol;}}\\f0\\fs20 a"
            "{\\field{\\*\\fldinst SYMBOL 216 \\\\f \"Wingdings\" \\\\s 14}{\\fldrslt }}"
            "{\\field{\\*\\fldinst SYMBOL 177 \\\\f \"Symbol\" \\\\s 12}{\\fldrslt\\f3\\fs24 }}b}",
            document));
        QCOMPARE(document.toPlainText(), u"a\uF0D8±b"_s);
        // The font table has no Wingdings, so the face must come from the field's instruction.
        QCOMPARE(formatAt(document, 1).fontFamilies().toStringList(), QStringList{u"Wingdings"_s});
        QCOMPARE(formatAt(document, 1).fontPointSize(), 14.0);
        QCOMPARE(formatAt(document, 2).fontFamilies().toStringList(), QStringList{u"Arial"_s});
        // The size is the 12 of \s; the text around the field has \fs20, which is 10 points.
        QCOMPARE(formatAt(document, 2).fontPointSize(), 12.0);
        // \f3\fs24 stood inside the empty result and must not reach the b, which is Arial at 10
        // points as before the field.
        QCOMPARE(formatAt(document, 3).fontFamilies().toStringList(), QStringList{u"Arial"_s});
        QCOMPARE(formatAt(document, 3).fontPointSize(), 10.0);
    }

    void fontNamesOfOldWindows() {
        QTextDocument document;
        QVERIFY(
            RtfReader::fromRtf("{\\rtf1{\\fonttbl{\\f0\\froman\\fcharset204{\\*\\fname Times New "
                               "Roman;}Times New Roman CYR;}{\\f1 Arial CE;}{\\f2 CE;}}"
                               "\\f0 a\\f1 b\\f2 c}",
                               document));
        // The entry holds a group with \fname before its own name, and the name that comes out is
        // Times New Roman alone, without the CYR and without the two run together.
        QCOMPARE(formatAt(document, 0).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Times New Roman")});
        // The script's suffix CE is cut off, as the font of today's systems is plain Arial. The
        // third font is called CE and nothing else, so cutting would leave it without a name, and
        // it stays whole.
        QCOMPARE(formatAt(document, 1).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Arial")});
        QCOMPARE(formatAt(document, 2).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("CE")});
    }

    void paragraphFormats() {
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf("{\\rtf1\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa240 x\\par"
                                   "\\pard\\qr y\\par\\pard\\qj\\sl360\\slmult1 z\\par"
                                   "\\pard\\sl-300\\slmult0 w}",
                                   document));
        QCOMPARE(document.blockCount(), 4);
        const QTextBlockFormat x = document.findBlockByNumber(0).blockFormat();
        QCOMPARE(x.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // Measures are twips, 1440 to the inch, and the document counts 96 pixels to the inch, so
        // a pixel is 15 twips: 720 gives 48, 360 gives 24 and 120 gives 8.
        QCOMPARE(x.leftMargin(), 48.0);
        QCOMPARE(x.rightMargin(), 24.0);
        QCOMPARE(x.textIndent(), -24.0);
        QCOMPARE(x.topMargin(), 8.0);
        QCOMPARE(x.bottomMargin(), 16.0);
        const QTextBlockFormat y = document.findBlockByNumber(1).blockFormat();
        QCOMPARE(y.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // \pard clears what the paragraph before had set; without that y would inherit the margin
        // of 48.
        QCOMPARE(y.leftMargin(), 0.0);
        const QTextBlockFormat z = document.findBlockByNumber(2).blockFormat();
        QCOMPARE(z.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
        QCOMPARE(z.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        // With \slmult1 the number counts 240ths of a line: 360 / 240 is one and a half lines, 150
        // per cent.
        QCOMPARE(z.lineHeight(), 150.0);
        const QTextBlockFormat w = document.findBlockByNumber(3).blockFormat();
        // A negative \sl means exactly that height: 300 twips are 20 pixels, and the sign must not
        // reach the document.
        QCOMPARE(w.lineHeightType(), int(QTextBlockFormat::FixedHeight));
        QCOMPARE(w.lineHeight(), 20.0);
    }

    // Damaged files give paragraph measures up to the ends of an int; they are read within
    // 22 inches (2112 pixels), and written and read again they stay the same.
    void extremeParagraphMeasuresAreBounded_data() {
        QTest::addColumn<QByteArray>("words");
        // This number has no positive counterpart in an int, so taking its absolute value before
        // bounding it would overflow.
        QTest::newRow("least line spacing") << QByteArray("\\sl-2147483648");
        QTest::newRow("greatest line spacing") << QByteArray("\\sl2147483647");
        QTest::newRow("greatest multiple line spacing") << QByteArray("\\sl2147483647\\slmult1");
        QTest::newRow("least indents")
            << QByteArray("\\li-2147483648\\ri-2147483648\\fi-2147483648");
        QTest::newRow("greatest spacing") << QByteArray("\\sb2147483647\\sa2147483647");
        // These do not fit into an int at all, so the bound has to hold while the digits are being
        // read and not just afterwards.
        QTest::newRow("more digits than an int") << QByteArray("\\li-99999999999999\\fi9999999999");
    }
    void extremeParagraphMeasuresAreBounded() {
        QFETCH(QByteArray, words);
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf("{\\rtf1\\pard" + words + " x}", document));
        const QTextBlockFormat f = document.firstBlock().blockFormat();
        for (const double length :
             {f.leftMargin(), f.rightMargin(), f.textIndent(), f.topMargin(), f.bottomMargin()})
            QVERIFY2(std::abs(length) <= 2112.0, qPrintable(QString::number(length)));
        if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight)
            QCOMPARE(f.lineHeight(), 13200.0); // 31680 240ths of a line, in per cent
        else
            QVERIFY(f.lineHeight() >= 0 && f.lineHeight() <= 2112.0);
        // The format must come back equal, so a bounded value has to be one the writer can put
        // into twips exactly: 2112 pixels are 31680.
        QTextDocument again;
        QVERIFY(RtfReader::fromRtf(RtfWriter::toRtf(document), again));
        QCOMPARE(again.firstBlock().blockFormat(), f);
    }

    // A few kilobytes can hold pictures of more pixels than any document needs: beyond a
    // document's budget of decoded pixels a picture is shown as a grey box of its size, keeps its
    // bytes and is written back as it came.
    void picturesBeyondTheBudgetKeepTheirBytes() {
        // 16.8 million pixels in 10 kB of PNG: three are more than a document may decode.
        QImage huge(4100, 4100, QImage::Format_Mono);
        // One value in every pixel is what lets so large a picture shrink to a few kilobytes.
        huge.fill(1);
        const QByteArray png = imageBytes(huge);
        QByteArray rtf = "{\\rtf1 a";
        for (int i = 0; i < 3; ++i)
            rtf += "{\\pict\\pngblip\\picwgoal900\\pichgoal900 " + png.toHex() + "}";
        rtf += "b}";
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf(rtf, document));
        QCOMPARE(document.toRawText(), QStringLiteral("a\uFFFC\uFFFC\uFFFCb"));
        const QList<QTextImageFormat> images = documentImages(document);
        QCOMPARE(images.size(), 3);
        const auto shown = [&document](const QTextImageFormat& image) {
            return document.resource(QTextDocument::ImageResource, QUrl(image.name()))
                .value<QImage>();
        };
        // 900 twips are 60 pixels, so the first two are decoded at the size shown. The third is
        // refused all the same, which means that the picture's own 4100 by 4100 pixels count and
        // not the 60 by 60 that remain: the budget lies between two such pictures, 33.6 million
        // pixels, and three, 50.4 million.
        QCOMPARE(shown(images[0]).size(), QSize(60, 60));
        QCOMPARE(shown(images[1]).size(), QSize(60, 60));
        const QImage box = shown(images[2]);
        // The resource is a single grey pixel; the width in the picture's format stretches it to
        // the size the picture would have had.
        QCOMPARE(box.size(), QSize(1, 1));
        QCOMPARE(box.pixelColor(0, 0), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(images[2].width(), 60.0);

        QTextDocument again;
        QVERIFY(RtfReader::fromRtf(RtfWriter::toRtf(document), again));
        const QList<QTextImageFormat> written = documentImages(again);
        QCOMPARE(written.size(), 3);
        // The third picture was never decoded, so the writer must work from the bytes kept in the
        // property and not from the image on show.
        for (const QTextImageFormat& image : written)
            QCOMPARE(image.property(DocumentTerms::PictureDataProperty).toByteArray(), png);
    }

    void pictures() {
        QImage red(3, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QByteArray png = imageBytes(red);
        const QByteArray rtf = "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip\\picw3\\pich2"
                               "\\picwgoal450\\pichgoal300 " +
                               png.toHex() +
                               "}}{\\nonshppict{\\pict\\wmetafile8 0102}}"
                               "{\\pict\\wmetafile8\\picw2540\\pich1270 01020304}b}";
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf(rtf, document));
        // The file holds three pictures and two are shown: the one in \nonshppict is the older
        // form of the PNG before it. The last metafile stands in no such group and is a picture in
        // its own right.
        QCOMPARE(document.toRawText(), QStringLiteral("a\uFFFC\uFFFCb"));
        const QList<QTextImageFormat> images = documentImages(document);
        QCOMPARE(images.size(), 2);
        // the PNG at its goal size, drawn from its own pixels
        QCOMPARE(images[0].width(), 30.0);
        QCOMPARE(images[0].height(), 20.0);
        const QImage shown =
            document.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
        QCOMPARE(shown.size(), QSize(3, 2));
        QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(images[0].property(DocumentTerms::PictureDataProperty).toByteArray(), png);
        // the metafile keeps its bytes and its size in hundredths of a millimetre (1 by 0.5 in)
        QCOMPARE(images[1].property(DocumentTerms::PictureDataProperty).toByteArray(),
                 QByteArray("\x01\x02\x03\x04"));
        QCOMPARE(images[1].width(), 96.0);
        QCOMPARE(images[1].height(), 48.0);
        // Images are looked up in the document by name, so a shared name would make both places
        // show the same picture.
        QVERIFY(images[0].name() != images[1].name());
        QCOMPARE(RtfReader::countLines(rtf), 1);
    }

    // Floating and anchored pictures are drawing shapes whose "pib" property holds the picture
    // (LibreOffice writes \picscalex45 with a goal twice the shape's size): each is shown where
    // it is anchored, as large as the shape. A fallback for older readers (\shprslt after the
    // shape, \nonshppict after \shppict) is shown only where the shape showed no picture, and
    // the text of a text box is no text of the document.
    void shapePictures_data() {
        // The sizes are chosen to tell their sources apart. The shape is 1755 - 255 = 1500 twips
        // wide and 841 - 91 = 750 high, or 100 by 50 pixels. The PNG's own goal is 200 by 100, at
        // 45 per cent 90 by 45, and the metafile's own size is 96 by 48.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QSizeF>>("sizes");
        QTest::addColumn<QList<int>>("kinds");
        const QByteArray png = imageBytes(QImage(4, 2, QImage::Format_RGB32)).toHex();
        const QByteArray pngPicture =
            "{\\pict\\picscalex45\\picscaley45\\picw100\\pich50\\picwgoal3000\\pichgoal1500"
            "\\pngblip\r\n" +
            png + "}";
        const QByteArray wmfPicture =
            "{\\pict\\wmetafile8\\picw2540\\pich1270 " + wmfHolding(dib(Qt::blue)).toHex() + "}";
        const auto shape = [](const QByteArray& properties, const QByteArray& result = {}) {
            // The properties go inside \shpinst and the result after it, but still within \shp,
            // which is where a fallback for the shape is looked for.
            return "{\\shp{\\*\\shpinst\\shpwr2\\shpwrk3\\shpbypara\\shptop91\\shpbottom841"
                   "\\shpleft255\\shpright1755{\\sp{\\sn shapeType}{\\sv 75}}" +
                   properties + "}" + result + "}";
        };
        const int png_ = int(DocumentTerms::PictureKind::Png);
        const int wmf_ = int(DocumentTerms::PictureKind::Wmf);
        QTest::newRow("LibreOffice's anchored picture")
            << "a" + shape("{\\sp{\\sn wzName}{\\sv }}{\\sp{\\sn pib}{\\sv " + pngPicture + "}}") +
                   "b"
            << QStringLiteral("a\uFFFCb") << QList<QSizeF>{{100, 50}} << QList<int>{png_};
        QTest::newRow("Word's floating picture, its fallback not shown")
            << "a" +
                   shape("{\\sp{\\sn pib}{\\sv " + pngPicture + "}}",
                         "{\\shprslt\\par\\pard\\ql " + wmfPicture + "\\par}") +
                   "b"
            << QStringLiteral("a\uFFFCb") << QList<QSizeF>{{100, 50}} << QList<int>{png_};
        // The pib property is there but empty, so the fallback is used. It takes the shape's 100
        // by 50, not its own 96 by 48, and the \par words around it must not break the line
        // between a and b.
        QTest::newRow("fallback of a shape without a picture, at the shape's size")
            << "a" +
                   shape("{\\sp{\\sn pib}{\\sv }}",
                         "{\\shprslt\\par\\pard\\ql " + wmfPicture + "\\par}") +
                   "b"
            << QStringLiteral("a\uFFFCb") << QList<QSizeF>{{100, 50}} << QList<int>{wmf_};
        // The words of the box stand in \shptxt and again in the fallback. Both must be left out,
        // even though this shape showed no picture and its fallback is therefore looked into.
        QTest::newRow("text box: neither its text nor its fallback's")
            << "a" +
                   shape("{\\sp{\\sn fFitShapeToText}{\\sv 1}}{\\shptxt\\pard box\\par}",
                         "{\\shprslt{\\*\\do\\dptxbx{\\dptxbxtext\\pard box\\par}}}") +
                   "b"
            << QStringLiteral("ab") << QList<QSizeF>{} << QList<int>{};
        // The second shape must show its own picture, although one was already shown in the same
        // group: what has been shown is remembered for a shape and not for the whole group.
        QTest::newRow("a group of shapes, each with its picture")
            << "{\\shpgrp{\\*\\shpinst{\\sp{\\sn groupLeft}{\\sv 0}}" +
                   shape("{\\sp{\\sn pib}{\\sv " + pngPicture + "}}") +
                   shape("{\\sp{\\sn pib}{\\sv " + wmfPicture + "}}") + "}}"
            << QStringLiteral("\uFFFC\uFFFC") << QList<QSizeF>{{100, 50}, {100, 50}}
            << QList<int>{png_, wmf_};
        QTest::newRow("the picture of a property other than pib is no picture")
            << "a" + shape("{\\sp{\\sn fillBlip}{\\sv " + pngPicture + "}}") + "b"
            << QStringLiteral("ab") << QList<QSizeF>{} << QList<int>{};
        // Outside a shape the picture's own measures hold: 3000 twips at 45 per cent are 90
        // pixels. The line end between the two groups must not part the fallback from its picture.
        QTest::newRow("older readers' picture after one shown")
            << "a{\\*\\shppict" + pngPicture + "}\r\n{\\nonshppict" + wmfPicture + "}b"
            << QStringLiteral("a\uFFFCb") << QList<QSizeF>{{90, 45}} << QList<int>{png_};
        // \shppict is present, but its Macintosh picture is not shown, so its mere presence must
        // not hide the fallback.
        QTest::newRow("older readers' picture after one not shown")
            << "a{\\*\\shppict{\\pict\\macpict 0102}}{\\nonshppict" + wmfPicture + "}b"
            << QStringLiteral("a\uFFFCb") << QList<QSizeF>{{96, 48}} << QList<int>{wmf_};
        QTest::newRow("older readers' picture alone")
            << "a{\\nonshppict" + wmfPicture + "}b" << QStringLiteral("a\uFFFCb")
            << QList<QSizeF>{{96, 48}} << QList<int>{wmf_};
    }
    void shapePictures() {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(QList<QSizeF>, sizes);
        QFETCH(QList<int>, kinds);
        const QByteArray rtf = "{\\rtf1\\ansi " + body + "}";
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf(rtf, document));
        QCOMPARE(documentText(document), text);
        // The counter must see a picture in the same places as the reader, including shapes and
        // fallbacks that show none.
        QCOMPARE(RtfReader::countLines(rtf), QuestionFile::questionCount(document));
        const QList<QTextImageFormat> images = documentImages(document);
        QCOMPARE(images.size(), sizes.size());
        for (qsizetype i = 0; i < images.size(); ++i) {
            QCOMPARE(QSizeF(images[i].width(), images[i].height()), sizes[i]);
            QCOMPARE(images[i].intProperty(DocumentTerms::PictureKindProperty), kinds[i]);
        }
        // Saved, the pictures stay where they were, as large.
        QTextDocument again;
        QVERIFY(RtfReader::fromRtf(RtfWriter::toRtf(document), again));
        QCOMPARE(documentText(again), text);
        const QList<QTextImageFormat> written = documentImages(again);
        QCOMPARE(written.size(), sizes.size());
        for (qsizetype i = 0; i < written.size(); ++i)
            QCOMPARE(QSizeF(written[i].width(), written[i].height()), sizes[i]);
    }

    // Every kind of picture is shown by its own pixels (a metafile by the bitmap it holds),
    // decoded no larger than it is shown, and keeps its bytes.
    void picturesAreDecodedNoLargerThanShown_data() {
        // The picture has the same proportions as its goal size, 4 to 3, so that it can be scaled
        // to 60 by 45 without distortion.
        QImage blue(400, 300, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QSize>("decoded");
        const QSize one(1, 1);
        const QSize shown(60, 45); // \picwgoal900\pichgoal675
        // The small bitmaps are expected as one pixel: the size shown is an upper limit, and a
        // picture below it is not enlarged when decoded.
        QTest::newRow("bitmap") << QByteArray("dibitmap0") << dib(Qt::blue) << one;
        QTest::newRow("WMF") << QByteArray("wmetafile8") << wmfHolding(dib(Qt::blue)) << one;
        QTest::newRow("EMF") << QByteArray("emfblip") << emfHolding(dib(Qt::blue)) << one;
        QTest::newRow("large PNG") << QByteArray("pngblip") << imageBytes(blue) << shown;
        QTest::newRow("large JPEG") << QByteArray("jpegblip") << imageBytes(blue, "JPEG") << shown;
        // A bitmap in RTF starts at its info header, so the 14 bytes of the BMP file header are
        // cut off here and the reader has to manage without them.
        QTest::newRow("large bitmap") // without the file header
            << QByteArray("dibitmap0") << imageBytes(blue, "BMP").sliced(14) << shown;
    }
    void picturesAreDecodedNoLargerThanShown() {
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, data);
        QFETCH(QSize, decoded);
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf("{\\rtf1{\\pict\\" + kind + "\\picwgoal900\\pichgoal675 " +
                                       data.toHex() + "}}",
                                   document));
        const QList<QTextImageFormat> images = documentImages(document);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].width(), 60.0);
        QCOMPARE(images[0].height(), 45.0);
        const QImage shown =
            document.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
        QCOMPARE(shown.size(), decoded);
        // The limits are loose because JPEG changes colours slightly; a picture that was not
        // decoded, grey or black, would still fail.
        const QColor centre = shown.pixelColor(decoded.width() / 2, decoded.height() / 2);
        QVERIFY2(centre.blue() > 200 && centre.red() < 50, qPrintable(centre.name()));
        // Scaling touches the image on show and not the kept bytes, so a save loses no detail.
        QCOMPARE(images[0].property(DocumentTerms::PictureDataProperty).toByteArray(), data);
    }

    // The second line has no text at all, just a picture with two bytes of data. Both counts must
    // take it as a line, or a question that consists of a picture would go missing.
    void pictureAloneOnTheLastLineCounts() {
        const QByteArray rtf = "{\\rtf1 a\\par {\\pict\\wmetafile8 0102}}";
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf(rtf, document));
        QCOMPARE(QuestionFile::questionCount(document), 2);
        QCOMPARE(RtfReader::countLines(rtf), 2);
    }

    void emptyLinesKeepTheirSize() {
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf("{\\rtf1\\fs40 a\\par\\par b}", document));
        // An empty line has no characters to carry a size, so the 20 points of \fs40 must be in
        // the block's own character format, or the line would shrink to the default height.
        QCOMPARE(document.findBlockByNumber(1).charFormat().fontPointSize(), 20.0);
    }
};

// The macro starts an application object before the tests, which the fonts and text layouts need.
// The class is declared in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
