#include "options/TemplateLines.h"
#include "options/TicketTemplate.h"
#include "platform/UserError.h"
#include "project/ProjectRecord.h"
#include "support/DocumentLines.h"
#include "support/FileFixtures.h"
#include "support/SchoolTemplate.h"
#include "support/TestPaths.h"
#include "support/ZipFixture.h"
#include "text/PageMark.h"
#include "text/plain/Cp1251.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Quorvandel;

namespace {

Qt::Alignment alignmentOf(const QTextDocument& document, int line) {
    return document.findBlockByNumber(line).blockFormat().alignment();
}

const QStringList kTemplate = schoolTemplateLines();

} // namespace

class TestTicketTemplate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lastLineContaining_data();
    void lastLineContaining();
    void labels_data();
    void labels();
    void presetCaptionsFindTheLine();
    void typedCaptionRewritesRememberedLine();
    void captionFromCaretLine();
    void captionKeepsItsOwnFormat_data();
    void captionKeepsItsOwnFormat();
    void previewFormatRegions();
    void previewFormatsWithoutMarkers();
    void pageMarkPreview();
    void prepareFromFile_data();
    void prepareFromFile();
    void prepareWithoutFile();
    void prepareRefusesATemplateOfTooManyAttributes_data();
    void prepareRefusesATemplateOfTooManyAttributes();
    void labelText();
};

void TestTicketTemplate::lastLineContaining_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::newRow("last of two") << QStringLiteral("под") << 3;
    QTest::newRow("case matters") << QStringLiteral("Под") << 2;
    QTest::newRow("absent") << QStringLiteral("нет") << -1;
    QTest::newRow("empty text") << QString() << -1;
}

void TestTicketTemplate::lastLineContaining() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QTextDocument document;
    document.setPlainText(QStringLiteral("один\nподпись\nПодпись\nещё подпись"));
    QCOMPARE(TemplateLines::lastLineContaining(document, text), line);
}

void TestTicketTemplate::labels_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("signature");
    QTest::newRow("plain") << QStringLiteral("\n\nШкола\nтекст\nПодпись\n\n") << "Школа"
                           << "Подпись";
    QTest::newRow("page-mark preview last")
        << QStringLiteral("Школа\nПодпись\n\n\n") + PageMark::markText() << "Школа"
        << "Подпись";
    QTest::newRow("only empty lines") << QStringLiteral("\n\n") << QString() << QString();
}

void TestTicketTemplate::labels() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, signature);
    QTextDocument document;
    document.setPlainText(text);
    TicketTemplate ticketTemplate(document);
    ticketTemplate.refreshLabels();
    QCOMPARE(ticketTemplate.title(), title);
    QCOMPARE(ticketTemplate.signature(), signature);
}

void TestTicketTemplate::presetCaptionsFindTheLine() {
    QTextDocument document;
    document.setPlainText(kTemplate.join(QLatin1Char('\n')));
    TicketTemplate ticketTemplate(document);
    using Source = TicketTemplate::CaptionSource;
    QVERIFY(ticketTemplate.rewriteCaptionLine(QStringLiteral("ТЕСТ"), Source::FromPreset, 2,
                                              QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ")));
    QCOMPARE(ticketTemplate.captionLine(), 1);
    QStringList expected = kTemplate;
    expected[1] = QStringLiteral("ТЕСТ N");
    QCOMPARE(linesOf(document), expected);
    QCOMPARE(alignmentOf(document, 1), Qt::AlignRight);
    QCOMPARE(alignmentOf(document, 2), Qt::AlignRight);

    QVERIFY(ticketTemplate.rewriteCaptionLine(QStringLiteral("БИЛЕТ"), Source::FromPreset, 1,
                                              QString()));
    expected[1] = QStringLiteral("БИЛЕТ N");
    QCOMPARE(linesOf(document), expected);
    QCOMPARE(alignmentOf(document, 1), Qt::AlignHCenter);
}

void TestTicketTemplate::typedCaptionRewritesRememberedLine() {
    QTextDocument document;
    document.setPlainText(kTemplate.join(QLatin1Char('\n')));
    TicketTemplate ticketTemplate(document);
    using Source = TicketTemplate::CaptionSource;
    QVERIFY(!ticketTemplate.rewriteCaptionLine(QStringLiteral("КОНТРОЛЬНАЯ"), Source::Typed, 1,
                                               QString()));
    QCOMPARE(linesOf(document), kTemplate);

    QVERIFY(ticketTemplate.rewriteCaptionLine(QStringLiteral("БИЛЕТ"), Source::FromPreset, 1,
                                              QString()));
    QVERIFY(ticketTemplate.rewriteCaptionLine(QStringLiteral("КОНТРОЛЬНАЯ"), Source::Typed, 1,
                                              QString()));
    QCOMPARE(TemplateLines::lineText(document, 1), QStringLiteral("КОНТРОЛЬНАЯ N"));
    QCOMPARE(document.blockCount(), kTemplate.size());
    QVERIFY(!ticketTemplate.rewriteCaptionLine(QString(), Source::Typed, 1, QString()));
}

void TestTicketTemplate::captionFromCaretLine() {
    QTextDocument document;
    document.setPlainText(kTemplate.join(QLatin1Char('\n')));
    TicketTemplate ticketTemplate(document);
    QVERIFY(ticketTemplate.captionAtLine(1).isNull());
    ticketTemplate.rewriteCaptionLine(QStringLiteral("БИЛЕТ"),
                                      TicketTemplate::CaptionSource::FromPreset, 1, QString());
    QCOMPARE(ticketTemplate.captionAtLine(1), QStringLiteral("БИЛЕТ"));
    QVERIFY(ticketTemplate.captionAtLine(2).isNull());
}

// The rewritten caption takes the format its line has in the template, not that of the line
// below.
void TestTicketTemplate::captionKeepsItsOwnFormat_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("size");
    QTest::newRow("DEMO.hbl: upright bold above an italic line")
        << FileFixtures::readBytes(TestPaths::sourceDir() +
                                   QStringLiteral("/resources/ShablonFile/DEMO.hbl"))
        << 3 << true << 12.0;
    QTest::newRow("plain above a bold italic underlined line")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251\\fs20 \\'d8\\'ea\\'ee\\'eb\\'e0\\par "
                      "\\'c1\\'c8\\'cb\\'c5\\'d2 "
                      "N\\par\\b\\i\\ul\\fs28 \\'f4\\'e8\\'e7\\'e8\\'ea\\'e0}")
        << 1 << false << 10.0;
    QTest::newRow("the last line")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251\\fs20 \\'d8\\'ea\\'ee\\'eb\\'e0\\par\\b\\fs24 "
                      "\\'c1\\'c8\\'cb\\'c5\\'d2 N}")
        << 1 << true << 12.0;
}

void TestTicketTemplate::captionKeepsItsOwnFormat() {
    QFETCH(QByteArray, rtf);
    QFETCH(int, line);
    QFETCH(bool, bold);
    QFETCH(double, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.hbl"));
    FileFixtures::writeBytes(path, rtf);
    ProjectRecord rec;
    rec.createDefaults(dir.path() + QLatin1Char('/'));
    rec.setTemplatePath(path);
    rec.setCaption(QStringLiteral("ВАРИАНТ"));
    QTextDocument document;
    TicketTemplate ticketTemplate(document);
    QVERIFY(ticketTemplate.prepare(rec));
    const QTextBlock caption = document.findBlockByNumber(line);
    QCOMPARE(caption.text(), QStringLiteral("ВАРИАНТ N"));
    for (auto it = caption.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        QCOMPARE(format.font().bold(), bold);
        QVERIFY(!format.font().italic());
        QVERIFY(!format.font().underline());
        QCOMPARE(format.fontPointSize(), size);
    }
}

void TestTicketTemplate::previewFormatRegions() {
    QTextDocument document;
    document.setPlainText(kTemplate.join(QLatin1Char('\n')));
    TicketTemplate ticketTemplate(document);
    TemplateView view;
    view.titleAlignment = 2;
    view.captionAlignment = 1;
    view.signatureAlignment = 0;
    view.paragraphs.firstIndent = 7;
    ticketTemplate.applyPreviewFormats(view);
    QCOMPARE(alignmentOf(document, 0), Qt::AlignRight);
    QCOMPARE(alignmentOf(document, 1), Qt::AlignHCenter);
    QCOMPARE(alignmentOf(document, 2), Qt::AlignHCenter);
    for (int line = 3; line <= 6; ++line) {
        const QTextBlockFormat f = document.findBlockByNumber(line).blockFormat();
        QCOMPARE(f.leftMargin() + f.textIndent(), pointsToLength(7));
    }
    QCOMPARE(document.findBlockByNumber(8).blockFormat().leftMargin(), 0.0);
    QCOMPARE(alignmentOf(document, 8), Qt::AlignLeft);
    QCOMPARE(ticketTemplate.title(), QStringLiteral("Школа № 5"));
    QCOMPARE(ticketTemplate.signature(), QStringLiteral("Учитель ____"));
}

void TestTicketTemplate::previewFormatsWithoutMarkers() {
    for (const QString& text :
         {QString(), QStringLiteral("одна строка"), QStringLiteral("БИЛЕТ N\nпо химии\nподпись")}) {
        QTextDocument document;
        document.setPlainText(text);
        TicketTemplate ticketTemplate(document);
        TemplateView view;
        view.signatureAlignment = 2;
        ticketTemplate.applyPreviewFormats(view);
        QCOMPARE(document.toPlainText(), text);
    }
}

void TestTicketTemplate::pageMarkPreview() {
    QTextDocument document;
    document.setPlainText(kTemplate.join(QLatin1Char('\n')));
    document.setModified(false);
    TicketTemplate ticketTemplate(document);
    ticketTemplate.showPageMarkPreview(true, 2);
    QStringList expected = kTemplate;
    expected << QString() << QString() << PageMark::markText();
    QCOMPARE(linesOf(document), expected);
    const QTextBlock mark = document.lastBlock();
    QCOMPARE(mark.blockFormat().alignment(), Qt::AlignRight);
    QCOMPARE(mark.begin().fragment().charFormat().fontPointSize(), 6.0);
    QVERIFY(!document.isModified());

    ticketTemplate.showPageMarkPreview(true, 2);
    QCOMPARE(linesOf(document), expected);

    // Only the preview lines come and go: the modified flag says what it said.
    document.setModified(true);
    ticketTemplate.showPageMarkPreview(false, 2);
    QCOMPARE(linesOf(document), kTemplate);
    QVERIFY(document.isModified());
}

void TestTicketTemplate::prepareFromFile_data() {
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("captionLine");
    QTest::newRow("preset caption, mark shown")
        << false << QStringLiteral("ВАРИАНТ") << QStringLiteral("ВАРИАНТ N");
    QTest::newRow("own caption, mark hidden")
        << true << QStringLiteral("КОНТРОЛЬНАЯ") << QStringLiteral("КОНТРОЛЬНАЯ N");
}

void TestTicketTemplate::prepareFromFile() {
    QFETCH(bool, hide);
    QFETCH(QString, caption);
    QFETCH(QString, captionLine);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("school.txt"));
    FileFixtures::writeBytes(path, Cp1251::encode(kTemplate.join(QStringLiteral("\r\n"))).bytes);
    ProjectRecord rec;
    rec.createDefaults(dir.path() + QLatin1Char('/'));
    rec.setTemplatePath(path);
    rec.setHidesPageMark(hide);
    rec.setCaption(caption);
    rec.setTitleAlignment(2);
    QTextDocument document;
    document.setPlainText(QStringLiteral("прежнее"));
    TicketTemplate ticketTemplate(document);
    QVERIFY(ticketTemplate.prepare(rec));
    QVERIFY(ticketTemplate.isReady());
    QVERIFY(!document.isModified());
    QStringList expected = kTemplate;
    expected[1] = captionLine;
    if (!hide)
        expected << QString() << QString() << PageMark::markText();
    QCOMPARE(linesOf(document), expected);
    QCOMPARE(alignmentOf(document, 0), Qt::AlignRight);
    QCOMPARE(ticketTemplate.signature(), QStringLiteral("Учитель ____"));
}

void TestTicketTemplate::prepareWithoutFile() {
    ProjectRecord rec;
    rec.createDefaults(QStringLiteral("/nowhere/"));
    QTextDocument document;
    document.setPlainText(QStringLiteral("прежнее"));
    TicketTemplate ticketTemplate(document);
    QVERIFY(!ticketTemplate.prepare(rec));
    QVERIFY(ticketTemplate.isReady());
    // No other project's template stands in for the missing one.
    QVERIFY(document.isEmpty());
    QVERIFY(!document.isModified());
    QCOMPARE(ticketTemplate.signature(), QString());
}

void TestTicketTemplate::prepareRefusesATemplateOfTooManyAttributes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("part");
    QString attributes;
    for (int i = 0; i < 20000; ++i)
        attributes += QStringLiteral(" a%1=\"\"").arg(i);
    QTest::newRow("Word") << wordDocument(QStringLiteral("<w:p") + attributes +
                                          QStringLiteral("/>"))
                          << "word/document.xml";
    QTest::newRow("OpenDocument") << openDocument(QStringLiteral("<text:p") + attributes +
                                                  QStringLiteral("/>"))
                                  << "content.xml";
}

// A template is read as a question file is, and an element of too many attributes is refused
// as quickly.
void TestTicketTemplate::prepareRefusesATemplateOfTooManyAttributes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, part);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("school.hbl"));
    FileFixtures::writeBytes(path, bytes);
    ProjectRecord rec;
    rec.createDefaults(dir.path() + QLatin1Char('/'));
    rec.setTemplatePath(path);
    QTextDocument document;
    TicketTemplate ticketTemplate(document);
    try {
        ticketTemplate.prepare(rec);
        QFAIL("the template was read");
    } catch (const UserError& error) {
        QVERIFY2(error.text().contains(QStringLiteral("часть «%1» не читается").arg(part)),
                 qPrintable(error.text()));
    }
}

void TestTicketTemplate::labelText() {
    QCOMPARE(TicketTemplate::labelFor(QStringLiteral("/a/ShablonFile/DEMO.hbl")),
             QStringLiteral("ШАБЛОН: DEMO"));
    QCOMPARE(TicketTemplate::labelFor(QStringLiteral("/a/x.h")), QStringLiteral("ШАБЛОН: "));
}

QTEST_MAIN(TestTicketTemplate)
#include "tst_tickettemplate.moc"
