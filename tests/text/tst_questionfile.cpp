#include "support/DocumentLines.h"
#include "support/FileFixtures.h"
#include "support/TestPaths.h"
#include "text/FormattedLines.h"
#include "text/QuestionFile.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

using namespace Quorvandel;

class TestQuestionFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // What a run sees of the file: the count after a full load.
    static int loadedCount(const QString& file) {
        FormattedLines lines;
        if (!QuestionFile::readQuestions(lines, file, QStringLiteral("Arial"), 12))
            return 0;
        return QuestionFile::questionCount(lines);
    }

private Q_SLOTS:
    void isLetter_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("letter");
        QTest::newRow("double quote") << QStringLiteral("\"") << true;
        QTest::newRow("A, 65") << QStringLiteral("A") << true;
        QTest::newRow("z, 122") << QStringLiteral("z") << true;
        QTest::newRow("[ between Z and a") << QStringLiteral("[") << true;
        QTest::newRow("underscore") << QStringLiteral("_") << true;
        QTest::newRow("@, 64") << QStringLiteral("@") << false;
        QTest::newRow("{, 123") << QStringLiteral("{") << false;
        QTest::newRow("digit") << QStringLiteral("7") << false;
        QTest::newRow("blank") << QStringLiteral(" ") << false;
        QTest::newRow("single quote") << QStringLiteral("'") << false;
        QTest::newRow("А, 192") << QStringLiteral("А") << true;
        QTest::newRow("я, 255") << QStringLiteral("я") << true;
        QTest::newRow("Ё") << QStringLiteral("Ё") << false;
        QTest::newRow("ё") << QStringLiteral("ё") << false;
        QTest::newRow("№") << QStringLiteral("№") << false;
        QTest::newRow("not in Windows-1251") << QStringLiteral("é") << false;
        QTest::newRow("Greek") << QStringLiteral("α") << false;
    }
    void isLetter() {
        QFETCH(QString, character);
        QFETCH(bool, letter);
        QCOMPARE(QuestionFile::isLetter(character.at(0)), letter);
    }

    void questionText_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("questionStart");
        QTest::addColumn<QString>("text");
        QTest::newRow("number and bracket")
            << QStringLiteral("12) Закон Ома") << 4 << QStringLiteral("Закон Ома");
        QTest::newRow("numbered quotation")
            << QStringLiteral("  1. \"Цитата\"") << 5 << QStringLiteral("\"Цитата\"");
        QTest::newRow("dash before the text")
            << QStringLiteral("- Text") << 2 << QStringLiteral("Text");
        QTest::newRow("digits only") << QStringLiteral("123 45") << 6 << QString();
        QTest::newRow("empty") << QString() << 0 << QString();
        QTest::newRow("Ё is dropped") << QStringLiteral("Ёлка") << 1 << QStringLiteral("лка");
        QTest::newRow("letter first") << QStringLiteral("Why 2") << 0 << QStringLiteral("Why 2");
    }
    void questionText() {
        QFETCH(QString, line);
        QFETCH(int, questionStart);
        QFETCH(QString, text);
        QCOMPARE(QuestionFile::questionStart(line), questionStart);
        QCOMPARE(QuestionFile::questionText(line), text);
    }

    void lettersAndBlanks_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("name, tab, count")
            << QStringLiteral("Физика 2\t15") << QStringLiteral("Физика ");
        QTest::newRow("last character is dropped") << QStringLiteral("ab") << QStringLiteral("a");
        QTest::newRow("quotes and Ё go") << QStringLiteral("\"Ёж\" 1\t3") << QStringLiteral("ж ");
        QTest::newRow("empty") << QString() << QString();
    }
    void lettersAndBlanks() {
        QFETCH(QString, entry);
        QFETCH(QString, proposed);
        QCOMPARE(QuestionFile::lettersAndBlanks(entry), proposed);
    }

    void questionCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("one line") << QStringLiteral("a") << 1;
        QTest::newRow("final break not counted") << QStringLiteral("a\nb\n") << 2;
        QTest::newRow("empty line in the middle counts") << QStringLiteral("a\n\nb") << 3;
        QTest::newRow("only a break") << QStringLiteral("\n") << 1;
        QTest::newRow("two final breaks") << QStringLiteral("a\n\n") << 2;
    }
    void questionCount() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QTextDocument document;
        QTextCursor(&document).insertText(text);
        QCOMPARE(QuestionFile::questionCount(document), count);
        FormattedLines lines;
        setPlainLines(lines, text.split(u'\n'));
        QCOMPARE(QuestionFile::questionCount(lines), count);
    }

    void readingAppliesTheProjectFont() {
        FileFixtures::writeBytes(
            path("f.vop"), "{\\rtf1{\\fonttbl{\\f0 Courier;}}\\f0\\fs20 a{\\b b}\\par\\par c}");
        FormattedLines lines;
        QVERIFY(QuestionFile::readQuestions(lines, path("f.vop"),
                                            QStringLiteral("Liberation Serif"), 14));
        QTextDocument document;
        copyAllLines(lines, document);
        QCOMPARE(document.toPlainText(), QStringLiteral("ab\n\nc"));
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                QCOMPARE(f.fontFamilies().toStringList(),
                         QStringList{QStringLiteral("Liberation Serif")});
                QCOMPARE(f.fontPointSize(), 14.0);
                QCOMPARE(f.fontWeight() == QFont::Bold, it.fragment().text() == u"b");
            }
        }

        // a damaged project's size of 0 leaves the file's sizes
        QVERIFY(QuestionFile::readQuestions(lines, path("f.vop"), QString(), 0));
        QTextDocument again;
        copyAllLines(lines, again);
        QTextCursor first(&again);
        first.setPosition(1);
        QCOMPARE(first.charFormat().fontPointSize(), 10.0);
    }

    void readingAMissingFileChangesNothing() {
        FormattedLines lines;
        lines.appendText(u"kept", QTextCharFormat());
        QVERIFY(
            !QuestionFile::readQuestions(lines, path("missing.vop"), QStringLiteral("Arial"), 12));
        QVERIFY(!QuestionFile::readQuestions(lines, m_dir.path(), QStringLiteral("Arial"), 12));
        QCOMPARE(lines.lineText(0), QStringLiteral("kept"));
        QCOMPARE(QuestionFile::countInFile(path("missing.vop")), 0);
        QCOMPARE(QuestionFile::countInFile(QString()), 0);
    }

    // The fast count and the full load must never disagree: the project list shows one and the
    // run draws from the other.
    void countInFileAgreesWithALoad_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::newRow("text, final CR LF")
            << QStringLiteral("a.txt") << QByteArray("a\r\nb\r\n") << 2;
        QTest::newRow("text, no final break")
            << QStringLiteral("a.txt") << QByteArray("a\r\nb") << 2;
        QTest::newRow("text, CR only") << QStringLiteral("a.txt") << QByteArray("a\rb\r\r") << 3;
        QTest::newRow("text, empty") << QStringLiteral("a.txt") << QByteArray() << 0;
        QTest::newRow("text in a .vop") << QStringLiteral("a.vop") << QByteArray("1\n2\n3") << 3;
        QTest::newRow("rtf, final par")
            << QStringLiteral("a.vop") << QByteArray("{\\rtf1 a\\par b\\par }") << 2;
        QTest::newRow("rtf, final par then formatting")
            << QStringLiteral("a.rtf") << QByteArray("{\\rtf1 a\\par\\pard\\f0\\fs20 }") << 1;
        QTest::newRow("rtf, hidden last line")
            << QStringLiteral("a.rtf") << QByteArray("{\\rtf1 a\\par{\\v b}}") << 1;
        QTest::newRow("rtf, blank last line counts")
            << QStringLiteral("a.rtf") << QByteArray("{\\rtf1 a\\par  }") << 2;
        QTest::newRow("rtf, picture last")
            << QStringLiteral("a.rtf") << QByteArray("{\\rtf1 a\\par{\\pict\\pngblip 00}}") << 2;
        QTest::newRow("rtf, table rows")
            << QStringLiteral("a.rtf")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx9\\intbl 1\\cell Q\\cell\\row\\trowd\\cellx9\\intbl "
                   "2\\cell R\\cell\\row}")
            << 2;
        QTest::newRow("rtf, empty table cell row")
            << QStringLiteral("a.rtf") << QByteArray("{\\rtf1\\intbl\\cell\\row}") << 1;
        QTest::newRow("rtf in a .txt")
            << QStringLiteral("b.txt") << QByteArray("{\\rtf1 a\\par b}") << 1;
        QTest::newRow("rtf with a zero byte in a .txt")
            << QStringLiteral("c.txt") << QByteArray("{\\rtf1 a\\par b\0}", 16) << 2;
    }
    void countInFileAgreesWithALoad() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        FileFixtures::writeBytes(path(name), bytes);
        QCOMPARE(loadedCount(path(name)), count);
        QCOMPARE(QuestionFile::countInFile(path(name)), count);
    }

    void countInFileAgreesOverTheCorpus() {
        const QString folder = TestPaths::corpusDir() + QStringLiteral("/rtf");
        if (!QDir(folder).exists())
            QSKIP("the RTF corpus is not at hand");
        int files = 0;
        for (QDirIterator it(folder, {QStringLiteral("*.rtf")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString file = it.next();
            QVERIFY2(QuestionFile::countInFile(file) == loadedCount(file), qPrintable(file));
            ++files;
        }
        QVERIFY(files > 50);
    }
};

QTEST_MAIN(TestQuestionFile)
#include "tst_questionfile.moc"
