#include "editor/FileDialogs.h"
#include "platform/FileFilter.h"
#include "platform/FileNames.h"

#include <QTest>

using namespace Quorvandel;

class TestFileFilter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dialogFiltersBecomeQtNameFilters();
    void extensionsFollowTheLastDotOfTheFileName_data();
    void extensionsFollowTheLastDotOfTheFileName();
};

void TestFileFilter::dialogFiltersBecomeQtNameFilters() {
    const QStringList open = FileFilter::toNameFilters(OpenFilter::text());
    QCOMPARE(open.size(), 9);
    QCOMPARE(open.at(0), QStringLiteral("Все файлы (*.*) (*.*)"));
    QCOMPARE(open.at(1), QStringLiteral("Все текстовые файлы (.vop;.rtf;txt;.docx;.odt) "
                                        "(*.vop *.rtf *.txt *.docx *.odt)"));
    QCOMPARE(open.at(OpenFilter::Word - 1), QStringLiteral("Документы Word (.docx) (*.docx)"));
    QCOMPARE(open.at(OpenFilter::OpenDocument - 1),
             QStringLiteral("Документы OpenDocument (.odt) (*.odt)"));
    QCOMPARE(FileFilter::descriptionAt(OpenFilter::text(), OpenFilter::Projects),
             QStringLiteral("Файлы проектов (.kvb)"));
    const QString save = SaveFilter::text();
    QCOMPARE(FileFilter::toNameFilters(save).size(), 7);
    QCOMPARE(FileFilter::descriptionAt(save, SaveFilter::QuestionFiles),
             QStringLiteral("Файлы вопросов (.vop)"));
    QCOMPARE(FileFilter::descriptionAt(save, SaveFilter::Projects),
             QStringLiteral("Файлы проектов(.kvb)"));
    QCOMPARE(FileFilter::descriptionAt(save, SaveFilter::OpenDocument),
             QStringLiteral("Документ OpenDocument (.odt)"));
    QCOMPARE(FileFilter::descriptionAt(save, 8), QString());
    QCOMPARE(FileFilter::descriptionAt(save, 0), QString());
}

void TestFileFilter::extensionsFollowTheLastDotOfTheFileName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("asProject");
    const auto row = [](const char* path, const char* extension, const char* project) {
        QTest::newRow(path) << QString::fromUtf8(path) << QString::fromUtf8(extension)
                            << QString::fromUtf8(project);
    };
    row("/a/b.vop", ".vop", "/a/b.kvb");
    row("/a/proj.txt", ".txt", "/a/proj.kvb");
    row("/a.dir/name", "", "/a.dir/name.kvb");
    row("C:\\a.dir\\name", "", "C:\\a.dir\\name.kvb");
    row("/a/archive.tar.gz", ".gz", "/a/archive.tar.kvb");
    row("UntitledFile", "", "UntitledFile.kvb");
}

void TestFileFilter::extensionsFollowTheLastDotOfTheFileName() {
    QFETCH(QString, path);
    QTEST(FileNames::extensionOf(path), "extension");
    QTEST(FileNames::withExtension(path, QStringLiteral(".kvb")), "asProject");
}

QTEST_MAIN(TestFileFilter)
#include "tst_filefilter.moc"
