// Word and OpenDocument documents written by Word, LibreOffice and others: every one is read
// without a crash, with the words LibreOffice finds in it (list labels aside) in their order, and
// read as lines whose number the counter gives.
#include "platform/UserError.h"
#include "support/DocumentText.h"
#include "support/Prerequisite.h"
#include "support/TestPaths.h"
#include "support/WordsInOrder.h"
#include "text/DocumentIo.h"
#include "text/FormattedLines.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

using namespace Quorvandel;

namespace {

QString corpusDir() {
    return TestPaths::corpusDir();
}

// Documents whose LibreOffice text holds what the program leaves out by design, so that not all
// of LibreOffice's words can be found: the text of tracked deletions and of deleted paragraph
// marks (LibreOffice shows the changes unaccepted, the program accepts them), notes and their
// marks, hidden text, and a character of the Symbol font, which LibreOffice shows as the Latin
// letter of its code and the program as the symbol it stands for. For these, the words read
// must be LibreOffice's, in its order.
bool leavesOutByDesign(const QString& relative) {
    static const QStringList kFiles{
        QStringLiteral("docx/pandoc/notes.docx"),
        QStringLiteral("docx/pandoc/paragraph_insertion_deletion.docx"),
        QStringLiteral("docx/pandoc/track_changes_deletion.docx"),
        QStringLiteral("docx/pandoc/track_changes_move.docx"),
        QStringLiteral("docx/pandoc/unicode.docx"),
        QStringLiteral("odt/pandoc/endnote.odt"),
        QStringLiteral("odt/pandoc/footnote.odt"),
        QStringLiteral("odt/pandoc/hiddenTextByStyle.odt"),
        QStringLiteral("odt/pandoc/trackedChanges.odt"),
    };
    return kFiles.contains(relative);
}

QString lineTexts(const FormattedLines& lines) {
    QStringList out;
    for (int i = 0; i < lines.lineCount(); ++i)
        out << lines.lineText(i);
    return out.join(u'\n');
}

} // namespace

class TestOfficeCorpus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void corpus_data() {
        QTest::addColumn<QString>("relative");
        QStringList files;
        for (const char* format : {"docx", "odt"}) {
            const QString folder = corpusDir() + u'/' + QLatin1StringView(format);
            for (QDirIterator it(folder, {QStringLiteral("*.") + QLatin1StringView(format)},
                                 QDir::Files, QDirIterator::Subdirectories);
                 it.hasNext();) {
                const QString path = it.next();
                if (!path.contains(QStringLiteral("/expected/")))
                    files << QDir(corpusDir()).relativeFilePath(path);
            }
        }
        files.sort();
        // An empty table would run nothing; one row lets the test say the corpus is missing.
        if (files.isEmpty())
            QTest::newRow("no corpus") << QString();
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << f;
    }
    void corpus() {
        QUORVANDEL_REQUIRE(QDir(corpusDir() + QStringLiteral("/docx")).exists(),
                           QStringLiteral("the Word and OpenDocument corpus is not at hand: ") +
                               corpusDir());
        QFETCH(QString, relative);
        const QString path = corpusDir() + u'/' + relative;
        // docx/pandoc/x.docx → docx/expected/pandoc/x.txt
        const qsizetype slash = relative.indexOf(u'/');
        QString expectedPath = corpusDir() + u'/' + relative.left(slash) +
                               QStringLiteral("/expected") + relative.mid(slash);
        expectedPath.replace(QRegularExpression(QStringLiteral("\\.(docx|odt)$")),
                             QStringLiteral(".txt"));

        QTextDocument document;
        QStringList notes;
        try {
            DocumentIo::load(path, document, &notes);
        } catch (const UserError& error) {
            QFAIL(qPrintable(QStringLiteral("not read: ") + error.text()));
        }
        FormattedLines lines;
        DocumentIo::load(path, lines);
        int filled = lines.lineCount();
        if (filled > 0 && lines.lineText(filled - 1).isEmpty())
            --filled;
        QCOMPARE(DocumentIo::lineCount(path), filled);
        // The run reads the words the editor shows, in the same order.
        QCOMPARE(WordsInOrder::wordsOf(lineTexts(lines)),
                 WordsInOrder::wordsOf(document.toRawText()));

        QFile reference(expectedPath);
        if (!reference.open(QIODevice::ReadOnly))
            return;
        const QString referenceText = QString::fromUtf8(reference.readAll());
        const QStringList expected =
            WordsInOrder::wordsOf(WordsInOrder::withoutListLabels(referenceText));
        const QStringList actual = WordsInOrder::wordsOf(document.toRawText());
        if (leavesOutByDesign(relative)) {
            const double share = WordsInOrder::inOrderShare(actual, expected, 1);
            QVERIFY2(share >= 0.7,
                     qPrintable(QStringLiteral("%1 of %2 words read are LibreOffice's")
                                    .arg(share, 0, 'f', 3)
                                    .arg(actual.size())));
            return;
        }
        const double share = WordsInOrder::inOrderShare(expected, actual);
        QVERIFY2(share >= 0.9, qPrintable(QStringLiteral("%1 of %2 expected words found in order")
                                              .arg(share, 0, 'f', 3)
                                              .arg(expected.size())));
        // The lists show the labels LibreOffice shows: its text, labels and all, is what the
        // editor shows.
        const QStringList labelled = WordsInOrder::wordsOf(referenceText);
        const double shownShare =
            WordsInOrder::inOrderShare(labelled, WordsInOrder::wordsOf(shownText(document)));
        QCOMPARE(WordsInOrder::numberLabelsOf(shownText(document)),
                 WordsInOrder::numberLabelsOf(referenceText));
        QVERIFY2(shownShare >= 0.9,
                 qPrintable(QStringLiteral("%1 of %2 words shown, labels and all, found in order")
                                .arg(shownShare, 0, 'f', 3)
                                .arg(labelled.size())));
    }
};

QTEST_MAIN(TestOfficeCorpus)
#include "tst_officecorpus.moc"
