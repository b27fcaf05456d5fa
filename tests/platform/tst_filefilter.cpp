#include "editor/FileDialogs.h"
#include "platform/FileFilter.h"
#include "platform/FileNames.h"
#include "text/DocumentFormats.h"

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
    using Kind = DocumentFormats::Kind;
    const DialogFilter& openFilter = DialogFilter::open();
    // The lists as the dialogs have always shown them, built from the table of formats.
    QCOMPARE(openFilter.text(),
             QStringLiteral("Все файлы (*.*)|*.*|"
                            "Все текстовые файлы (.vop;.rtf;txt;.docx;.odt)|"
                            "*.vop;*.rtf;*.txt;*.docx;*.odt|"
                            "Файлы проектов (.kvb)|*.kvb|RTF файлы (.rtf)|*.rtf|Текстовые файлы "
                            "(.txt)|*.txt|Языковые ресурсы (.lng)|*.lng|Файлы вопросов (*.vop)|"
                            "*.vop|Документы Word (.docx)|*.docx|Документы OpenDocument (.odt)|"
                            "*.odt"));
    QCOMPARE(DialogFilter::save().text(),
             QStringLiteral("Все файлы (*.*)|*.*|Файлы вопросов (.vop)|*.vop|Файлы "
                            "проектов(.kvb)|*.kvb|Файлы WORD (.rtf)|*.rtf|Текстовые файлы "
                            "(.txt)|*.txt|Языковые ресурсы (.lng)|*.lng|Документ Word (.docx)|"
                            "*.docx|Документ OpenDocument (.odt)|*.odt"));

    const QStringList open = FileFilter::toNameFilters(openFilter.text());
    QCOMPARE(open.size(), 9);
    QCOMPARE(open.at(0), QStringLiteral("Все файлы (*.*) (*.*)"));
    QCOMPARE(open.at(openFilter.allTextFilesPosition() - 1),
             QStringLiteral("Все текстовые файлы (.vop;.rtf;txt;.docx;.odt) "
                            "(*.vop *.rtf *.txt *.docx *.odt)"));
    QCOMPARE(open.at(openFilter.positionOf(Kind::Word) - 1),
             QStringLiteral("Документы Word (.docx) (*.docx)"));
    QCOMPARE(FileFilter::descriptionAt(openFilter.text(), openFilter.positionOf(Kind::Project)),
             QStringLiteral("Файлы проектов (.kvb)"));
    QCOMPARE(openFilter.formatAt(openFilter.positionOf(Kind::OpenDocument)), Kind::OpenDocument);
    QCOMPARE(openFilter.formatAt(openFilter.allTextFilesPosition()), std::nullopt);

    const DialogFilter& saveFilter = DialogFilter::save();
    QCOMPARE(FileFilter::descriptionAt(saveFilter.text(), saveFilter.positionOf(Kind::Project)),
             QStringLiteral("Файлы проектов(.kvb)"));
    QCOMPARE(FileFilter::descriptionAt(saveFilter.text(), saveFilter.positionOf(Kind::Word)),
             QStringLiteral("Документ Word (.docx)"));
    QCOMPARE(FileFilter::descriptionAt(saveFilter.text(), 9), QString());
    QCOMPARE(FileFilter::descriptionAt(saveFilter.text(), 0), QString());
    // A name typed without an extension takes the entry's, the program's own under the unions
    // and the projects' entry.
    QCOMPARE(saveFilter.documentSuffixes(),
             QStringList({"vop", "vop", "vop", "rtf", "txt", "lng", "docx", "odt"}));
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
