// Numbered and bulleted lists of Word, OpenDocument and RTF files: their items become the items of
// QTextLists that show the labels the word processors show ("1.", "а)", "IV.", "•"), while the
// labels stay out of the text, so that questions, counts and plain text are the items' text.
#include "support/DocumentText.h"
#include "support/ZipFixture.h"
#include "text/DocumentIo.h"
#include "text/FormattedLines.h"
#include "text/ListLabels.h"
#include "text/QuestionFile.h"
#include "text/office/OfficeDocuments.h"
#include "text/rtf/RtfReader.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using namespace Quorvandel;

namespace {

// Each line of the document as its label, a bar and its text: "1.|one"; "|text" outside lists.
QStringList shown(const QTextDocument& document) {
    // Blocks outside lists yield an empty label and so start with the bar. Comparing these strings
    // checks the label, the text and the number of paragraphs in one step.
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        lines << ListLabels::labelText(b) + u'|' + b.text();
    return lines;
}

// A level of a Word list definition.
QString wordLevel(int level, const QString& format, const QString& text, int start = 1,
                  const QString& extra = {}) {
    // Joined, not filled in with arg(): the level text holds placeholders of its own ("%1.").
    return QStringLiteral("<w:lvl w:ilvl=\"") + QString::number(level) +
           QStringLiteral("\"><w:start w:val=\"") + QString::number(start) +
           QStringLiteral("\"/><w:numFmt w:val=\"") + format +
           QStringLiteral("\"/><w:lvlText w:val=\"") + text +
           QStringLiteral("\"/><w:pPr><w:ind w:left=\"") + QString::number(720 * (level + 1)) +
           QStringLiteral("\" w:hanging=\"360\"/></w:pPr>") + extra + QStringLiteral("</w:lvl>");
}

// The fragments use the prefix "w", which is declared on this root element; without it the part
// would not be well-formed XML. The bytes are UTF-8, as the declaration says.
QByteArray numberingPart(const QString& content) {
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:numbering "
            "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" +
            content + "</w:numbering>")
        .toUtf8();
}

// A paragraph of a Word body, numbered by the instance and level when `instance` is not 0.
QString wordParagraph(const QString& text, int instance = 0, int level = 0) {
    // Instance 0 leaves the properties out altogether. A paragraph that says numId 0 outright is
    // another case, written by hand in the row about styles.
    const QString numbering = instance == 0
                                  ? QString()
                                  : QStringLiteral("<w:pPr><w:numPr><w:ilvl w:val=\"%1\"/><w:numId "
                                                   "w:val=\"%2\"/></w:numPr></w:pPr>")
                                        .arg(level)
                                        .arg(instance);
    // Both values go in with one arg() call, which does not search inserted text for placeholders.
    // A text with "%2" in it would therefore stay as it is.
    return QStringLiteral("<w:p>%1<w:r><w:t>%2</w:t></w:r></w:p>").arg(numbering, text);
}

// The numbering goes in as an extra part under the name word/numbering.xml, beside the body that
// refers to its instances by number.
QByteArray wordWithNumbering(const QString& body, const QString& numbering,
                             const QString& styles = {}) {
    return wordDocument(body, styles, {},
                        {{QStringLiteral("word/numbering.xml"), numberingPart(numbering)}});
}

} // namespace

// Most tests build a small document in memory, read it, and compare each paragraph as
// "label|text". The same bytes are then read as FormattedLines and merely counted, so that three
// ways of reading must agree on what a line is. The remaining tests look at Qt's list format, at
// the painted labels and at lists that are saved and loaded again.
class TestLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numberText_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimal") << int(ListLabel::Decimal) << 12 << false << QStringLiteral("12");
        QTest::newRow("decimal zero")
            << int(ListLabel::DecimalZero) << 7 << false << QStringLiteral("07");
        QTest::newRow("letters") << int(ListLabel::LowerLatin) << 3 << false << QStringLiteral("c");
        // Without repetition the letters work like digits from A to Z with no zero: 28 is 1 × 26 +
        // 2, which gives "A" and then "B".
        QTest::newRow("letters count on past z")
            << int(ListLabel::UpperLatin) << 28 << false << QStringLiteral("AB");
        // With repetition the letter is that of the place within the alphabet, written once more
        // for each full pass: 28 is one pass of 26 and 2 over, so "b" is written twice.
        QTest::newRow("letters repeat past z as in Word")
            << int(ListLabel::LowerLatin) << 28 << true << QStringLiteral("bb");
        QTest::newRow("Roman") << int(ListLabel::UpperRoman) << 1994 << false
                               << QStringLiteral("MCMXCIV");
        QTest::newRow("small Roman")
            << int(ListLabel::LowerRoman) << 4 << false << QStringLiteral("iv");
        // Standard Roman letters end at 3999 (MMMCMXCIX), so a higher number falls back to digits.
        QTest::newRow("Roman past 3999")
            << int(ListLabel::UpperRoman) << 4000 << false << QStringLiteral("4000");
        QTest::newRow("Cyrillic") << int(ListLabel::LowerCyrillic) << 1 << true
                                  << QStringLiteral("а");
        // The ninth letter is "и", and the tenth is "к" because "й" is passed over. "ё" is passed
        // over as well, or "к" would come later still.
        QTest::newRow("Cyrillic skips й")
            << int(ListLabel::LowerCyrillic) << 10 << true << QStringLiteral("к");
        // The row fixes the length of the Cyrillic alphabet used here at 29 letters, and the next
        // one shows the wrap: 30 is one pass and 1 over, so "а" is doubled.
        QTest::newRow("Cyrillic capitals, the last letter")
            << int(ListLabel::UpperCyrillic) << 29 << true << QStringLiteral("Я");
        QTest::newRow("Cyrillic past я")
            << int(ListLabel::LowerCyrillic) << 30 << true << QStringLiteral("аа");
        // Letters have no sign for zero, so the number is written in digits and not as an empty
        // label.
        QTest::newRow("zero") << int(ListLabel::LowerLatin) << 0 << false << QStringLiteral("0");
    }
    void numberText() {
        QFETCH(int, kind);
        QFETCH(int, number);
        QFETCH(bool, repeat);
        QFETCH(QString, text);
        QCOMPARE(ListLabels::numberText(kind, number, repeat), text);
    }

    // Word's numbering: formats, level texts, start values, levels that restart under a new
    // item of the level above, instances that count on from each other or restart.
    void word_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QStringList>("lines");
        // Levels count from 0 in w:ilvl but from 1 in the level text, so "%2)" on level 1 is that
        // level's own number. The text of level 2 names three levels, each shown in its own
        // format.
        const QString decimal =
            QStringLiteral("<w:abstractNum w:abstractNumId=\"0\">") +
            wordLevel(0, QStringLiteral("decimal"), QStringLiteral("%1.")) +
            wordLevel(1, QStringLiteral("russianLower"), QStringLiteral("%2)")) +
            wordLevel(2, QStringLiteral("lowerLetter"), QStringLiteral("%1.%2.%3")) +
            QStringLiteral("</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId "
                           "w:val=\"0\"/></w:num>");
        // "Два" is a new item of level 0, so the letters under it begin again and "гамма" is "а)",
        // not "в)". The last label, "2.а.a", is built from decimal 2, the Cyrillic "а" of "гамма"
        // and a Latin "a"; the first two look alike but are different characters.
        QTest::newRow("numbered, then Cyrillic letters under each number")
            << wordWithNumbering(wordParagraph(QStringLiteral("Вопросы")) +
                                     wordParagraph(QStringLiteral("Один"), 1) +
                                     wordParagraph(QStringLiteral("альфа"), 1, 1) +
                                     wordParagraph(QStringLiteral("бета"), 1, 1) +
                                     wordParagraph(QStringLiteral("Два"), 1) +
                                     wordParagraph(QStringLiteral("гамма"), 1, 1) +
                                     wordParagraph(QStringLiteral("deep"), 1, 2),
                                 decimal)
            << QStringList{QStringLiteral("|Вопросы"),  QStringLiteral("1.|Один"),
                           QStringLiteral("а)|альфа"),  QStringLiteral("б)|бета"),
                           QStringLiteral("2.|Два"),    QStringLiteral("а)|гамма"),
                           QStringLiteral("2.а.a|deep")};
        // The paragraph between carries no numbering and does not end the list. The count belongs
        // to the numbering instance and not to a run of neighbouring paragraphs.
        QTest::newRow("a list goes on after other paragraphs")
            << wordWithNumbering(wordParagraph(QStringLiteral("one"), 1) +
                                     wordParagraph(QStringLiteral("between")) +
                                     wordParagraph(QStringLiteral("two"), 1),
                                 decimal)
            << QStringList{QStringLiteral("1.|one"), QStringLiteral("|between"),
                           QStringLiteral("2.|two")};
        // Three instances share one definition that starts at 4. Instances 5 and 6 add nothing of
        // their own, while 7 overrides the start of level 0 with 1.
        const QString restarting =
            QStringLiteral("<w:abstractNum w:abstractNumId=\"3\">") +
            wordLevel(0, QStringLiteral("upperRoman"), QStringLiteral("%1)"), 4) +
            QStringLiteral("</w:abstractNum>"
                           "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"3\"/></w:num>"
                           "<w:num w:numId=\"6\"><w:abstractNumId w:val=\"3\"/></w:num>"
                           "<w:num w:numId=\"7\"><w:abstractNumId w:val=\"3\"/><w:lvlOverride "
                           "w:ilvl=\"0\"><w:startOverride w:val=\"1\"/></w:lvlOverride></w:num>");
        QTest::newRow("start value; instances count on, or restart")
            << wordWithNumbering(wordParagraph(QStringLiteral("a"), 5) +
                                     wordParagraph(QStringLiteral("b"), 6) +
                                     wordParagraph(QStringLiteral("c"), 7) +
                                     wordParagraph(QStringLiteral("d"), 7),
                                 restarting)
            << QStringList{QStringLiteral("IV)|a"), QStringLiteral("V)|b"), QStringLiteral("I)|c"),
                           QStringLiteral("II)|d")};
        // The bullets are stored as codes that make sense in their own fonts: U+F0B7 is a
        // private-use code for the dot in Symbol, and a plain "o" in Courier New stands for a
        // white bullet. The expected labels are ordinary Unicode characters, so they show in any
        // font that has them.
        const QString bullets =
            QStringLiteral("<w:abstractNum w:abstractNumId=\"1\">") +
            wordLevel(0, QStringLiteral("bullet"), QStringLiteral("\uF0B7"), 1,
                      QStringLiteral("<w:rPr><w:rFonts w:ascii=\"Symbol\" "
                                     "w:hAnsi=\"Symbol\"/></w:rPr>")) +
            wordLevel(1, QStringLiteral("bullet"), QStringLiteral("o"), 1,
                      QStringLiteral("<w:rPr><w:rFonts w:ascii=\"Courier New\"/></w:rPr>")) +
            QStringLiteral("</w:abstractNum><w:num w:numId=\"2\"><w:abstractNumId "
                           "w:val=\"1\"/></w:num>");
        QTest::newRow("bullets of the Symbol font and Word's white bullet")
            << wordWithNumbering(wordParagraph(QStringLiteral("x"), 2) +
                                     wordParagraph(QStringLiteral("y"), 2, 1),
                                 bullets)
            << QStringList{QStringLiteral("•|x"), QStringLiteral("◦|y")};
        // The style gives instance 1 and no level, which means level 0. The second paragraph has
        // the same style, but its own numId 0 comes before the style's and leaves it without a
        // label.
        QTest::newRow("numbered by the paragraph's style; numbering 0 takes it away")
            << wordWithNumbering(
                   QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Numbered\"/></w:pPr><w:r><w:t>"
                                  "styled</w:t></w:r></w:p>"
                                  "<w:p><w:pPr><w:pStyle w:val=\"Numbered\"/><w:numPr><w:numId "
                                  "w:val=\"0\"/></w:numPr></w:pPr><w:r><w:t>plain</w:t></w:r>"
                                  "</w:p>"),
                   decimal,
                   QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"Numbered\"><w:pPr>"
                                  "<w:numPr><w:numId w:val=\"1\"/></w:numPr></w:pPr></w:style>"))
            << QStringList{QStringLiteral("1.|styled"), QStringLiteral("|plain")};
        // Instance 9 is not defined, so the paragraph is read as plain text; the document as a
        // whole still loads.
        QTest::newRow("an instance the numbering lacks numbers nothing")
            << wordWithNumbering(wordParagraph(QStringLiteral("x"), 9), decimal)
            << QStringList{QStringLiteral("|x")};
    }
    void word() {
        QFETCH(QByteArray, document);
        QFETCH(QStringList, lines);
        checkRead(document, lines);
    }

    // OpenDocument lists: their style's formats, prefixes and suffixes, the levels shown, start
    // values, lists that continue others, headers and the items' further paragraphs.
    void openDocumentLists_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QStringList>("lines");
        // L1 starts at 3 and gives its three levels different forms. Level 3 shows three levels at
        // once, inside its own parentheses. Level 2 has letter-sync, which repeats a letter past
        // the end of the alphabet. L2 is a single level with a dash for its bullet.
        const QString styles = QStringLiteral(
            "<text:list-style style:name=\"L1\">"
            "<text:list-level-style-number text:level=\"1\" style:num-suffix=\".\" "
            "style:num-format=\"1\" text:start-value=\"3\"><style:list-level-properties "
            "text:list-level-position-and-space-mode=\"label-alignment\">"
            "<style:list-level-label-alignment text:label-followed-by=\"listtab\" "
            "fo:text-indent=\"-0.635cm\" fo:margin-left=\"1.27cm\"/>"
            "</style:list-level-properties></text:list-level-style-number>"
            "<text:list-level-style-number text:level=\"2\" style:num-suffix=\")\" "
            "style:num-format=\"а\" style:num-letter-sync=\"true\"/>"
            "<text:list-level-style-number text:level=\"3\" style:num-prefix=\"(\" "
            "style:num-suffix=\")\" style:num-format=\"i\" text:display-levels=\"3\"/>"
            "</text:list-style>"
            "<text:list-style style:name=\"L2\"><text:list-level-style-bullet text:level=\"1\" "
            "text:bullet-char=\"–\"/></text:list-style>");
        // `inner` goes inside the item, after its paragraph. That is how OpenDocument nests: the
        // depth of the lists gives the level, and no level number is written.
        const auto item = [](const QString& text, const QString& inner = {}) {
            return QStringLiteral("<text:list-item><text:p>%1</text:p>%2</text:list-item>")
                .arg(text, inner);
        };
        // An inner list is made without attributes and so names no style; it takes the one of the
        // list around it, as the labels of the first row show.
        const auto list = [](const QString& items, const QString& attributes = {}) {
            return QStringLiteral("<text:list %1>%2</text:list>").arg(attributes, items);
        };
        // The outer list starts at 3, so its items are "3." and "4." with the nested ones between
        // them. For "deep" the numbers 3, б and i are joined by dots. The ")" of level 2 is left
        // out there, and the parentheses are those of level 3.
        QTest::newRow("levels, start value, Cyrillic letters, the levels shown")
            << openDocument(list(item(QStringLiteral("Один"),
                                      list(item(QStringLiteral("альфа")) +
                                           item(QStringLiteral("бета"),
                                                list(item(QStringLiteral("deep")))))) +
                                     item(QStringLiteral("Два")),
                                 QStringLiteral("text:style-name=\"L1\"")),
                            styles)
            << QStringList{QStringLiteral("3.|Один"), QStringLiteral("а)|альфа"),
                           QStringLiteral("б)|бета"), QStringLiteral("(3.б.i)|deep"),
                           QStringLiteral("4.|Два")};
        // Traced by item: "a" starts at 3; "b" goes on from list1 by its id, across the paragraph
        // between; "c" goes on from the list just before it; "d" also continues, but the item's
        // own start value sets 10. "e" asks for no continuation, so the style's start of 3 applies
        // again.
        QTest::newRow("lists continue, restart, or start afresh")
            << openDocument(
                   list(item(QStringLiteral("a")),
                        QStringLiteral("text:style-name=\"L1\" xml:id=\"list1\"")) +
                       QStringLiteral("<text:p>between</text:p>") +
                       list(item(QStringLiteral("b")),
                            QStringLiteral("text:style-name=\"L1\" text:continue-list=\"list1\"")) +
                       list(item(QStringLiteral("c")), QStringLiteral("text:style-name=\"L1\" "
                                                                      "text:continue-numbering="
                                                                      "\"true\"")) +
                       list(QStringLiteral("<text:list-item text:start-value=\"10\"><text:p>d"
                                           "</text:p></text:list-item>"),
                            QStringLiteral("text:style-name=\"L1\" text:continue-numbering="
                                           "\"true\"")) +
                       list(item(QStringLiteral("e")), QStringLiteral("text:style-name=\"L1\"")),
                   styles)
            << QStringList{QStringLiteral("3.|a"),  QStringLiteral("|between"),
                           QStringLiteral("4.|b"),  QStringLiteral("5.|c"),
                           QStringLiteral("10.|d"), QStringLiteral("3.|e")};
        // The header and the second paragraph lie inside the list, yet have empty labels. The
        // second paragraph is still a line of its own in the count, not a part of "x".
        QTest::newRow("bullets; a header and an item's second paragraph are no items")
            << openDocument(
                   list(QStringLiteral("<text:list-header><text:p>head</text:p></text:list-header>"
                                       "<text:list-item><text:p>x</text:p><text:p>more</text:p>"
                                       "</text:list-item>"),
                        QStringLiteral("text:style-name=\"L2\"")),
                   styles)
            << QStringList{QStringLiteral("|head"), QStringLiteral("–|x"), QStringLiteral("|more")};
    }
    void openDocumentLists() {
        QFETCH(QByteArray, document);
        QFETCH(QStringList, lines);
        checkRead(document, lines);
    }

    // RTF lists as Word and LibreOffice write them (\listtable, \listoverridetable, \ls and
    // \ilvl, with the label older readers show in \listtext), and as Word 95 and the rich-edit
    // control do (\pn with \pntext). The label of \listtext and \pntext is the list's where the
    // paragraph is an item, and text where it is not.
    void rtf_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QStringList>("lines");
        // The outer group is left open for the rows to close. Font 1 has the symbol character set,
        // which decides how the byte B7 is read in the labels below.
        const QByteArray fonts =
            "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 "
            "Times New Roman;}{\\f1\\fcharset2 Symbol;}{\\f2\\fmodern\\fcharset204 "
            "Courier New;}}";
        // LibreOffice's: a numbered list and one of dashes, levels given by their indents.
        const QByteArray libreOffice =
            fonts +
            "{\\*\\listtable{\\list\\listtemplateid1\r\n"
            "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext "
            "\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\r\n"
            "{\\listlevel\\levelnfc58\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext "
            "\\'02\\'01);}{\\levelnumbers\\'01;}\\fi-360\\li1080}\\listid1}\r\n"
            "{\\list\\listtemplateid2{"
            "\\listlevel\\levelnfc23\\leveljc0\\levelstartat1\\levelfollow0"
            "{\\leveltext \\'01\\u8211 ?;}{\\levelnumbers;}\\fi-360\\li720}\\listid2}}"
            "{\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
            "{\\listoverride\\listid2\\listoverridecount0\\ls2}}\r\n"
            "\\pard\\plain \\s0 \\'c2\\'ee\\'ef\\'f0\\'ee\\'f1\\'fb:\r\n"
            "\\par \\pard\\plain \\s0{\\listtext\\pard\\plain  1.\\tab}\\ilvl0\\ls1 \\li720\\ri0"
            "\\lin720\\rin0\\fi-360{\\rtlch \\ltrch\\loch one}\r\n"
            "\\par \\pard\\plain \\s0{\\listtext\\pard\\plain  \\'e0)\\tab}\\ilvl1\\ls1 "
            "\\li1080\\fi-360{\\rtlch \\ltrch\\loch sub}\r\n"
            "\\par \\pard\\plain \\s0{\\listtext\\pard\\plain  2.\\tab}\\ilvl0\\ls1 \\li720"
            "\\fi-360{\\rtlch \\ltrch\\loch two}\r\n"
            "\\par \\pard\\plain \\s0{\\listtext\\pard\\plain \\u8211\\'96\\tab}\\ilvl0\\ls2 "
            "\\li720\\fi-360{\\rtlch \\ltrch\\loch dash}\r\n\\par }";
        // The final \par opens one more paragraph after the lists. It has no \ls after it, so it
        // appears as an empty line without a label.
        QTest::newRow("LibreOffice's lists")
            << libreOffice << QStringList{QStringLiteral("|Вопросы:"), QStringLiteral("1.|one"),
                                          QStringLiteral("а)|sub"),    QStringLiteral("2.|two"),
                                          QStringLiteral("–|dash"),    QStringLiteral("|")};
        // Word's: Symbol and Courier New bullets, a list restarted by its override, and the
        // \pn a Word 97 file adds for older readers, which the list table overrides.
        const QByteArray word =
            fonts +
            "{\\*\\listtable{\\list\\listtemplateid-5\\listhybrid{"
            "\\listlevel\\levelnfc23\\levelnfcn23"
            "\\leveljc0\\levelfollow0\\levelstartat1\\levelspace360\\levelindent0{\\leveltext"
            "\\leveltemplateid68747265\\'01\\u-3913 ?;}{\\levelnumbers;}\\f1\\fbias0 "
            "\\fi-360\\li720"
            "\\jclisttab\\tx720\\lin720 }{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0"
            "\\levelfollow0\\levelstartat1{\\leveltext\\leveltemplateid68747267\\'01o;}"
            "{\\levelnumbers;}\\f2\\fi-360\\li1440\\lin1440 }{\\listname ;}\\listid100}"
            "{\\list\\listtemplateid7{\\listlevel\\levelnfc2\\levelstartat3{\\leveltext\\'02\\'00.;"
            "}"
            "{\\levelnumbers\\'01;}\\fi-360\\li720}{\\listname ;}\\listid200}}"
            "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
            "{\\listoverride\\listid200\\listoverridecount0\\ls2}{\\listoverride\\listid200"
            "\\listoverridecount1{\\lfolevel\\listoverridestartat\\levelstartat1}\\ls3}}\r\n"
            "{\\listtext\\pard\\plain\\f1\\fs22 \\'b7\\tab}\\pard \\fi-360\\li720{\\*\\pn "
            "\\pnlvlbody\\ilvl0\\ls1\\pnrnot0\\pnf1\\pnstart1\\pnindent360\\pnhang {\\pntxtb "
            "\\'b7}}\\ls1\\adjustright {\\fs22 bullet\\par }"
            "{\\listtext\\pard\\plain\\f2\\fs22 o\\tab}\\pard \\fi-360\\li1440\\ls1\\ilvl1 "
            "{\\fs22 white\\par }"
            "{\\listtext\\pard\\plain iii.\\tab}\\pard \\fi-360\\li720\\ls2 {three\\par }"
            "{\\listtext\\pard\\plain iv.\\tab}\\pard \\fi-360\\li720\\ls2 {four\\par }"
            "{\\listtext\\pard\\plain i.\\tab}\\pard \\fi-360\\li720\\ls3 {again\\par }"
            "\\pard last}";
        // \ls2 gives iii and iv from the list's start value, and \ls3 then begins at i. The \pn
        // group in the first paragraph gives no second label, and the last paragraph is outside
        // lists because \pard comes before it.
        QTest::newRow("Word's lists")
            << word << QStringList{QStringLiteral("•|bullet"),   QStringLiteral("◦|white"),
                                   QStringLiteral("iii.|three"), QStringLiteral("iv.|four"),
                                   QStringLiteral("i.|again"),   QStringLiteral("|last")};
        // There is no list table here: each paragraph carries its whole definition in \pn, with
        // \pntxta as the text after the number. The second one repeats \pnstart1 and is still
        // "2.", as it follows an item of the same kind directly. After the plain paragraph a new
        // list starts at "a)".
        QTest::newRow("paragraph numbering of Word 95 and the rich-edit control")
            << fonts +
                   "{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent360\\pnstart1\\pndec"
                   "{\\pntxta.}}\\fi-360\\li360 one\\par "
                   "{\\pntext\\f0 2.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent360\\pnstart1\\pndec"
                   "{\\pntxta.}}two\\par "
                   "\\pard between\\par "
                   "{\\pntext\\f0 a)\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent360\\pnstart1\\pnlcltr"
                   "{\\pntxta)}}\\fi-360\\li360 anew\\par "
                   "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}"
                   "dot\\par\\pard}"
            << QStringList{QStringLiteral("1.|one"),   QStringLiteral("2.|two"),
                           QStringLiteral("|between"), QStringLiteral("a)|anew"),
                           QStringLiteral("•|dot"),    QStringLiteral("|")};
        // An override opened inside the level of another ends that level, and so the number
        // the level restarts at stays outside any override.
        QTest::newRow("an override inside an override's level")
            << fonts +
                   "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
                   "\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount1"
                   "{\\lfolevel{\\listoverride\\listid1\\levelstartat5\\ls2}\\levelstartat7}\\ls1}}"
                   "{\\listtext 1.\\tab}\\ls2 one\\par}"
            << QStringList{QStringLiteral("1.|one"), QStringLiteral("|")};
        // Three reasons for not being an item: no \ls at all, an \ls that no override defines, and
        // \pnlvlcont, which marks a paragraph that continues an item. In each case the label text
        // is the sole trace of the label, so it is kept with its tab, and the dot in Symbol still
        // becomes "•".
        QTest::newRow("a label outside lists is text")
            << fonts + "{\\listtext 1.\\tab}plain\\par "
                       "{\\listtext 2.\\tab}\\ls7 unknown list\\par "
                       "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlcont}continued}"
            << QStringList{QStringLiteral("|1.\tplain"), QStringLiteral("|2.\tunknown list"),
                           QStringLiteral("|•\tcontinued")};
    }
    void rtf() {
        QFETCH(QByteArray, document);
        QFETCH(QStringList, lines);
        // The same bytes go through the reader into a document and into plain lines, and are then
        // counted without either. fromRtf says by its result whether the data was RTF, so it is
        // checked before the content.
        QTextDocument read;
        QVERIFY(RtfReader::fromRtf(document, read));
        QCOMPARE(shown(read), lines);
        FormattedLines readLines;
        QVERIFY(RtfReader::fromRtf(document, readLines));
        QStringList texts;
        for (int i = 0; i < readLines.lineCount(); ++i)
            texts << readLines.lineText(i);
        QStringList expected;
        // Everything after the first bar is the text, even if it has bars of its own. Labels of
        // items are dropped here, while a label kept as text stays, since it stands after the bar.
        for (const QString& line : lines)
            expected << line.section(u'|', 1);
        QCOMPARE(texts, expected);
        QCOMPARE(RtfReader::countLines(document), QuestionFile::questionCount(read));
    }

    // The list's format is Qt's nearest, with the label's prefix and suffix; Cyrillic letters,
    // which Qt lacks, are letters there, and the label keeps them.
    void listFormats() {
        const QString numbering =
            QStringLiteral("<w:abstractNum w:abstractNumId=\"0\">") +
            wordLevel(0, QStringLiteral("russianUpper"), QStringLiteral("(%1)")) +
            QStringLiteral("</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId "
                           "w:val=\"0\"/></w:num>");
        QTextDocument document;
        QStringList notes;
        OfficeDocuments::read(wordWithNumbering(wordParagraph(QStringLiteral("x"), 1), numbering),
                              document, notes);
        const QTextList* list = document.begin().textList();
        QVERIFY(list);
        // Qt's style is what code that asks the list itself gets to see: Latin capitals. labelText
        // below gives the Cyrillic "А" all the same, so the true format has to be kept apart from
        // Qt's style.
        QCOMPARE(list->format().style(), QTextListFormat::ListUpperAlpha);
        QCOMPARE(list->format().numberPrefix(), QStringLiteral("("));
        QCOMPARE(list->format().numberSuffix(), QStringLiteral(")"));
        QCOMPARE(ListLabels::labelText(document.begin()), QStringLiteral("(А)"));
        // The hanging indent is the label's room: the text starts at the left indent.
        QCOMPARE(document.begin().blockFormat().leftMargin(), 48.0);
        // The hanging indent of 360 twips would be a first-line indent of -24 pixels; it is not
        // applied, or the text would start at 24, on top of the label.
        QCOMPARE(document.begin().blockFormat().textIndent(), 0.0);
    }

    // Qt draws no label of these lists; ListLabels::paint draws them, where the paragraph's
    // hanging indent gives them room.
    void labelsArePaintedWhereQtDrawsNone() {
        const QString numbering =
            QStringLiteral("<w:abstractNum w:abstractNumId=\"0\">") +
            wordLevel(0, QStringLiteral("russianLower"), QStringLiteral("%1)")) +
            QStringLiteral("</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId "
                           "w:val=\"0\"/></w:num>");
        QTextDocument document;
        QStringList notes;
        OfficeDocuments::read(wordWithNumbering(wordParagraph(QStringLiteral("альфа"), 1) +
                                                    wordParagraph(QStringLiteral("бета"), 1),
                                                numbering),
                              document, notes);
        // Without a margin the first line starts at the top left corner of the image, so the fixed
        // coordinates used below meet the labels.
        document.setDocumentMargin(0);
        document.setTextWidth(400);
        // Both images come from the same document and layout, and differ in the call to
        // ListLabels::paint alone. What one has and the other lacks is therefore the labels.
        const auto draw = [&document](bool labels) {
            QImage image(400, 60, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            document.drawContents(&painter);
            if (labels)
                ListLabels::paint(painter, document, QRectF());
            return image;
        };
        // The label's room: left of the text, which starts 48 pixels in (720 twips).
        const auto inked = [](const QImage& image, int row) {
            int pixels = 0;
            // Columns 20 to 45 take in most of the 24 pixels left for the label and stop short of
            // the text at 48. Each row is taken as a band 16 pixels high: row 0 is 0 to 15 and row
            // 1 is 16 to 31. A pixel counts as ink when it is darker than middle grey, which
            // leaves out faint smoothing at the edges.
            for (int x = 20; x < 46; ++x) {
                for (int y = row * 16; y < row * 16 + 16; ++y)
                    pixels += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
            return pixels;
        };
        const QImage qtAlone = draw(false);
        // This is the control: no ink without the labels shows that the text does not reach into
        // the counted area, so ink found later can come from the labels.
        QCOMPARE(inked(qtAlone, 0), 0);
        const QImage labelled = draw(true);
        QVERIFY(inked(labelled, 0) > 0);
        QVERIFY(inked(labelled, 1) > 0);
    }

    // Saved as RTF or as OpenDocument Text and read again, lists keep their items, levels,
    // labels and numbers, also Cyrillic letters, starts and a list that goes on after other
    // paragraphs; the text stays the items' text. RTF carries the labels for readers without
    // lists too.
    void roundTrips_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("RTF") << QStringLiteral(".rtf");
        QTest::newRow("OpenDocument") << QStringLiteral(".odt");
        // Plain text holds the items' text alone, as --convert writes it.
        QTest::newRow("plain text") << QStringLiteral(".txt");
    }
    void roundTrips() {
        QFETCH(QString, suffix);
        // Three definitions cover what a writer might lose: a decimal list with Cyrillic letters
        // below it, a Roman one that starts at 4, and dashes.
        const QString numbering =
            QStringLiteral("<w:abstractNum w:abstractNumId=\"0\">") +
            wordLevel(0, QStringLiteral("decimal"), QStringLiteral("%1.")) +
            wordLevel(1, QStringLiteral("russianLower"), QStringLiteral("%2)")) +
            QStringLiteral("</w:abstractNum><w:abstractNum w:abstractNumId=\"1\">") +
            wordLevel(0, QStringLiteral("upperRoman"), QStringLiteral("%1."), 4) +
            QStringLiteral("</w:abstractNum><w:abstractNum w:abstractNumId=\"2\">") +
            wordLevel(0, QStringLiteral("bullet"), QStringLiteral("–")) +
            QStringLiteral("</w:abstractNum>"
                           "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
                           "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
                           "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"2\"/></w:num>");
        // "между" interrupts the first list, and "Три" must go on with 3 after it. A writer that
        // closed the list at that paragraph and opened a new one without a start value would give
        // 1.
        const QByteArray source = wordWithNumbering(
            wordParagraph(QStringLiteral("Вопросы")) + wordParagraph(QStringLiteral("Один"), 1) +
                wordParagraph(QStringLiteral("альфа"), 1, 1) +
                wordParagraph(QStringLiteral("бета"), 1, 1) +
                wordParagraph(QStringLiteral("Два"), 1) + wordParagraph(QStringLiteral("между")) +
                wordParagraph(QStringLiteral("Три"), 1) +
                wordParagraph(QStringLiteral("четыре"), 2) +
                wordParagraph(QStringLiteral("пять"), 2) + wordParagraph(QStringLiteral("тире"), 3),
            numbering);
        const QStringList lines{QStringLiteral("|Вопросы"), QStringLiteral("1.|Один"),
                                QStringLiteral("а)|альфа"), QStringLiteral("б)|бета"),
                                QStringLiteral("2.|Два"),   QStringLiteral("|между"),
                                QStringLiteral("3.|Три"),   QStringLiteral("IV.|четыре"),
                                QStringLiteral("V.|пять"),  QStringLiteral("–|тире")};
        QTextDocument document;
        QStringList notes;
        OfficeDocuments::read(source, document, notes);
        // The source is checked before anything is saved, so that a fault in reading Word is not
        // taken for one in writing.
        QCOMPARE(shown(document), lines);

        // For plain text the expected lines lose their labels but keep the bar, since `shown`
        // writes one for paragraphs outside lists too.
        QStringList expected = lines;
        if (suffix == u".txt") {
            for (QString& line : expected)
                line = u'|' + line.section(u'|', 1);
        }

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("lists") + suffix);
        DocumentIo::save(path, document);
        QTextDocument again;
        DocumentIo::load(path, again);
        QCOMPARE(shown(again), expected);
        // And once more: what was read back writes the same lists.
        const QString second = folder.filePath(QStringLiteral("again") + suffix);
        // The second trip starts from a document built by the format's own reader and not by the
        // Word one. It shows that this reader keeps enough about its lists for them to be written
        // again, without numbers drifting.
        DocumentIo::save(second, again);
        QTextDocument third;
        DocumentIo::load(second, third);
        QCOMPARE(shown(third), expected);
        if (suffix == u".rtf") {
            QFile saved(path);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            const QByteArray rtf = saved.readAll();
            // Labels that read back well could also come from \pn alone, so the bytes are searched
            // for the list table, for a paragraph that refers to it, and for the label meant for
            // older readers.
            QVERIFY(rtf.contains("{\\*\\listtable"));
            QVERIFY(rtf.contains("\\ls1\\ilvl0"));
            // "а)" for readers that know no lists, in Windows-1251
            QVERIFY(rtf.contains("{\\pntext \\'e0)\\tab}"));
        }
    }

private:
    // Reads an office document in three ways and holds the results together: as a document with
    // labels, as lines of text, and as a bare count. A failed comparison returns from this helper
    // and not from the test that called it, so the tests make this call their last step.
    void checkRead(const QByteArray& bytes, const QStringList& lines) {
        QTextDocument document;
        QStringList notes;
        OfficeDocuments::read(bytes, document, notes);
        QCOMPARE(shown(document), lines);
        // The labels are no text: the lines a run reads are the items' text.
        FormattedLines read;
        OfficeDocuments::read(bytes, read, notes);
        QStringList texts;
        for (const QString& line : lines)
            texts << line.section(u'|', 1);
        QStringList readTexts;
        for (int i = 0; i < read.lineCount(); ++i)
            readTexts << read.lineText(i);
        QCOMPARE(readTexts, texts);
        // The count must match the document even where paragraphs have no label, such as a list
        // header or an item's second paragraph.
        QCOMPARE(OfficeDocuments::countLines(bytes), QuestionFile::questionCount(document));
    }
};

// Reading into documents and painting on an image both use fonts, which need the GUI application
// that QTEST_MAIN sets up.
QTEST_MAIN(TestLists)
#include "tst_lists.moc"
