/*
 * Checks that documents written as RTF by RtfWriter read back through RtfReader with their text,
 * formats and pictures intact. Most tests build a QTextDocument with a cursor, pass it through a
 * helper that writes it and reads it into a second document, and compare the two. Others look at
 * the written bytes themselves, start from hand-written RTF, or write a document again after
 * reading it. One test copies a range between documents before writing. Each test builds its own
 * documents, so no state passes from one to another.
 */
#include "text/DocumentPictures.h"
#include "text/DocumentTerms.h"
#include "text/FormattedCopy.h"
#include "text/rtf/RtfReader.h"
#include "text/rtf/RtfWriter.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <cstdlib>

using namespace Quorvandel;

namespace {

struct Run {
    QString text;
    QTextCharFormat format;
};

// The fragments of a document with the attributes the writer keeps.
QList<Run> runsOf(const QTextDocument& document) {
    // A block without text has no fragments and adds nothing here, so empty paragraphs do not show
    // in the list; tests that care about them compare block counts.
    QList<Run> runs;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            runs << Run{it.fragment().text(), it.fragment().charFormat()};
    }
    return runs;
}

// The returned document belongs to parent, also when reading fails and the result is null. Callers
// pass a QObject on the stack, so the copy goes away even when a failed check returns early from
// the test.
QTextDocument* roundTrip(const QTextDocument& document, QObject* parent) {
    auto* back = new QTextDocument(parent);
    // Both documents start from the same default font, so a difference found later cannot come
    // from that.
    back->setDefaultFont(document.defaultFont());
    const QByteArray rtf = RtfWriter::toRtf(document);
    if (!RtfReader::fromRtf(rtf, *back))
        return nullptr;
    return back;
}

// Family and size are set explicitly so that every run has values of its own to compare, whatever
// the default font is.
QTextCharFormat plainFormat() {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QStringLiteral("Times New Roman")});
    f.setFontPointSize(8);
    return f;
}

} // namespace

// QTest runs each private slot as a test; a slot whose name ends in _data only supplies rows for
// the slot named without that ending.
class TestRtfWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textSurvives_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("Cyrillic with Ё and №") << QStringLiteral("Вопрос № 1: Ёлка, ёж");
        QTest::newRow("outside Windows-1251")
            << QStringLiteral("ω ∑ 文 😀 \u00E9\u00E8"); // Greek, maths, Chinese, emoji, Latin
        // Braces and backslashes need escaping, or the literal "\par" in this text would be read
        // as a paragraph end.
        QTest::newRow("RTF's own characters") << QStringLiteral("{a}\\b \\par ;");
        // U+2028 breaks the line but stays inside the block, unlike the "\n" of the next row,
        // which starts a new one.
        QTest::newRow("tabs and line breaks inside a paragraph") << QStringLiteral("a\tb\u2028c");
        QTest::newRow("paragraphs and empty lines") << QStringLiteral("a\n\nb\n");
        // A hyphen or digit straight after a control word would be taken as its parameter: a tab
        // followed by -1 must not become \tab-1.
        QTest::newRow("hyphen and digits after a control word") << QStringLiteral("\t-1\n-2\t7");
        // RTF swallows one blank after a control word as its delimiter, so a line starting with a
        // blank needs another before it.
        QTest::newRow("blanks at line starts and after words") << QStringLiteral(" a\n  b \n1 2");
        QTest::newRow("punctuation of 1251") << QStringLiteral("«» – — … € ™ \u00A0");
    }
    void textSurvives() {
        QFETCH(QString, text);
        QTextDocument document;
        QTextCursor(&document).insertText(text);
        QObject owner;
        QTextDocument* back = roundTrip(document, &owner);
        QVERIFY(back);
        // Raw text keeps U+00A0, U+2028 and paragraph separators as they are, where toPlainText
        // would turn them into plain blanks and newlines and hide a loss.
        QCOMPARE(back->toRawText(), document.toRawText());
        QCOMPARE(back->blockCount(), document.blockCount());
    }

    void bytesAreThoseOfTheRichEditControl() {
        QTextDocument document;
        QTextCursor(&document).insertText(QStringLiteral("Да\nω\n"));
        const QByteArray rtf = RtfWriter::toRtf(document);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0"));
        QVERIFY(rtf.contains("\\fcharset204"));
        QVERIFY(rtf.contains("\\'c4\\'e0"));                   // Да
        QVERIFY(rtf.contains("\\u969?"));                      // ω
        // Counting "\par" also finds every "\pard", so those are added to the expected two.
        QCOMPARE(rtf.count("\\par"), 2 + rtf.count("\\pard")); // between the three lines only
        QVERIFY(rtf.endsWith("}\r\n"));
        for (const char c : rtf)
            QVERIFY(static_cast<unsigned char>(c) < 0x80);
    }

    void characterFormatsSurvive() {
        QTextDocument document;
        QTextCursor cursor(&document);
        // Each call starts from a fresh plain format, so a change made for one run does not leak
        // into the next.
        auto add = [&](const QString& text, auto change) {
            QTextCharFormat f = plainFormat();
            change(f);
            cursor.insertText(text, f);
        };
        add(QStringLiteral("plain "), [](QTextCharFormat&) {});
        add(QStringLiteral("bold "), [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
        add(QStringLiteral("italic "), [](QTextCharFormat& f) { f.setFontItalic(true); });
        add(QStringLiteral("under "), [](QTextCharFormat& f) { f.setFontUnderline(true); });
        add(QStringLiteral("struck "), [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
        add(QStringLiteral("sup "),
            [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
        add(QStringLiteral("sub "),
            [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); });
        add(QStringLiteral("red "), [](QTextCharFormat& f) { f.setForeground(QColor(200, 0, 0)); });
        add(QStringLiteral("marked "),
            [](QTextCharFormat& f) { f.setBackground(QColor(Qt::yellow)); });
        add(QStringLiteral("Arial 14.5 "), [](QTextCharFormat& f) {
            // RTF gives font sizes in half points, so 14.5 is still a whole number there, 29.
            f.setFontFamilies(QStringList{QStringLiteral("Arial")});
            f.setFontPointSize(14.5);
        });
        add(QStringLiteral("Шрифт"), [](QTextCharFormat& f) {
            // Braces delimit groups and a semicolon ends a font table entry, so this name breaks
            // the table unless they are escaped.
            f.setFontFamilies(QStringList{QStringLiteral("Шрифт {Особый}; 2")});
        });
        // Hundreds of fonts and colours, every other run taking an earlier one again: each run
        // keeps its own through the tables.
        for (int i = 0; i < 600; ++i) {
            // Even i takes its own number, odd i a third of it: 7 reuses entry 2. Runs 0 and 1
            // both get entry 0 and so show up as one fragment, in both documents alike.
            const int entry = i % 2 == 0 ? i : i / 3;
            add(QStringLiteral(" %1").arg(i), [entry](QTextCharFormat& f) {
                f.setFontFamilies(QStringList{QStringLiteral("Font %1").arg(entry)});
                // The low 16 bits hold the entry itself, so colours stay distinct even where the
                // upper part spills into the ignored alpha byte: entry 300 gives red 0x2C, green
                // 0x01, blue 0x2C.
                f.setForeground(QColor(QRgb(0x10000 * entry + entry)));
            });
        }
        QObject owner;
        QTextDocument* back = roundTrip(document, &owner);
        QVERIFY(back);
        const QList<Run> before = runsOf(document);
        const QList<Run> after = runsOf(*back);
        // Checked first because the loop indexes both lists by the same i.
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            const QTextCharFormat& a = before[i].format;
            const QTextCharFormat& b = after[i].format;
            QCOMPARE(after[i].text, before[i].text);
            QCOMPARE(b.fontFamilies().toStringList(), a.fontFamilies().toStringList());
            QCOMPARE(b.fontPointSize(), a.fontPointSize());
            // RTF's \b is only on or off, so weights are compared by which side of DemiBold they
            // fall on, not by value.
            QCOMPARE(b.fontWeight() >= QFont::DemiBold, a.fontWeight() >= QFont::DemiBold);
            QCOMPARE(b.fontItalic(), a.fontItalic());
            QCOMPARE(b.fontUnderline(), a.fontUnderline());
            QCOMPARE(b.fontStrikeOut(), a.fontStrikeOut());
            QCOMPARE(b.verticalAlignment(), a.verticalAlignment());
            QCOMPARE(b.foreground().color(), a.foreground().color());
            // A missing background also reports black as its colour, so presence is compared apart
            // from the colour.
            QCOMPARE(b.hasProperty(QTextFormat::BackgroundBrush),
                     a.hasProperty(QTextFormat::BackgroundBrush));
            QCOMPARE(b.background().color(), a.background().color());
        }
    }

    void paragraphFormatsSurvive() {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        centred.setLeftMargin(20);
        centred.setRightMargin(6);
        centred.setTextIndent(-10);
        centred.setTopMargin(2);
        centred.setBottomMargin(4);
        // A new document already has one block, so the first format is set on it; insertBlock adds
        // the other three.
        cursor.setBlockFormat(centred);
        cursor.insertText(QStringLiteral("c"));
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        right.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        cursor.insertBlock(right);
        cursor.insertText(QStringLiteral("r"));
        QTextBlockFormat justified;
        justified.setAlignment(Qt::AlignJustify);
        justified.setLineHeight(18, QTextBlockFormat::FixedHeight);
        cursor.insertBlock(justified);
        cursor.insertText(QStringLiteral("j"));
        QTextBlockFormat left;
        left.setAlignment(Qt::AlignLeft);
        cursor.insertBlock(left);
        cursor.insertText(QStringLiteral("l"));

        QObject owner;
        QTextDocument* back = roundTrip(document, &owner);
        QVERIFY(back);
        QCOMPARE(back->blockCount(), 4);
        for (int i = 0; i < 4; ++i) {
            const QTextBlockFormat a = document.findBlockByNumber(i).blockFormat();
            const QTextBlockFormat b = back->findBlockByNumber(i).blockFormat();
            // The mask leaves out the vertical alignment bits.
            QCOMPARE(b.alignment() & Qt::AlignHorizontal_Mask,
                     a.alignment() & Qt::AlignHorizontal_Mask);
            QCOMPARE(b.leftMargin(), a.leftMargin());
            QCOMPARE(b.rightMargin(), a.rightMargin());
            QCOMPARE(b.textIndent(), a.textIndent());
            QCOMPARE(b.topMargin(), a.topMargin());
            QCOMPARE(b.bottomMargin(), a.bottomMargin());
            QCOMPARE(b.lineHeight(), a.lineHeight());
            // A height of 0 means the block sets no line height, and then its type carries no
            // meaning.
            if (a.lineHeight() != 0)
                QCOMPARE(b.lineHeightType(), a.lineHeightType());
        }
    }

    // Lengths no paragraph can have, as a damaged document or project gives them, are written
    // within 22 inches (31680 twips), and what is written reads back the same.
    void extremeParagraphFormatsAreWrittenInRange_data() {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("lineHeightType");
        QTest::newRow("huge") << 1e12 << int(QTextBlockFormat::FixedHeight);
        QTest::newRow("huge negative") << -1e12 << int(QTextBlockFormat::MinimumHeight);
        QTest::newRow("infinite") << qInf() << int(QTextBlockFormat::ProportionalHeight);
        QTest::newRow("no number") << qQNaN() << int(QTextBlockFormat::FixedHeight);
        // At 15 twips to a unit this comes to 2147483648, one more than an int can hold.
        QTest::newRow("just past int") << 2147483648.0 / 15 << int(QTextBlockFormat::FixedHeight);
    }
    void extremeParagraphFormatsAreWrittenInRange() {
        QFETCH(double, length);
        QFETCH(int, lineHeightType);
        QTextDocument document;
        QTextBlockFormat f;
        f.setLeftMargin(length);
        f.setRightMargin(length);
        f.setTextIndent(length);
        f.setTopMargin(length);
        f.setBottomMargin(length);
        f.setLineHeight(length, lineHeightType);
        QTextCursor(&document).setBlockFormat(f);
        const QByteArray rtf = RtfWriter::toRtf(document);
        // Digits must follow the name directly, so longer words that merely begin alike, such as
        // \slmult, do not match.
        static const QRegularExpression measure(QStringLiteral("\\\\(li|ri|fi|sb|sa|sl)(-?\\d+)"));
        // Read as long long because toInt would give 0 for a number past int, and 0 would pass as
        // in range.
        for (const QRegularExpressionMatch& m : measure.globalMatch(QString::fromLatin1(rtf)))
            QVERIFY2(std::abs(m.captured(2).toLongLong()) <= 31680, qPrintable(m.captured(0)));
        QTextDocument back;
        QVERIFY(RtfReader::fromRtf(rtf, back));
        // Writing the document that was read must give identical bytes, so values limited once do
        // not shift on a second pass.
        QCOMPARE(RtfWriter::toRtf(back), rtf);
    }

    void picturesSurvive() {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("a"));
        // The pixel size, 4 by 3, differs from the shown size, 40 by 30, so the checks below can
        // tell the two apart.
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        cursor.insertImage(DocumentPictures::addImage(document, image, QSizeF(40, 30)));
        cursor.insertText(QStringLiteral("b"));
        QObject owner;
        QTextDocument* back = roundTrip(document, &owner);
        QVERIFY(back);
        QCOMPARE(back->toRawText(), QStringLiteral("a\uFFFCb"));
        QTextCursor at(back);
        // A cursor reports the format of the character before it, so position 2 gives that of the
        // picture at position 1.
        at.setPosition(2);
        const QTextImageFormat read = at.charFormat().toImageFormat();
        QVERIFY(read.isValid());
        QCOMPARE(read.width(), 40.0);
        QCOMPARE(read.height(), 30.0);
        const QImage shown =
            back->resource(QTextDocument::ImageResource, QUrl(read.name())).value<QImage>();
        QCOMPARE(shown.size(), QSize(4, 3));
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::blue));

        // Written again, the picture goes out with the very bytes it came in with.
        const QByteArray data = read.property(DocumentTerms::PictureDataProperty).toByteArray();
        QVERIFY(!data.isEmpty());
        // The first 64 hex digits stand for the first 32 bytes. toHex gives lower case and the
        // search is case-sensitive, so the writer has to use lower case too.
        QVERIFY(RtfWriter::toRtf(*back).contains(data.toHex().left(64)));
    }

    void picturesTravelWithCopiedText() {
        QTextDocument source;
        QTextCursor cursor(&source);
        cursor.insertText(QStringLiteral("1. "));
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::green);
        cursor.insertImage(DocumentPictures::addImage(source, image));
        cursor.insertText(QStringLiteral("Вопрос"));

        QTextDocument target;
        QTextCursor at(&target);
        at.insertText(QStringLiteral("  1. "));
        // The range starts at the picture, after the three characters "1. ", and stops before the
        // final paragraph separator, which characterCount includes.
        FormattedCopy::insertRange(at, source, 3, source.characterCount() - 1);
        QCOMPARE(target.toRawText(), QStringLiteral("  1. \uFFFCВопрос"));
        QTextCursor onImage(&target);
        // Five characters precede the picture in the target, so the position just after it is 6.
        onImage.setPosition(6);
        const QString name = onImage.charFormat().toImageFormat().name();
        QCOMPARE(target.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>(), image);
        // and the copy is written with its picture
        QVERIFY(RtfWriter::toRtf(target).contains("\\pngblip"));
    }

    void metafileBytesSurvive() {
        // The blank after \pichgoal300 ends the control word and is no part of the data. Four
        // bytes are too few for a drawable metafile, so they have to be carried through as they
        // are.
        const QByteArray rtf = "{\\rtf1{\\pict\\wmetafile8\\picw100\\pich50\\picwgoal600"
                               "\\pichgoal300 0a0b0c0d}}";
        QTextDocument document;
        QVERIFY(RtfReader::fromRtf(rtf, document));
        const QByteArray again = RtfWriter::toRtf(document);
        QVERIFY(again.contains("\\wmetafile8"));
        QVERIFY(again.contains("0a0b0c0d"));
        // Expects the two goal sizes side by side and in this order, with the same twips that were
        // read.
        QVERIFY(again.contains("\\picwgoal600\\pichgoal300"));
    }
};

// QTEST_MAIN creates the application object that documents need for their fonts. The moc output is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
