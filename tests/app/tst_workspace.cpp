#include "app/Workspace.h"
#include "support/DocumentText.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <QSignalSpy>
#include <QTest>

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
    QCOMPARE(s.project().currentRow(), 0);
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

QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
