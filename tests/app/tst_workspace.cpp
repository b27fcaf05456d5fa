#include "app/Workspace.h"
#include "generator/RunObserver.h"
#include "support/DocumentText.h"
#include "support/FileFixtures.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/ZipFixture.h"
#include "text/DocumentIo.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

using namespace Quorvandel;

namespace {

// A workspace over a fresh program folder, answering its prompts from a script; no window.
struct Session : ProgramFolder {
    ScriptedPrompts prompts;
    Workspace workspace{{appDir(), QString()}, prompts};

    ProjectModel& project() { return workspace.project(); }
    QString shownText() { return documentText(*workspace.document().textDocument()); }
    // What the user would do: each step through the one place commands end.
    void run(const std::function<void()>& step) { QVERIFY(workspace.command(step)); }
};

} // namespace

class TestWorkspace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFileOpenedTwiceIsListedOnceAndSavedOnce();
    void filesOfEqualNameAndCountStayApart();
    void aProjectListingOneFileTwiceShowsBothEntries();
    void removingTheLastFileStartsAfresh();
    void anUnreadableFileDoesNotBreakTheProject();
    void aFailedPickLeavesNoTextUnderAnotherName();
    void aPathTheProjectCannotHoldIsRefusedAtEntry();
    void movingAnEntryIsAChange();
    void aLastProjectTooLongForTheSettings_data();
    void aLastProjectTooLongForTheSettings();
    void aGeneratedDocumentIsUntitled();
    void oneFileRunsDrawFromTheOpenFileAlsoAfterARun();
    void aWordDocumentIsSavedAsAQuestionFileBesideIt();
    void renamedWordAndOpenDocumentFilesKeepTheirExtension();
    void whatADocumentGaveOnlyInPartIsTold();
};

void TestWorkspace::aFileOpenedTwiceIsListedOnceAndSavedOnce() {
    Session s;
    const QString file = s.writeQuestions(QStringLiteral("Физика.vop"), {"Сила", "Масса"});
    s.run([&] { s.workspace.openByExtension(file); });
    s.run([&] { s.workspace.openByExtension(file); });
    QCOMPARE(s.project().fileCount(), 1);
    QCOMPARE(s.project().currentRow(), 0);

    const QString saved = s.inputDir() + QStringLiteral("p.kvb");
    s.prompts.answerFile(saved);
    s.run([&] { s.workspace.projectCommands().saveAs(); });
    s.run([&] { s.workspace.projectCommands().load(saved); });
    QCOMPARE(s.project().fileCount(), 1);
    QCOMPARE(s.project().filePath(0), file);
    QVERIFY(s.prompts.unexpected.isEmpty());
}

void TestWorkspace::filesOfEqualNameAndCountStayApart() {
    Session s;
    const QString a = s.writeQuestions(QStringLiteral("Алгебра.vop"), {"A1", "A2"});
    const QString b = s.writeQuestions(QStringLiteral("Алгебра.vop"), {"B1", "B2"},
                                       s.inputDir() + QStringLiteral("9 класс"));
    s.run([&] { s.workspace.openByExtension(a); });
    s.run([&] { s.workspace.openByExtension(b); });
    QCOMPARE(s.project().fileCount(), 2);

    const QString saved = s.inputDir() + QStringLiteral("p.kvb");
    s.prompts.answerFile(saved);
    s.run([&] { s.workspace.projectCommands().saveAs(); });
    s.run([&] { s.workspace.projectCommands().load(saved); });
    QCOMPARE(s.project().fileCount(), 2);
    QCOMPARE(s.shownText(), QStringLiteral("A1\nA2"));

    // Each entry shows its own file, and removing one removes that one.
    s.run([&] { s.workspace.projectCommands().pickFile(1); });
    QCOMPARE(s.shownText(), QStringLiteral("B1\nB2"));
    QCOMPARE(s.workspace.document().fileName(), b);
    s.run([&] { s.workspace.projectCommands().removeCurrentFile(); });
    QCOMPARE(s.project().fileCount(), 1);
    QCOMPARE(s.project().filePath(0), a);
    QCOMPARE(s.project().currentRow(), -1); // the editor was emptied
    QVERIFY(s.prompts.unexpected.isEmpty());
}

void TestWorkspace::aProjectListingOneFileTwiceShowsBothEntries() {
    Session s;
    const QString a = s.writeQuestions(QStringLiteral("a.vop"), {"A"});
    const QString b = s.writeQuestions(QStringLiteral("b.vop"), {"B"});
    const QString project = s.writeProject(QStringLiteral("twice.kvb"), {a, a, b});
    s.run([&] { s.workspace.openByExtension(project); });
    QCOMPARE(s.project().fileCount(), 3);
    s.run([&] { s.workspace.projectCommands().pickFile(2); });
    QCOMPARE(s.shownText(), QStringLiteral("B"));

    // The visible second entry is the one removed; the third keeps its file.
    s.run([&] { s.workspace.projectCommands().pickFile(1); });
    s.run([&] { s.workspace.projectCommands().removeCurrentFile(); });
    QCOMPARE(s.project().fileCount(), 2);
    QCOMPARE(s.project().filePath(0), a);
    QCOMPARE(s.project().filePath(1), b);
    QCOMPARE(s.project().currentRow(), -1);
    // Opening b from the editor selects its entry; no other entry changes.
    s.run([&] { s.workspace.openByExtension(b); });
    QCOMPARE(s.project().currentRow(), 1);
    QCOMPARE(s.project().filePath(0), a);
    QVERIFY(s.prompts.unexpected.isEmpty());
}

void TestWorkspace::removingTheLastFileStartsAfresh() {
    Session s;
    const QString a = s.writeQuestions(QStringLiteral("a.vop"), {"A"});
    s.run([&] { s.workspace.openByExtension(a); });
    s.workspace.dialogs().setFolder(QStringLiteral("/elsewhere"));
    QSignalSpy afresh(&s.workspace, &Workspace::startedAfresh);
    s.run([&] { s.workspace.projectCommands().removeCurrentFile(); });
    QCOMPARE(afresh.size(), 1);
    QCOMPARE(s.workspace.dialogs().open.initialDir, s.appDir() + QStringLiteral("InputFile"));
    QCOMPARE(s.workspace.document().fileName(), QStringLiteral("UntitledFile"));
    // The removal itself is a change of the project.
    QVERIFY(s.project().isModified());
    QVERIFY(!s.project().runOffered());
}

void TestWorkspace::anUnreadableFileDoesNotBreakTheProject() {
    Session s;
    const QString a = s.writeQuestions(QStringLiteral("a.vop"), {"A"});
    const QString broken = s.inputDir() + QStringLiteral("b.vop");
    FileFixtures::writeBytes(broken, QByteArrayLiteral("\0\1\2 not a document"));
    const QString c = s.writeQuestions(QStringLiteral("c.vop"), {"C1", "C2"});
    const QString project = s.writeProject(QStringLiteral("p.kvb"), {a, broken, c});

    s.run([&] { s.workspace.openByExtension(project); });
    QCOMPARE(s.project().fileCount(), 3);
    QCOMPARE(s.project().index(1).data().toString(), QStringLiteral("b\t0 (не читается)"));
    QCOMPARE(s.project().totalQuestions(), 3);
    QVERIFY(!s.project().isModified());
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("message: Не удалось прочитать файлы "
                                                         "проекта:\n«%1»: Сбой при Load Stream")
                                              .arg(broken)});

    // Picking it says why; removing it reads nothing and works.
    QVERIFY(!s.workspace.command([&] { s.workspace.projectCommands().pickFile(1); }));
    QCOMPARE(s.prompts.shown.constLast(), QStringLiteral("error: Сбой при Load Stream."));
    QCOMPARE(s.project().currentRow(), 1);
    s.run([&] { s.workspace.projectCommands().removeCurrentFile(); });
    QCOMPARE(s.project().fileCount(), 2);
    QCOMPARE(s.project().filePath(1), c);
}

void TestWorkspace::aFailedPickLeavesNoTextUnderAnotherName() {
    Session s;
    const QString a = s.writeQuestions(QStringLiteral("a.vop"), {"A"});
    const QString b = s.writeQuestions(QStringLiteral("b.vop"), {"B"});
    s.run([&] { s.workspace.openByExtension(s.writeProject(QStringLiteral("p.kvb"), {a, b})); });
    FileFixtures::writeBytes(b, QByteArray("\0garbage", 8));

    QVERIFY(!s.workspace.command([&] { s.workspace.projectCommands().pickFile(1); }));
    QCOMPARE(s.workspace.document().fileName(), QStringLiteral("UntitledFile"));
    QCOMPARE(s.shownText(), QString());
    QCOMPARE(FileFixtures::readBytes(b), QByteArray("\0garbage", 8));

    // Keeping unsaved work at the prompt keeps the document, its name and its entry.
    s.run([&] { s.workspace.projectCommands().pickFile(0); });
    QTextCursor(s.workspace.document().textDocument()).insertText(QStringLiteral("новое "));
    s.prompts.confirmAnswers << Prompts::Answer::Cancel;
    QVERIFY(!s.workspace.command([&] { s.workspace.projectCommands().pickFile(1); }));
    QCOMPARE(s.workspace.document().fileName(), a);
    QCOMPARE(s.project().currentRow(), 0);
}

void TestWorkspace::aPathTheProjectCannotHoldIsRefusedAtEntry() {
    Session s;
    const QString foreign = s.writeQuestions(QStringLiteral("題目.vop"), {"Вопрос"});
    s.run([&] { s.workspace.openByExtension(foreign); });
    QCOMPARE(s.project().fileCount(), 0);
    QCOMPARE(s.workspace.document().fileName(), QStringLiteral("UntitledFile"));
    QCOMPARE(s.prompts.shown,
             QStringList{QStringLiteral("message: Путь «%1» нельзя сохранить: в нём есть символ "
                                        "«題», которого нет в кодировке Windows-1251.")
                             .arg(QDir::toNativeSeparators(foreign))});
}

void TestWorkspace::movingAnEntryIsAChange() {
    Session s;
    const QString a = s.writeQuestions(QStringLiteral("a.vop"), {"A"});
    const QString b = s.writeQuestions(QStringLiteral("b.vop"), {"B"});
    s.run([&] { s.workspace.openByExtension(s.writeProject(QStringLiteral("p.kvb"), {a, b})); });
    QVERIFY(!s.project().isModified());
    s.run([&] { s.workspace.projectCommands().moveCurrentFileDown(); });
    QVERIFY(s.project().isModified());
    s.prompts.confirmAnswers << Prompts::Answer::Cancel;
    QVERIFY(!s.workspace.command([&] { s.workspace.projectCommands().close(); }));
    QCOMPARE(
        s.prompts.shown.constLast(),
        QStringLiteral("confirm: Сохранить изменения в проекте %1?").arg(s.project().fileName()));
}

void TestWorkspace::aLastProjectTooLongForTheSettings_data() {
    QTest::addColumn<bool>("underProgramFolder");
    QTest::addColumn<bool>("reopens");
    QTest::newRow("under the program's folder: stored relative to it") << true << true;
    QTest::newRow("elsewhere: the teacher is told once") << false << false;
}

void TestWorkspace::aLastProjectTooLongForTheSettings() {
    QFETCH(bool, underProgramFolder);
    QFETCH(bool, reopens);
    Session s;
    QTemporaryDir elsewhere;
    // A folder name that makes the whole path too long for the settings, though not the path
    // relative to the program's folder.
    const QString name = QStringLiteral("проекты девятых классов 2026/");
    const QString folder =
        underProgramFolder ? s.inputDir() + name : elsewhere.path() + u'/' + name + name;
    QVERIFY(QDir().mkpath(folder));
    const QString question = s.writeQuestions(QStringLiteral("q.vop"), {"Q"});
    const QString project = folder + QStringLiteral("проект.kvb");
    QVERIFY(QFile::copy(s.writeProject(QStringLiteral("p.kvb"), {question}), project));
    QVERIFY(project.size() > 64);

    s.workspace.settings().setReloadsLastProject(true);
    s.run([&] { s.workspace.openByExtension(project); });
    QVERIFY(s.workspace.mayClose());
    QVERIFY(s.workspace.mayClose());
    const QString told = QStringLiteral("message: Проект «%1» не откроется сам при следующем "
                                        "запуске: его путь не помещается в файл настроек. "
                                        "Откройте его командой «Открыть проект».")
                             .arg(project);
    QCOMPARE(s.prompts.shown.count(told), reopens ? 0 : 1);

    Workspace next({s.appDir(), QString()}, s.prompts);
    next.start();
    QCOMPARE(next.project().fileName(), reopens ? project : QStringLiteral("UntitledProject"));
}

void TestWorkspace::aGeneratedDocumentIsUntitled() {
    Session s;
    const QString q = s.writeQuestions(QStringLiteral("q.vop"), {"Первый", "Второй"});
    s.run([&] { s.workspace.openByExtension(s.writeProject(QStringLiteral("p.kvb"), {q})); });
    s.project().editOptions(
        [](ProjectRecord& rec) { rec.setCaption(QStringLiteral("Билет 9 кл.")); });
    RunObserver quiet;
    s.run([&] { s.workspace.generation().run(quiet); });
    QCOMPARE(s.workspace.document().fileName(), QStringLiteral("UntitledFile"));

    // Saving asks where, proposing the caption; nothing is written under the caption by itself.
    s.prompts.cancelFile();
    bool written = true;
    s.run([&] { written = s.workspace.documentCommands().save(); });
    QVERIFY(!written);
    QCOMPARE(s.prompts.dialogs.constLast().fileName, QStringLiteral("Билет 9 кл."));
    QVERIFY(!QFileInfo::exists(QStringLiteral("Билет 9 кл.")));
    QVERIFY(s.workspace.document().isModified());
}

void TestWorkspace::oneFileRunsDrawFromTheOpenFileAlsoAfterARun() {
    Session s;
    const QString a = s.writeQuestions(QStringLiteral("a.vop"), {"Альфа", "Бета"});
    const QString b = s.writeQuestions(QStringLiteral("b.vop"), {"Гамма", "Дельта"});
    s.run([&] { s.workspace.openByExtension(s.writeProject(QStringLiteral("p.kvb"), {a, b})); });
    s.project().editOptions([](ProjectRecord& rec) {
        rec.setDrawMode(ProjectRecord::DrawMode::OneFile);
        rec.setTicketCount(2);
        rec.setQuestionsPerTicket(1);
        rec.setRepeatsForbidden(true); // two tickets from two questions: each one drawn
        rec.setUsesTemplate(false);
    });
    s.run([&] { s.workspace.projectCommands().pickFile(1); });
    RunObserver quiet;
    for (int run = 0; run < 2; ++run) {
        s.run([&] { s.workspace.generation().run(quiet); });
        // The tickets stand for no file: no entry is highlighted, yet the next run draws from
        // the file the teacher had open.
        QCOMPARE(s.project().currentRow(), -1);
        QVERIFY2(s.shownText().contains(QStringLiteral("Гамма")) &&
                     s.shownText().contains(QStringLiteral("Дельта")),
                 qPrintable(s.shownText()));
        QVERIFY(!s.shownText().contains(QStringLiteral("Альфа")));
        s.workspace.document().setModified(false);
    }
}

void TestWorkspace::aWordDocumentIsSavedAsAQuestionFileBesideIt() {
    Session s;
    const QString word = s.inputDir() + QStringLiteral("Физика.docx");
    const QByteArray bytes = wordDocument(QStringLiteral(
        "<w:p><w:r><w:t>Сила</w:t></w:r></w:p><w:p><w:r><w:t>Масса</w:t></w:r></w:p>"));
    FileFixtures::writeBytes(word, bytes);
    s.run([&] { s.workspace.openByExtension(word); });
    QCOMPARE(s.shownText(), QStringLiteral("Сила\nМасса"));
    QCOMPARE(s.project().fileCount(), 1);
    QCOMPARE(s.project().index(0).data().toString(), QStringLiteral("Физика\t2"));
    QTextCursor(s.workspace.document().textDocument()).insertText(QStringLiteral("Вес. "));

    // Typing a Word document's name is refused: the program does not write Word documents.
    s.prompts.answerFile(s.inputDir() + QStringLiteral("Другое.docx"));
    s.run([&] { s.workspace.documentCommands().saveAs(); });
    QVERIFY(s.prompts.shown.constLast().startsWith(
        QStringLiteral("message: Программа не записывает документы Word (.docx)")));
    QVERIFY(!QFile::exists(s.inputDir() + QStringLiteral("Другое.docx")));

    // Save goes through the save dialog, which proposes the same name as a question file.
    const QString kept = s.inputDir() + QStringLiteral("Физика.vop");
    s.prompts.answerFile(kept);
    s.run([&] { s.workspace.documentCommands().save(); });
    QCOMPARE(s.prompts.dialogs.constLast().fileName, kept);
    QCOMPARE(FileFixtures::readBytes(word), bytes);
    QCOMPARE(s.workspace.document().fileName(), kept);
    QVERIFY(!s.workspace.document().isModified());
    QCOMPARE(s.project().filePath(0), kept);
    QVERIFY(s.project().isModified());
    QTextDocument reread;
    DocumentIo::load(kept, reread);
    QCOMPARE(documentText(reread), QStringLiteral("Вес. Сила\nМасса"));
    QVERIFY(s.prompts.unexpected.isEmpty());
}

void TestWorkspace::renamedWordAndOpenDocumentFilesKeepTheirExtension() {
    Session s;
    const QString word = s.inputDir() + QStringLiteral("Физика.docx");
    FileFixtures::writeBytes(word,
                             wordDocument(QStringLiteral("<w:p><w:r><w:t>Сила</w:t></w:r></w:p>")));
    const QString odt = s.inputDir() + QStringLiteral("Химия.odt");
    FileFixtures::writeBytes(odt, openDocument(QStringLiteral("<text:p>Атом</text:p>")));
    s.run([&] { s.workspace.openByExtension(word); });
    s.run([&] { s.workspace.openByExtension(odt); });
    for (int row : {0, 1}) {
        s.run([&] { s.workspace.projectCommands().pickFile(row); });
        s.prompts.inputAnswers << QStringLiteral("Новое %1").arg(row);
        s.run([&] { s.workspace.projectCommands().renameCurrentFile(); });
    }
    QCOMPARE(s.project().filePath(0), s.inputDir() + QStringLiteral("Новое 0.docx"));
    QCOMPARE(s.project().filePath(1), s.inputDir() + QStringLiteral("Новое 1.odt"));
    QVERIFY(QFile::exists(s.project().filePath(0)));
    QVERIFY(QFile::exists(s.project().filePath(1)));
    QCOMPARE(s.project().index(0).data().toString(), QStringLiteral("Новое 0\t1"));
    QVERIFY(s.prompts.unexpected.isEmpty());
}

// A picture of a kind the program does not show is boxed, and the user hears of it once.
void TestWorkspace::whatADocumentGaveOnlyInPartIsTold() {
    Session s;
    const QString odt = s.inputDir() + QStringLiteral("Схемы.odt");
    FileFixtures::writeBytes(
        odt, openDocument(QStringLiteral("<text:p>Схема<draw:frame svg:width=\"2cm\" "
                                         "svg:height=\"1cm\"><draw:image "
                                         "xlink:href=\"Pictures/a.tif\"/></draw:frame></text:p>"),
                          QString(), {{QStringLiteral("Pictures/a.tif"), "II*\0tiff"}}));
    s.run([&] { s.workspace.openByExtension(odt); });
    QCOMPARE(s.prompts.shown.size(), 1);
    QVERIFY2(s.prompts.shown.first().startsWith(
                 QStringLiteral("inform: Файл %1 прочитан не полностью.").arg(odt)),
             qPrintable(s.prompts.shown.first()));
    QVERIFY(s.prompts.shown.first().contains(QStringLiteral("Pictures/a.tif")));
    QCOMPARE(s.shownText(), QStringLiteral("Схема\uFFFC"));
    QCOMPARE(s.project().fileCount(), 1);
}

QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
