// Documents written by other word processors: every one is read without a crash, with the words
// a reference reader finds in it, in their order, with the line count the fast counter gives, and
// read as lines with the same text and formats.
#include "support/DocumentLines.h"
#include "support/DocumentText.h"
#include "support/Prerequisite.h"
#include "support/TestPaths.h"
#include "support/WordsInOrder.h"
#include "text/FormattedLines.h"
#include "text/QuestionFile.h"
#include "text/rtf/RtfReader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

using namespace Quorvandel;
using WordsInOrder::inOrderShare;
using WordsInOrder::wordsOf;

namespace {

QString rtfFolder() {
    return TestPaths::corpusDir() + QStringLiteral("/rtf");
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRtfCorpus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void corpus_data() {
        QTest::addColumn<QString>("relative");
        if (!QDir(rtfFolder()).exists()) {
            QTest::newRow("no corpus") << QString();
            return;
        }
        QStringList files;
        for (QDirIterator it(rtfFolder(), {QStringLiteral("*.rtf")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            files << QDir(rtfFolder()).relativeFilePath(it.next());
        files.sort();
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << f;
    }
    void corpus() {
        QUORVANDEL_REQUIRE(QDir(rtfFolder()).exists(),
                           QStringLiteral("the RTF corpus is not at hand: ") + rtfFolder());
        QFETCH(QString, relative);
        const QByteArray bytes = readFile(rtfFolder() + u'/' + relative);
        QString expectedPath = rtfFolder() + QStringLiteral("/expected/") + relative;
        expectedPath.replace(QRegularExpression(QStringLiteral("\\.rtf$")), QStringLiteral(".txt"));
        const bool haveReference = QFile::exists(expectedPath);
        const QString reference = QString::fromUtf8(readFile(expectedPath));
        // the reference reader took the file for plain text (or found nothing in it)
        const bool referenceSawText =
            reference.contains(QLatin1String("\\rtf")) || wordsOf(reference).isEmpty();

        QTextDocument document;
        if (!RtfReader::fromRtf(bytes, document)) {
            QVERIFY(!haveReference || referenceSawText);
            QCOMPARE(RtfReader::countLines(bytes), -1);
            return;
        }
        QCOMPARE(RtfReader::countLines(bytes), QuestionFile::questionCount(document));
        FormattedLines lines;
        QVERIFY(RtfReader::fromRtf(bytes, lines));
        const QString difference = differenceFromDocument(lines, document);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        if (!haveReference || referenceSawText)
            return;
        // Hidden text (\v), which the reference shows and this reader leaves out, and footnote
        // marks account for the rest. The reference writes list labels before the items' text:
        // the text read is the items' alone, and the editor shows them with their labels.
        const QStringList expected = wordsOf(WordsInOrder::withoutListLabels(reference));
        const double share = inOrderShare(expected, wordsOf(document.toRawText()));
        QVERIFY2(share >= 0.9, qPrintable(QStringLiteral("%1 of %2 expected words found in order")
                                              .arg(share, 0, 'f', 3)
                                              .arg(expected.size())));
        const QStringList labelled = wordsOf(reference);
        const double shownShare = inOrderShare(labelled, wordsOf(shownText(document)));
        QCOMPARE(WordsInOrder::numberLabelsOf(shownText(document)),
                 WordsInOrder::numberLabelsOf(reference));
        QVERIFY2(shownShare >= 0.9,
                 qPrintable(QStringLiteral("%1 of %2 words shown, labels and all, found in order")
                                .arg(shownShare, 0, 'f', 3)
                                .arg(labelled.size())));
    }
};

QTEST_MAIN(TestRtfCorpus)
#include "tst_rtfcorpus.moc"
