/*
 * Drives a whole Workspace without a window and checks what it does to the project, the document,
 * the files on disk and the user's prompts. Each test body makes a Session, which holds a fresh
 * program folder, a queue of scripted answers and the workspace itself. Answers are queued before
 * the step that asks for them; the step then runs through Workspace::command, and the test reads
 * the project model, the shown text or the recorded prompt lines. A step expected to be refused or
 * cancelled calls command directly, since Session::run demands a true result.
 */
#include "app/Workspace.h"
#include "editor/EditorTitle.h"
#include "editor/ParagraphMeasures.h"
#include "generator/RunObserver.h"
#include "project/ProjectSummary.h"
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
#include <QtEndian>

using namespace Quorvandel;

namespace {

// A workspace over a fresh program folder, answering its prompts from a script; no window.
struct Session : ProgramFolder {
    // Must stand before workspace, which is built with it: members are constructed in the order of
    // declaration and destroyed in reverse.
    ScriptedPrompts prompts;
    Workspace workspace{{appDir(), QString()}, prompts};

    ProjectModel& project() { return workspace.project(); }
    QString shownText() { return documentText(*workspace.document().textDocument()); }
    // What the user would do: each step through the one place commands end.
    void run(const std::function<void()>& step) { QVERIFY(workspace.command(step)); }
};

// A run's messages go where the window shows them: into message boxes.
struct RunDisplayed : RunObserver {
    explicit RunDisplayed(Prompts& shownIn)
        : prompts(shownIn) {}
    void message(const QString& text) override { prompts.message(text); }
    Prompts& prompts;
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
    // Qt Test calls the slot ending in _data first and then runs the slot without that ending once
    // for each row.
    void aLastProjectTooLongForTheSettings_data();
    void aLastProjectTooLongForTheSettings();
    void aGeneratedDocumentIsUntitled();
    void oneFileRunsDrawFromTheCurrentEntryAlsoAfterARun();
    void aWordDocumentIsSavedAsAQuestionFileBesideIt();
    void aWordDocumentIsWrittenWhenChosenInTheSaveDialog();
    void renamedWordAndOpenDocumentFilesKeepTheirExtension();
    void whatADocumentGaveOnlyInPartIsTold();
    void optionsAfterARunCloseOrSaveTakeTheNewCounts();
    void removingAnEntryMakesItsNeighbourCurrent_data();
    void removingAnEntryMakesItsNeighbourCurrent();
    void aNewProjectRunsOnceItHasFiles();
    void placeholdersAreShownInRussian();
    void closingAProjectAnsweredNoLeavesNothingToAsk();
    void aRenameTheSystemRefusesSaysWhy_data();
    void aRenameTheSystemRefusesSaysWhy();
    void aFileThatIsNoProjectIsRefusedOnOpen_data();
    void aFileThatIsNoProjectIsRefusedOnOpen();
    void everyMessageNamingAFileEscapesIt_data();
    void everyMessageNamingAFileEscapesIt();
};

// A file already in the project is selected, not added again. Saving and loading afterwards shows
// that the project file holds the one entry too.
void TestWorkspace::aFileOpenedTwiceIsListedOnceAndSavedOnce() {
    Session s;
    const QString file = s.writeQuestions(QStringLiteral("Физика.vop"), {"Сила", "Масса"});
    s.run([&] { s.workspace.openByExtension(file); });
    s.run([&] { s.workspace.openByExtension(file); });
    QCOMPARE(s.project().fileCount(), 1);
    QCOMPARE(s.project().currentRow(), 0);

    const QString saved = s.inputDir() + QStringLiteral("p.kvb");
    // The file dialog inside saveAs takes this answer, so it has to be waiting before the step.
    s.prompts.answerFile(saved);
    s.run([&] { s.workspace.projectCommands().saveAs(); });
    s.run([&] { s.workspace.projectCommands().load(saved); });
    QCOMPARE(s.project().fileCount(), 1);
    QCOMPARE(s.project().filePath(0), file);
    QVERIFY(s.prompts.unexpected.isEmpty());
}

// The two files share name and question count and differ only in folder and text, so entries told
// apart by what the list shows would be mixed up here.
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
    // The editor was emptied; the neighbour is the entry the teacher works on now.
    QCOMPARE(s.project().currentRow(), 0);
    // openRow is the entry whose text is in the editor, -1 for none; currentRow is the selected
    // one. The two part when the editor is emptied.
    QCOMPARE(s.project().openRow(), -1);
    QVERIFY(s.prompts.unexpected.isEmpty());
}

void TestWorkspace::aProjectListingOneFileTwiceShowsBothEntries() {
    Session s;
    const QString a = s.writeQuestions(QStringLiteral("a.vop"), {"A"});
    const QString b = s.writeQuestions(QStringLiteral("b.vop"), {"B"});
    // The list is written straight into a project file, since opening a.vop twice would give one
    // entry.
    const QString project = s.writeProject(QStringLiteral("twice.kvb"), {a, a, b});
    s.run([&] { s.workspace.openByExtension(project); });
    QCOMPARE(s.project().fileCount(), 3);
    s.run([&] { s.workspace.projectCommands().pickFile(2); });
    QCOMPARE(s.shownText(), QStringLiteral("B"));

    // The visible second entry is the one removed; the third keeps its file.
    s.run([&] { s.workspace.projectCommands().pickFile(1); });
    s.run([&] { s.workspace.projectCommands().removeCurrentFile(); });
    // Row 1 went, so b moved up from row 2 to row 1, and the row above became current.
    QCOMPARE(s.project().fileCount(), 2);
    QCOMPARE(s.project().filePath(0), a);
    QCOMPARE(s.project().filePath(1), b);
    QCOMPARE(s.project().currentRow(), 0);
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
    // Moves the dialogs away first; otherwise the folder checked below could simply be the one
    // they had from the start.
    s.workspace.dialogs().setFolder(QStringLiteral("/elsewhere"));
    // The spy counts only signals sent after it is made.
    QSignalSpy afresh(&s.workspace, &Workspace::startedAfresh);
    s.run([&] { s.workspace.projectCommands().removeCurrentFile(); });
    QCOMPARE(afresh.size(), 1);
    QCOMPARE(s.workspace.dialogs().open.initialDir, s.appDir() + QStringLiteral("InputFile"));
    QCOMPARE(s.workspace.document().fileName(), QStringLiteral("UntitledFile"));
    // The removal itself is a change of the project.
    QVERIFY(s.project().isModified());
    QCOMPARE(s.project().currentRow(), -1);
}

void TestWorkspace::anUnreadableFileDoesNotBreakTheProject() {
    Session s;
    const QString a = s.writeQuestions(QStringLiteral("a.vop"), {"A"});
    const QString broken = s.inputDir() + QStringLiteral("b.vop");
    // QByteArrayLiteral takes the length from the literal, so the zero byte at the front does not
    // cut the contents.
    FileFixtures::writeBytes(broken, QByteArrayLiteral("\0\1\2 not a document"));
    const QString c = s.writeQuestions(QStringLiteral("c.vop"), {"C1", "C2"});
    const QString project = s.writeProject(QStringLiteral("p.kvb"), {a, broken, c});

    s.run([&] { s.workspace.openByExtension(project); });
    QCOMPARE(s.project().fileCount(), 3);
    // The entry text is the name, a tab and the question count; a file that cannot be read counts
    // as 0 and says so.
    QCOMPARE(s.project().index(1).data().toString(), QStringLiteral("b\t0 (не читается)"));
    // 1 from a.vop, 0 from the broken file and 2 from c.vop.
    QCOMPARE(s.project().totalQuestions(), 3);
    QVERIFY(!s.project().isModified());
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("message: Не удалось прочитать файлы "
                                                         "проекта:\n«%1»: Сбой при Load Stream")
                                              .arg(broken)});

    // Picking it says why; removing it reads nothing and works.
    QVERIFY(!s.workspace.command([&] { s.workspace.projectCommands().pickFile(1); }));
    QCOMPARE(s.prompts.shown.constLast(), QStringLiteral("error: Сбой при Load Stream."));
    // The failed pick still moves the selection, which is what lets the next command remove this
    // entry.
    QCOMPARE(s.project().currentRow(), 1);
    s.run([&] { s.workspace.projectCommands().removeCurrentFile(); });
    QCOMPARE(s.project().fileCount(), 2);
    QCOMPARE(s.project().filePath(1), c);
}

// After a pick that fails halfway the editor must not hold one file's text under another file's
// name, where a save would write it over the wrong file.
void TestWorkspace::aFailedPickLeavesNoTextUnderAnotherName() {
    Session s;
    const QString a = s.writeQuestions(QStringLiteral("a.vop"), {"A"});
    const QString b = s.writeQuestions(QStringLiteral("b.vop"), {"B"});
    s.run([&] { s.workspace.openByExtension(s.writeProject(QStringLiteral("p.kvb"), {a, b})); });
    // Spoiled only after the project was opened, so that loading goes well and the pick is the
    // first to meet the bad bytes. The size 8 is needed, as the array would otherwise end at the
    // leading zero.
    FileFixtures::writeBytes(b, QByteArray("\0garbage", 8));

    QVERIFY(!s.workspace.command([&] { s.workspace.projectCommands().pickFile(1); }));
    QCOMPARE(s.workspace.document().fileName(), QStringLiteral("UntitledFile"));
    QCOMPARE(s.shownText(), QString());
    QCOMPARE(FileFixtures::readBytes(b), QByteArray("\0garbage", 8));

    // Keeping unsaved work at the prompt keeps the document, its name and its entry.
    s.run([&] { s.workspace.projectCommands().pickFile(0); });
    // A new cursor stands at the start of the document. The insertion marks the document as
    // modified, and that is what makes the next pick ask.
    QTextCursor(s.workspace.document().textDocument()).insertText(QStringLiteral("новое "));
    s.prompts.confirmAnswers << Prompts::Answer::Cancel;
    QVERIFY(!s.workspace.command([&] { s.workspace.projectCommands().pickFile(1); }));
    QCOMPARE(s.workspace.document().fileName(), a);
    // A cancelled pick leaves the selection alone, unlike a pick that fails on reading, which
    // moves it.
    QCOMPARE(s.project().currentRow(), 0);
}

// A project file stores its paths in Windows-1251, so a path with other characters is turned away
// when it enters the project, not when it is saved. The refusal is a message and the step still
// counts as done, which is why run accepts it.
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
    // Cancel at the save question makes the whole close command return false.
    QVERIFY(!s.workspace.command([&] { s.workspace.projectCommands().close(); }));
    QCOMPARE(
        s.prompts.shown.constLast(),
        QStringLiteral("confirm: Сохранить изменения в проекте «%1»?").arg(s.project().fileName()));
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
    // The name has 29 characters and the file name 10. Elsewhere the name is used twice, 29 + 29 +
    // 10 = 68, so the path is over 64 whatever the temporary folder is called. Under the program's
    // folder it is used once, and the path relative to that folder is short enough.
    const QString folder =
        underProgramFolder ? s.inputDir() + name : elsewhere.path() + u'/' + name + name;
    QVERIFY(QDir().mkpath(folder));
    const QString question = s.writeQuestions(QStringLiteral("q.vop"), {"Q"});
    const QString project = folder + QStringLiteral("проект.kvb");
    QVERIFY(QFile::copy(s.writeProject(QStringLiteral("p.kvb"), {question}), project));
    // Guards the test's own setup: a shorter path would fit as it is and prove nothing. In the
    // first row this hangs on how long the input folder's path is.
    QVERIFY(project.size() > 64);

    s.workspace.settings().setReloadsLastProject(true);
    s.run([&] { s.workspace.openByExtension(project); });
    QVERIFY(s.workspace.mayClose());
    // Asked twice on purpose: the second call must not repeat the message, so the count below is 1
    // and not 2.
    QVERIFY(s.workspace.mayClose());
    const QString told = QStringLiteral("message: Проект «%1» не откроется сам при следующем "
                                        "запуске: его путь не помещается в файл настроек. "
                                        "Откройте его командой «Открыть проект».")
                             .arg(project);
    QCOMPARE(s.prompts.shown.count(told), reopens ? 0 : 1);

    // Plays the next start of the program over the same folder. The first workspace is still
    // alive, so the project must have reached the settings file through the steps above, not
    // through a destructor.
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
    // Starts as true, so that only a save that ran and returned false passes the check.
    bool written = true;
    // Cancelling the file dialog makes save return false, but the command itself still succeeds.
    s.run([&] { written = s.workspace.documentCommands().save(); });
    QVERIFY(!written);
    QCOMPARE(s.prompts.dialogs.constLast().fileName, QStringLiteral("Билет 9 кл."));
    QVERIFY(!QFileInfo::exists(QStringLiteral("Билет 9 кл.")));
    QVERIFY(s.workspace.document().isModified());
}

void TestWorkspace::oneFileRunsDrawFromTheCurrentEntryAlsoAfterARun() {
    Session s;
    const QString a = s.writeQuestions(QStringLiteral("a.vop"), {"Альфа", "Бета"});
    const QString b = s.writeQuestions(QStringLiteral("b.vop"), {"Гамма", "Дельта"});
    s.run([&] { s.workspace.openByExtension(s.writeProject(QStringLiteral("p.kvb"), {a, b})); });
    s.project().editOptions([](ProjectRecord& rec) {
        // One-file mode draws from the current entry alone. Two tickets of one question without
        // repeats use up both questions of a file, so the expected text does not hang on the order
        // of the draw.
        rec.setDrawMode(ProjectRecord::DrawMode::OneFile);
        rec.setTicketCount(2);
        rec.setQuestionsPerTicket(1);
        rec.setRepeatsForbidden(true); // two tickets from two questions: each one drawn
        rec.setUsesTemplate(false);
    });
    s.run([&] { s.workspace.projectCommands().pickFile(1); });
    RunObserver quiet;
    // The first run starts from the picked file; the second starts with generated tickets in the
    // editor and no open entry, so it has to go by currentRow.
    for (int run = 0; run < 2; ++run) {
        s.run([&] { s.workspace.generation().run(quiet); });
        // The tickets stand for no file, and the entry the teacher picked stays current.
        QCOMPARE(s.project().currentRow(), 1);
        QCOMPARE(s.project().openRow(), -1);
        QVERIFY2(s.shownText().contains(QStringLiteral("Гамма")) &&
                     s.shownText().contains(QStringLiteral("Дельта")),
                 qPrintable(s.shownText()));
        QVERIFY(!s.shownText().contains(QStringLiteral("Альфа")));
        // Otherwise the second run would ask whether to save the tickets, and no answer is queued.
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
    // Each paragraph of the Word document counts as one question here: two paragraphs, 2.
    QCOMPARE(s.project().index(0).data().toString(), QStringLiteral("Физика\t2"));
    QTextCursor(s.workspace.document().textDocument()).insertText(QStringLiteral("Вес. "));

    // Save goes through the save dialog, which proposes the same name as a question file.
    const QString kept = s.inputDir() + QStringLiteral("Физика.vop");
    s.prompts.answerFile(kept);
    s.run([&] { s.workspace.documentCommands().save(); });
    QCOMPARE(s.prompts.dialogs.constLast().fileName, kept);
    // The Word file is compared byte by byte, so even a rewrite with equal text would fail.
    QCOMPARE(FileFixtures::readBytes(word), bytes);
    QCOMPARE(s.workspace.document().fileName(), kept);
    QVERIFY(!s.workspace.document().isModified());
    // The entry follows the document to its new name, and that is a change of the project.
    QCOMPARE(s.project().filePath(0), kept);
    QVERIFY(s.project().isModified());
    QTextDocument reread;
    // Read into a separate document, so the check sees what is on disk and not what the editor
    // holds.
    DocumentIo::load(kept, reread);
    QCOMPARE(documentText(reread), QStringLiteral("Вес. Сила\nМасса"));
    QVERIFY(s.prompts.unexpected.isEmpty());
}

// The user's Word document is written over only once he chose it in the save dialog; from then
// on Save writes it, until it is opened again.
void TestWorkspace::aWordDocumentIsWrittenWhenChosenInTheSaveDialog() {
    Session s;
    const QString word = s.inputDir() + QStringLiteral("Физика.docx");
    const QByteArray bytes = wordDocument(QStringLiteral("<w:p><w:r><w:t>Сила</w:t></w:r></w:p>"));
    FileFixtures::writeBytes(word, bytes);
    s.run([&] { s.workspace.openByExtension(word); });
    // Each insertion goes in front of the earlier ones, as a new cursor stands at position 0:
    // "Вес. " and then "Масса. " give "Масса. Вес. Сила".
    const auto edit = [&s](const QString& text) {
        QTextCursor(s.workspace.document().textDocument()).insertText(text);
    };
    const auto reread = [](const QString& path) {
        QTextDocument document;
        DocumentIo::load(path, document);
        return documentText(document);
    };

    // Save As under another Word name writes that one; the original stays as it was.
    edit(QStringLiteral("Вес. "));
    const QString other = s.inputDir() + QStringLiteral("Другое.docx");
    s.prompts.answerFile(other);
    s.run([&] { s.workspace.documentCommands().saveAs(); });
    QCOMPARE(reread(other), QStringLiteral("Вес. Сила"));
    QCOMPARE(FileFixtures::readBytes(word), bytes);
    QCOMPARE(s.workspace.document().fileName(), other);
    QCOMPARE(s.project().filePath(0), other);

    // Save writes the Word document the user chose, without the dialog.
    const qsizetype dialogs = s.prompts.dialogs.size();
    edit(QStringLiteral("Масса. "));
    s.run([&] { QVERIFY(s.workspace.documentCommands().save()); });
    QCOMPARE(s.prompts.dialogs.size(), dialogs);
    QCOMPARE(reread(other), QStringLiteral("Масса. Вес. Сила"));
    QVERIFY(!s.workspace.document().isModified());

    // Opened again, it is the user's original once more: Save offers the question file, and
    // the user's choice of the same Word name writes it.
    s.run([&] { s.workspace.openByExtension(word); });
    edit(QStringLiteral("Импульс. "));
    // The answer differs from the name the dialog proposes, Физика.vop: the user's choice wins
    // over the proposal.
    s.prompts.answerFile(word);
    s.run([&] { s.workspace.documentCommands().save(); });
    QCOMPARE(s.prompts.dialogs.constLast().fileName, s.inputDir() + QStringLiteral("Физика.vop"));
    QCOMPARE(reread(word), QStringLiteral("Импульс. Сила"));
    QCOMPARE(s.workspace.document().fileName(), word);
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
    // Renaming acts on the current entry, so each row is picked first. The typed name has no
    // extension; the entry's own one is added, which gives Новое 0.docx and Новое 1.odt.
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
    // One line in all, although the file was both added to the project and shown in the editor.
    QCOMPARE(s.prompts.shown.size(), 1);
    QVERIFY2(s.prompts.shown.first().startsWith(
                 QStringLiteral("inform: Файл %1 прочитан не полностью.").arg(odt)),
             qPrintable(s.prompts.shown.first()));
    QVERIFY(s.prompts.shown.first().contains(QStringLiteral("Pictures/a.tif")));
    // U+FFFC is the character by which a text document holds an embedded object, here the box in
    // place of the picture.
    QCOMPARE(s.shownText(), QStringLiteral("Схема\uFFFC"));
    QCOMPARE(s.project().fileCount(), 1);
}

namespace {

// Gives "stem 1" to "stem count", and an empty list for a count of 0. The stem must not contain a
// place marker such as %1, which the second arg would fill.
QStringList numbered(const QString& stem, int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 %2").arg(stem).arg(i);
    return lines;
}

// Counts tickets by their printed heading, so it holds only while the project keeps that heading
// and no question contains it.
int ticketsIn(const QString& text) {
    return int(text.count(QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ N ")));
}

} // namespace

// After a run, after closing the tickets and after saving them, the options dialog takes new
// counts (OK and both count buttons work on the current entry), and the next run uses them.
void TestWorkspace::optionsAfterARunCloseOrSaveTakeTheNewCounts() {
    Session s;
    const QString a =
        s.writeQuestions(QStringLiteral("a.vop"), numbered(QStringLiteral("Альфа"), 8));
    const QString b =
        s.writeQuestions(QStringLiteral("b.vop"), numbered(QStringLiteral("Бета"), 6));
    s.run([&] { s.workspace.openByExtension(s.writeProject(QStringLiteral("p.kvb"), {a, b})); });
    // A fixed seed makes the draw the same each time the test runs.
    s.workspace.generation().setSeed(5);
    ProjectOptions& options = s.workspace.options();
    RunObserver quiet;
    s.run([&] { s.workspace.generation().run(quiet); });
    QCOMPARE(ticketsIn(s.shownText()), 1);

    const QString saved = s.inputDir() + QStringLiteral("билеты.rtf");
    const QStringList after{"a run", "closing the tickets", "saving the tickets"};
    // Step 0 looks straight after the run, step 1 closes the tickets and step 2 saves them. Steps
    // 1 and 2 work on the tickets that the step before generated.
    for (int step = 0; step < after.size(); ++step) {
        if (step == 1) {
            s.prompts.confirmAnswers << Prompts::Answer::No;
            s.run([&] { s.workspace.documentCommands().close(); });
        } else if (step == 2) {
            s.prompts.answerFile(saved);
            s.run([&] { s.workspace.documentCommands().saveAs(); });
        }
        QCOMPARE(s.project().currentRow(), 0);
        s.run([&] { options.open(); });
        QVERIFY2(options.acceptEnabled(), qPrintable(after[step]));
        QVERIFY(options.optimumEnabled());
        QVERIFY(options.maximumEnabled());
        // Each ticket takes one question from each of the two files, so the smaller file with 6
        // questions sets the limit, not the one with 8.
        s.run([&] { options.setMaximumCounts(); }); // two questions, six tickets at most
        QCOMPARE(options.values().questions, 2);
        QCOMPARE(options.values().tickets, 6);
        // 3, 4 and 5 tickets: a different number in each step, so counts left over from the step
        // before would show.
        options.edit([step](ProjectOptions::Values& v) { v.tickets = 3 + step; });
        QVERIFY(options.accept());
        // Only step 0 still has unsaved tickets here. An answer is queued only when the run will
        // ask; an unused one would go to a later question.
        if (s.workspace.document().isModified())
            s.prompts.confirmAnswers << Prompts::Answer::No;
        s.run([&] { s.workspace.generation().run(quiet); });
        QCOMPARE(ticketsIn(s.shownText()), 3 + step);
        // The second question of every ticket comes from the second file, so this count equals the
        // number of tickets.
        QCOMPARE(s.shownText().count(QStringLiteral("  2. Бета ")), 3 + step);
    }
    QVERIFY(s.prompts.unexpected.isEmpty());
}

void TestWorkspace::removingAnEntryMakesItsNeighbourCurrent_data() {
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("the first: the new first") << 0 << 0 << QStringList{"b", "c"};
    QTest::newRow("the middle: the one above") << 1 << 0 << QStringList{"a", "c"};
    QTest::newRow("the last: the one above") << 2 << 1 << QStringList{"a", "b"};
}

void TestWorkspace::removingAnEntryMakesItsNeighbourCurrent() {
    QFETCH(int, removed);
    Session s;
    QStringList files;
    for (const char* name : {"a", "b", "c"})
        files << s.writeQuestions(QString::fromLatin1(name) + QStringLiteral(".vop"), {"Q"});
    s.run([&] { s.workspace.openByExtension(s.writeProject(QStringLiteral("p.kvb"), files)); });
    s.run([&] { s.workspace.projectCommands().pickFile(removed); });
    s.run([&] { s.workspace.projectCommands().removeCurrentFile(); });
    // QTEST fetches the expected value from the named column itself, so no QFETCH is needed for
    // it.
    QTEST(s.project().currentRow(), "current");
    QStringList left;
    for (int row = 0; row < s.project().fileCount(); ++row)
        left << s.project().index(row).data(ProjectModel::NameRole).toString();
    QTEST(left, "left");
    // The editor was emptied: no entry is marked open, and the commands on entries still work.
    QCOMPARE(s.project().openRow(), -1);
    s.run([&] { s.workspace.projectCommands().moveCurrentFileDown(); });
    // Row 0 moves down to row 1 in the first two cases. In the third the current entry is already
    // the last, and the move leaves it at 1.
    QCOMPARE(s.project().currentRow(), 1);
    QVERIFY(s.prompts.unexpected.isEmpty());
}

// Nothing but files is needed for a run: the options have their defaults from the start.
void TestWorkspace::aNewProjectRunsOnceItHasFiles() {
    Session s;
    const QString q = s.writeQuestions(QStringLiteral("Физика.vop"), {"Сила", "Масса"});
    s.run([&] { s.workspace.openByExtension(q); });
    // The project has never been saved, and the run does not ask for that.
    QVERIFY(!s.project().isNamed());
    RunObserver quiet;
    s.run([&] { s.workspace.generation().run(quiet); });
    QCOMPARE(ticketsIn(s.shownText()), 1);
    QVERIFY(s.prompts.unexpected.isEmpty());
}

void TestWorkspace::placeholdersAreShownInRussian() {
    Session s;
    const QString q = s.writeQuestions(QStringLiteral("Физика.vop"), {"Сила", "Масса"});
    s.run([&] { s.workspace.openByExtension(q); });
    RunObserver quiet;
    s.run([&] { s.workspace.generation().run(quiet); });

    // The tickets are offered by the caption the editor's title shows.
    QCOMPARE(EditorTitle::of(s.workspace.document()),
             QStringLiteral("Редактор файлов — ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ *"));
    s.prompts.confirmAnswers << Prompts::Answer::No;
    s.run([&] { s.workspace.documentCommands().close(); });
    QCOMPARE(s.prompts.shown.constLast(),
             QStringLiteral("confirm: Сохранить изменения в файле «ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ»?"));
    // A new document goes without a name.
    QTextCursor(s.workspace.document().textDocument()).insertText(QStringLiteral("черновик"));
    // No drops the draft, so the closing of the project below asks about the project alone.
    s.prompts.confirmAnswers << Prompts::Answer::No;
    s.run([&] { s.workspace.documentCommands().close(); });
    QCOMPARE(s.prompts.shown.constLast(),
             QStringLiteral("confirm: Сохранить изменения в файле «без имени»?"));
    // A project without a file is a new project, in the save question, the panel and the dialog.
    s.prompts.confirmAnswers << Prompts::Answer::Cancel;
    QVERIFY(!s.workspace.command([&] { s.workspace.projectCommands().close(); }));
    QCOMPARE(s.prompts.shown.constLast(),
             QStringLiteral("confirm: Сохранить изменения в проекте «Новый проект»?"));
    QCOMPARE(projectSummaryRows(s.project().record(), s.project().fileName()).constFirst().second,
             QStringLiteral("Новый проект"));
    s.run([&] { s.workspace.options().open(); });
    QCOMPARE(s.workspace.options().values().projectName, QStringLiteral("Новый проект"));
    QCOMPARE(s.workspace.options().windowTitle(), QStringLiteral("Проект - Новый проект"));
    QVERIFY(s.workspace.options().accept());
    QVERIFY(!s.project().isNamed()); // the name left as shown keeps the project without a file
    // The rename box is titled with the file's name.
    s.prompts.inputAnswers << std::nullopt;
    s.run([&] { s.workspace.projectCommands().renameCurrentFile(); });
    // An input prompt is recorded as title, label and proposed text with bars between them.
    QCOMPARE(s.prompts.shown.constLast(),
             QStringLiteral("input: Переименование файла: Физика|Введите новое имя|Физика"));
    // Goes over every prompt of the test, so the internal names UntitledFile and UntitledProject
    // may not have slipped into any of them. as_const keeps the loop from detaching the shared
    // list.
    for (const QString& line : std::as_const(s.prompts.shown)) {
        QVERIFY2(!line.contains(QStringLiteral("Untitled")), qPrintable(line));
    }
}

// "Нет" to the project's save question: what is left is a new, empty project, and leaving the
// program asks nothing more.
void TestWorkspace::closingAProjectAnsweredNoLeavesNothingToAsk() {
    Session s;
    const QString q = s.writeQuestions(QStringLiteral("q.vop"), {"Q"});
    s.run([&] { s.workspace.openByExtension(q); });
    QVERIFY(s.project().isModified());
    s.prompts.confirmAnswers << Prompts::Answer::No;
    s.run([&] { s.workspace.projectCommands().close(); });
    QCOMPARE(s.project().fileCount(), 0);
    QVERIFY(!s.project().isModified());
    // Drops the earlier save question, so the list below holds only what mayClose adds.
    s.prompts.forgetShown();
    QVERIFY(s.workspace.mayClose());
    QCOMPARE(s.prompts.shown, QStringList());
}

void TestWorkspace::aRenameTheSystemRefusesSaysWhy_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");
    // The existing file ends in .VOP and the renamed one would end in .vop: the comparison ignores
    // case, and the message shows the name as it is on disk.
    QTest::newRow("the name is taken") << "Химия"
                                       << "файл «Химия.VOP» уже есть в этой папке";
    QTest::newRow("no name") << "  "
                             << "имя не введено";
    QTest::newRow("another folder") << "../Физика"
                                    << "в имени не может быть знаков / и \\";
    QTest::newRow("the file is gone") << "Оптика"
                                      << "его нет на диске";
    QTest::newRow("the folder is read-only") << "Оптика"
                                             << "нет права изменять папку «%1»";
}

void TestWorkspace::aRenameTheSystemRefusesSaysWhy() {
    QFETCH(QString, typed);
    QFETCH(QString, why);
    Session s;
    const QString folder = s.inputDir() + QStringLiteral("9 класс");
    const QString file = s.writeQuestions(QStringLiteral("Физика.vop"), {"Сила"}, folder);
    s.writeQuestions(QStringLiteral("Химия.VOP"), {"Атом"}, folder);
    s.run([&] { s.workspace.openByExtension(file); });
    // The row's name chooses what is done to the disk, so renaming a row changes the test.
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    if (row == QLatin1String("the file is gone")) {
        // Removed after it was opened, so the entry stays while the file is gone.
        QVERIFY(QFile::remove(file));
    } else if (row == QLatin1String("the folder is read-only")) {
        // Some users, such as root, are not held back by permissions; the rename would then
        // succeed.
        if (FileFixtures::canWriteReadOnlyFiles())
            QSKIP("this user may change a read-only folder");
        // Renaming changes the folder and not the file, so write permission is taken from the
        // folder; read and execute stay, so the file is still found.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    s.prompts.inputAnswers << typed;
    QVERIFY(!s.workspace.command([&] { s.workspace.projectCommands().renameCurrentFile(); }));
    // Given back before the checks on the outcome, since a failed check returns at once and would
    // leave a folder that cannot be cleared.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (why.contains(QLatin1String("%1")))
        why = why.arg(QDir::toNativeSeparators(folder));
    QCOMPARE(s.prompts.shown.constLast(),
             QStringLiteral("error: Файл «Физика» не переименован: ") + why + u'.');
    QCOMPARE(s.project().filePath(0), file);
    QCOMPARE(s.workspace.document().fileName(), file);
}

void TestWorkspace::aFileThatIsNoProjectIsRefusedOnOpen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opens");
    ProjectRecord rec;
    rec.createDefaults(QStringLiteral("/программа/"));
    rec.setFile(0, QStringLiteral("/школа/Физика.vop"));
    rec.setFileCount(1);
    // A record the program accepts, with defaults and one file. The two helpers below spoil one
    // field of it at a time, so a refusal can be traced to that field.
    const QByteArray sound = rec.writeToBytes(QStringLiteral("/школа"));
    // Writes a 32-bit little-endian number over a copy, so the sound bytes stay as they are for
    // the next row.
    const auto with = [&sound](int offset, qint32 value) {
        QByteArray bytes = sound;
        qToLittleEndian<qint32>(value, bytes.data() + offset);
        return bytes;
    };
    // Same for a single byte, as the text lengths and the draw mode are stored in one.
    const auto withByte = [&sound](int offset, char value) {
        QByteArray bytes = sound;
        bytes[offset] = value;
        return bytes;
    };
    using R = ProjectRecord;
    const int kMax = ParagraphMeasures::maxPoints();
    QTest::newRow("a project") << sound << true;
    QTest::newRow("the largest counts the program writes")
        << with(R::CountVopAt, R::kMaxTickets) << true;
    // As a record, each length byte would read as 102, the code of f, which is above the 65
    // already refused for a path.
    QTest::newRow("1166 bytes of text") << QByteArray(1166, 'f') << false;
    QTest::newRow("shorter than a record") << sound.left(1000) << false;
    QTest::newRow("no tickets") << with(R::CountBilAt, 0) << false;
    QTest::newRow("more tickets than a run writes")
        << with(R::CountBilAt, R::kMaxTickets + 1) << false;
    QTest::newRow("no questions") << with(R::CountVopAt, 0) << false;
    QTest::newRow("font size 7") << with(R::TextFontSizeAt, 7) << false;
    QTest::newRow("font size 25") << with(R::TextFontSizeAt, 25) << false;
    QTest::newRow("caption alignment 3") << with(R::RCaptAt, 3) << false;
    QTest::newRow("title alignment -1") << with(R::RTitAt, -1) << false;
    QTest::newRow("signature alignment 7") << with(R::RSignAt, 7) << false;
    QTest::newRow("six tickets a page") << with(R::CountBilPageAt, 6) << false;
    QTest::newRow("an indent past a page") << with(R::LIndentAt, kMax + 1) << false;
    QTest::newRow("space before below nothing") << with(R::SBeforeAt, -1) << false;
    QTest::newRow("draw mode 2") << withByte(R::OneAt, 2) << false;
    // The first byte of a text field is its length, so these rows claim more characters than the
    // field can hold.
    QTest::newRow("caption longer than its field") << withByte(R::CaptNameAt, 33) << false;
    // 200 does not fit a signed char, hence the cast; the byte is stored as 0xC8.
    QTest::newRow("font name longer than its field")
        << withByte(R::TextFontNameAt, char(200)) << false;
    QTest::newRow("template path longer than its field") << withByte(R::ShablFileAt, 65) << false;
    QTest::newRow("file path longer than its field") << withByte(R::FilesAt, 65) << false;
    QTest::newRow("sixteen files") << with(R::FileCountAt, 16) << false;
    QTest::newRow("fewer than no files") << with(R::FileCountAt, -1) << false;
}

void TestWorkspace::aFileThatIsNoProjectIsRefusedOnOpen() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    Session s;
    const QString q = s.writeQuestions(QStringLiteral("q.vop"), {"Вопрос"});
    const QString current = s.writeProject(QStringLiteral("текущий.kvb"), {q});
    s.run([&] { s.workspace.openByExtension(current); });
    const QString other = s.inputDir() + QStringLiteral("другой.kvb");
    FileFixtures::writeBytes(other, bytes);
    s.prompts.forgetShown();
    const bool opened = s.workspace.command([&] { s.workspace.openByExtension(other); });
    QCOMPARE(opened, opens);
    if (opens) {
        QCOMPARE(s.project().fileName(), other);
        return;
    }
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("error: Файл «другой.kvb» не является "
                                                         "файлом проекта или повреждён.")});
    // The open project stays as it was.
    QCOMPARE(s.project().fileName(), current);
    QCOMPARE(s.project().fileCount(), 1);
    QCOMPARE(s.project().filePath(0), q);
    // 1 is the count from before; a refused record must not leave any of its own numbers behind.
    QCOMPARE(s.project().record().ticketCount(), 1);
    QVERIFY(!s.project().isModified());
    QCOMPARE(s.workspace.document().fileName(), q);
}

namespace {

// A name that would drive a terminal (colour, then a bell) if it reached it as it is.
const QString kCrafted = QStringLiteral("\x1b[31mкрасный\x07");
// The form in which it may be shown: each control character becomes a backslash, an x and two
// upper-case hex digits, and the rest stays.
const QString kEscaped = QStringLiteral("\\x1B[31mкрасный\\x07");

// Line breaks are allowed because messages run over several lines. Besides control characters it
// finds format characters, which are invisible too, such as those that turn the writing direction.
bool holdsControlCharacters(const QString& text) {
    for (const QChar c : text) {
        if (c == u'\n')
            continue;
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return true;
    }
    return false;
}

} // namespace

// Whatever names a file on screen shows the name through the one escaping rule.
void TestWorkspace::everyMessageNamingAFileEscapesIt_data() {
    QTest::addColumn<QString>("scenario");
    // The row name is also the value the test compares, so the two places must match letter for
    // letter. The last one has no branch of its own and runs in the final else, as a misspelt one
    // would.
    for (const char* scenario :
         {"run: a file missing", "run: too few questions", "load: a file unreadable",
          "pick: a file missing", "close: a changed file", "close: a changed project",
          "open: no project", "rename: refused", "enter: a path the project cannot hold",
          "open: read only in part"})
        QTest::newRow(scenario) << QString::fromLatin1(scenario);
}

void TestWorkspace::everyMessageNamingAFileEscapesIt() {
    QFETCH(QString, scenario);
    Session s;
    // Only a path so far: scenarios that need the file write it themselves, and the ones about a
    // missing file leave it out.
    const QString crafted = s.inputDir() + kCrafted + QStringLiteral(".vop");
    const QString plain = s.writeQuestions(QStringLiteral("a.vop"), {"A1", "A2"});
    const auto openProject = [&](const QStringList& files) {
        s.run([&] { s.workspace.openByExtension(s.writeProject(QStringLiteral("p.kvb"), files)); });
    };
    // Run messages join the other prompts in the list that is checked at the end.
    RunDisplayed shown(s.prompts);
    if (scenario == QLatin1String("run: a file missing")) {
        openProject({plain, crafted});
        // With two questions a ticket the run needs the second file, which does not exist.
        s.project().editOptions([](ProjectRecord& rec) { rec.setQuestionsPerTicket(2); });
        s.run([&] { s.workspace.generation().run(shown); });
    } else if (scenario == QLatin1String("run: too few questions")) {
        s.writeQuestions(kCrafted + QStringLiteral(".vop"), {"B"});
        openProject({crafted});
        s.project().editOptions([](ProjectRecord& rec) { rec.setTicketCount(3); });
        s.run([&] { s.workspace.generation().run(shown); });
    } else if (scenario == QLatin1String("load: a file unreadable")) {
        FileFixtures::writeBytes(crafted, QByteArray("\0\1\2", 3));
        openProject({plain, crafted});
    } else if (scenario == QLatin1String("pick: a file missing")) {
        openProject({plain, crafted});
        // Picking a missing file asks a yes-or-no question; false declines.
        s.prompts.askAnswers << false;
        s.run([&] { s.workspace.projectCommands().pickFile(1); });
    } else if (scenario == QLatin1String("close: a changed file")) {
        s.writeQuestions(kCrafted + QStringLiteral(".vop"), {"B"});
        s.run([&] { s.workspace.openByExtension(crafted); });
        QTextCursor(s.workspace.document().textDocument()).insertText(QStringLiteral("x"));
        s.prompts.confirmAnswers << Prompts::Answer::No;
        s.run([&] { s.workspace.documentCommands().close(); });
    } else if (scenario == QLatin1String("close: a changed project")) {
        openProject({plain});
        s.prompts.answerFile(s.inputDir() + kCrafted + QStringLiteral(".kvb"));
        s.run([&] { s.workspace.projectCommands().saveAs(); });
        // Saving cleared the flag, so it is set again to make close ask.
        s.project().setModified(true);
        s.prompts.confirmAnswers << Prompts::Answer::No;
        s.run([&] { s.workspace.projectCommands().close(); });
    } else if (scenario == QLatin1String("open: no project")) {
        const QString project = s.inputDir() + kCrafted + QStringLiteral(".kvb");
        FileFixtures::writeBytes(project, QByteArray(1166, 'f'));
        // Called directly, because run would demand success and this step is refused.
        s.workspace.command([&] { s.workspace.openByExtension(project); });
    } else if (scenario == QLatin1String("rename: refused")) {
        s.writeQuestions(kCrafted + QStringLiteral(".vop"), {"B"});
        s.run([&] { s.workspace.openByExtension(crafted); });
        s.prompts.inputAnswers << QString();
        s.workspace.command([&] { s.workspace.projectCommands().renameCurrentFile(); });
    } else if (scenario == QLatin1String("enter: a path the project cannot hold")) {
        // Holds the control characters and also a character outside Windows-1251, so the refusal
        // has to show the path.
        const QString foreign = s.writeQuestions(kCrafted + QStringLiteral("題.vop"), {"B"});
        s.run([&] { s.workspace.openByExtension(foreign); });
    } else {
        const QString odt = s.inputDir() + kCrafted + QStringLiteral(".odt");
        FileFixtures::writeBytes(
            odt,
            openDocument(QStringLiteral("<text:p><draw:frame svg:width=\"2cm\" "
                                        "svg:height=\"1cm\"><draw:image "
                                        "xlink:href=\"Pictures/a.tif\"/></draw:frame></text:p>"),
                         QString(), {{QStringLiteral("Pictures/a.tif"), "II*\0tiff"}}));
        s.run([&] { s.workspace.openByExtension(odt); });
    }
    // Without this an empty list would pass the loop below.
    QVERIFY2(!s.prompts.shown.isEmpty(), "nothing was said");
    // No line may hold a raw control character, and at least one must contain the escaped name;
    // without the second rule, a message that left the name out would pass.
    bool named = false;
    for (const QString& line : std::as_const(s.prompts.shown)) {
        QVERIFY2(!holdsControlCharacters(line), qPrintable(line.toHtmlEscaped()));
        named = named || line.contains(kEscaped);
    }
    QVERIFY2(named, qPrintable(s.prompts.shown.join(u'|')));
}

// Creates the application object that Qt's text documents rely on for fonts.
QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
