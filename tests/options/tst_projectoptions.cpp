/*
 * Drives the options logic of a project without any window, through a workspace whose prompts are
 * answered from a script. The tests share one path: build a `Session`, write a project to disk and
 * load it, open the options, change the edited values, then accept or cancel and look at the
 * record, the template document and the prompts shown. The edited values stay apart from the
 * record until OK, while caption and page mark changes show in the template document at once.
 * Answers to prompts have to be queued before the step that asks, because nobody is there to
 * reply.
 */
#include "app/Workspace.h"
#include "options/ProjectOptions.h"
#include "options/TemplateLines.h"
#include "project/ProjectExtras.h"
#include "support/DocumentLines.h"
#include "support/FileFixtures.h"
#include "support/ProgramFolder.h"
#include "support/SchoolTemplate.h"
#include "support/ScriptedPrompts.h"
#include "text/PageMark.h"
#include "text/plain/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Quorvandel;

namespace {

using Values = ProjectOptions::Values;

const QStringList kTemplate = schoolTemplateLines();

// Numbers the lines from 1 to `count`, so each question differs from the others: 3 gives "Вопрос
// 1" to "Вопрос 3", and 0 gives an empty list.
QStringList questions(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Вопрос %1").arg(i);
    return lines;
}

// A workspace over a fresh program folder with a project of question files of the given sizes
// and a template, answering its prompts from a script; no window.
struct Session : ProgramFolder {
    // Declared before `workspace`, which takes it by reference: members are built in this order
    // and destroyed in reverse, so the prompts outlast the workspace.
    ScriptedPrompts prompts;
    Workspace workspace{{appDir(), QString()}, prompts};
    // Just a path. The file exists once `writeTemplate()` has run, and a test that skips that call
    // works with a project whose template is missing.
    QString templateFile = appDir() + QStringLiteral("ShablonFile/school.txt");

    ProjectModel& project() { return workspace.project(); }
    ProjectOptions& options() { return workspace.options(); }
    QTextDocument& templateDocument() { return workspace.ticketTemplate().document(); }
    QStringList templateLines() { return linesOf(templateDocument()); }
    // Runs a step that is expected to succeed. QVERIFY returns from the function it stands in, so
    // a failure is recorded here and ends this helper, not the test that called it. Steps expected
    // to fail call `workspace.command` directly.
    void run(const std::function<void()>& step) { QVERIFY(workspace.command(step)); }

    // Writes the template as plain Windows-1251 text. Line breaks stand between the lines and none
    // follows the last, so the file holds just the lines of `kTemplate`.
    void writeTemplate() {
        QDir().mkpath(appDir() + QStringLiteral("ShablonFile"));
        FileFixtures::writeBytes(templateFile,
                                 Cp1251::encode(kTemplate.join(QStringLiteral("\r\n"))).bytes);
    }
    // A project of files with these question counts, loaded, its first file selected.
    QString openProject(const QList<int>& sizes, const QString& name = QStringLiteral("p.kvb"),
                        const std::function<void(ProjectRecord&)>& setUp = {}) {
        // The question files carry the project's name as a prefix, as in "p.kvb-0.vop", so a
        // second project opened in the same session does not overwrite the files of the first.
        QStringList files;
        for (int i = 0; i < sizes.size(); ++i)
            files << writeQuestions(QStringLiteral("%1-%2.vop").arg(name).arg(i),
                                    questions(sizes.at(i)));
        ProjectRecord rec;
        rec.createDefaults(appDir());
        for (int i = 0; i < files.size(); ++i)
            rec.setFile(i, files.at(i));
        rec.setFileCount(int(files.size()));
        // Set whether or not the template file was written. `setUp` runs after this, so a test can
        // replace this path or any other default before the record reaches the disk.
        rec.setTemplatePath(templateFile);
        if (setUp)
            setUp(rec);
        const QString path = inputDir() + name;
        rec.writeFile(path);
        workspace.command([&] { workspace.projectCommands().load(path); });
        return path;
    }
    // Opens the options for the loaded project, so `openProject` or a similar step comes first.
    // Calling it again after OK starts a new run of the dialog.
    void showOptions() {
        run([this] { options().open(); });
    }
};

// Turns Qt's flags into the codes the options use: 1 for centred, 2 for right, 0 for anything
// else, justified text included. Masking with `&` keeps a vertical flag from disturbing the
// result.
int alignmentCode(Qt::Alignment a) {
    return a & Qt::AlignHCenter ? 1 : a & Qt::AlignRight ? 2 : 0;
}

} // namespace

namespace Quorvandel {
// Shown when a comparison fails.
char* toString(const TicketCounts& c) {
    // QCOMPARE finds this overload by argument-dependent lookup, so it has to stay in the
    // namespace of `TicketCounts`. Qt Test frees the returned string. Counts of {6, 6, 4, 25} read
    // "6 of 6 tickets, 4 of 25 questions".
    return QTest::toString(QStringLiteral("%1 of %2 tickets, %3 of %4 questions")
                               .arg(c.tickets)
                               .arg(c.ticketMaximum)
                               .arg(c.questions)
                               .arg(c.questionMaximum));
}
} // namespace Quorvandel

// Lets `TicketCounts` be a column of a test table and be read back by QFETCH. The macro has to
// stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(Quorvandel::TicketCounts)

class TestProjectOptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a slot whose name ends in `_data` first, to fill the table, and then runs the
    // slot of the same name once for each row.
    void optimum_data();
    void optimum();
    void optimumOverAFileWithoutQuestionsChangesNothing();
    void optimumOverAMissingFileChangesNothing();
    void maximumTakesOneQuestionAFile();
    void maximaHoldForOneProjectOnly();
    void okStoresTheRecord();
    void balanceIsKeptBesideTheRecord();
    void projectName_data();
    void projectName();
    void aRefusedNameStoresNothing_data();
    void aRefusedNameStoresNothing();
    void cancelStoresNothingAndRestoresTheTemplate();
    void captionPresetsRewriteTheCaptionLine();
    void theCaretOnTheCaptionLineFillsTheCaptionBox();
    void anEmptyCaptionIsRefused();
    void countChangesKeepTemplateEditsAndBoxes();
    void pageMarkPreviewKeepsEdits();
    void aMissingTemplateEmptiesTheEditor();
    void captionRewritesAreNoTemplateEdits();
    void templateSaveQuestionOnOk();
    void templatesAreSavedAsRtf();
    void recordValuesAreKeptInRange();
};

// The expected counts are written as tickets, ticket maximum, questions, question maximum.
void TestProjectOptions::optimum_data() {
    QTest::addColumn<bool>("noRepeats");
    QTest::addColumn<bool>("oneFile");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<int>("questionsBefore");
    QTest::addColumn<TicketCounts>("expected");
    // A ticket takes one question from each of the 3 files, so the shortest file, with 9
    // questions, ends the supply after 9 tickets.
    QTest::newRow("no repeats, several files")
        << true << false << QList<int>{12, 9, 20} << 3 << TicketCounts{9, 9, 3, 3};
    // One file of 25 questions at 4 a ticket gives 25 / 4 = 6 whole tickets, with one question
    // left over. The question maximum is the whole file, 25.
    QTest::newRow("no repeats, one file")
        << true << true << QList<int>{25} << 4 << TicketCounts{6, 6, 4, 25};
    // The 30 questions asked for are first cut to the 25 in the file, and 25 / 25 leaves a single
    // ticket.
    QTest::newRow("no repeats, one file, more questions than it holds")
        << true << true << QList<int>{25} << 30 << TicketCounts{1, 1, 25, 25};
    // With repeats allowed the file sizes no longer limit the tickets, so the result is 30 out of
    // 70. The 6 questions asked for still drop to 4, one for each file.
    QTest::newRow("repeats, several files")
        << false << false << QList<int>{5, 5, 5, 5} << 6 << TicketCounts{30, 70, 4, 4};
    // The 40 questions drop to 30, not to the 5 the file holds, since a question may come up
    // again.
    QTest::newRow("repeats, one file")
        << false << true << QList<int>{5, 5} << 40 << TicketCounts{30, 70, 30, 30};
}

// The two switches and the question count go in first because the optimum is worked out from them.
// The ticket count is left alone here, as it is a result.
void TestProjectOptions::optimum() {
    QFETCH(bool, noRepeats);
    QFETCH(bool, oneFile);
    QFETCH(QList<int>, sizes);
    QFETCH(int, questionsBefore);
    QFETCH(TicketCounts, expected);
    Session s;
    s.openProject(sizes);
    s.showOptions();
    s.options().edit([&](Values& v) {
        v.repeatsForbidden = noRepeats;
        v.oneFile = oneFile;
        v.questions = questionsBefore;
    });
    s.run([&] { s.options().setOptimumCounts(); });
    QCOMPARE(s.options().counts(), expected);
    // Cutting the question count down to what the files allow happens silently.
    QVERIFY(s.prompts.shown.isEmpty());
}

void TestProjectOptions::optimumOverAFileWithoutQuestionsChangesNothing() {
    Session s;
    // Lines of blanks are no questions.
    const QString blank = s.writeQuestions(QStringLiteral("пустой.vop"), {"   ", "", "  "});
    s.openProject({10});
    // Opening a question file while a project is loaded adds it as the second entry and makes it
    // current, which the next line checks. With `oneFile` set the counts depend on the current
    // file, so the blank one has to be current.
    s.run([&] { s.workspace.openByExtension(blank); });
    QCOMPARE(s.project().currentRow(), 1);
    s.showOptions();
    // Both ways of drawing meet the blank file: as the one file in use, and as one of several that
    // each have to supply a question.
    for (bool oneFile : {true, false}) {
        s.options().edit([&](Values& v) {
            v.repeatsForbidden = true;
            v.oneFile = oneFile;
            v.questions = 2;
            v.tickets = 5;
        });
        // Taken after the edit, so the comparison covers the typed 2 questions and 5 tickets
        // together with both maxima.
        const TicketCounts before = s.options().counts();
        // Drops the message of the previous pass, so that each pass has to produce exactly one of
        // its own.
        s.prompts.forgetShown();
        s.run([&] { s.options().setOptimumCounts(); });
        QCOMPARE(s.options().counts(), before);
        QCOMPARE(s.prompts.shown,
                 QStringList{QStringLiteral("message: В файле «пустой» нет вопросов. Количество "
                                            "билетов и вопросов не изменено")});
    }
}

void TestProjectOptions::optimumOverAMissingFileChangesNothing() {
    Session s;
    s.openProject({10, 10});
    s.showOptions();
    s.options().edit([](Values& v) {
        v.repeatsForbidden = true;
        v.questions = 2;
    });
    const TicketCounts before = s.options().counts();
    // Removed after the project is loaded and the options are open, so the loss first shows when
    // the counts are worked out.
    QFile::remove(s.project().filePath(1));
    // The command reports the failure through the prompts and returns false. `run()` would record
    // that as a test failure, so it is not used here.
    QVERIFY(!s.workspace.command([&] { s.options().setOptimumCounts(); }));
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("error: Файл не найден.")});
    QCOMPARE(s.options().counts(), before);
}

// The maximum raises the question count itself: from 1 to 5, one for each of the five files. The
// shortest file, with 9 questions, then sets the tickets to 9.
void TestProjectOptions::maximumTakesOneQuestionAFile() {
    Session s;
    s.openProject({12, 9, 20, 30, 15});
    s.showOptions();
    s.options().edit([](Values& v) {
        v.repeatsForbidden = true;
        v.questions = 1;
    });
    QVERIFY(s.options().maximumEnabled());
    s.run([&] { s.options().setMaximumCounts(); });
    QCOMPARE(s.options().counts(), (TicketCounts{9, 9, 5, 5}));

    // Drawing from one file switches the maximum command off, while the optimum stays available.
    s.options().edit([](Values& v) { v.oneFile = true; });
    QVERIFY(!s.options().maximumEnabled());
    QVERIFY(s.options().optimumEnabled());
    // With no current entry no count can be worked out; OK needs only files.
    s.project().setCurrentRow(-1);
    QVERIFY(!s.options().optimumEnabled());
    QVERIFY(s.options().acceptEnabled());
}

// A ticket maximum worked out for one project must not cut the tickets of the next. The first
// project ends with a maximum of 9; if that lingered, the 25 tickets of the second would shrink
// and OK would store the smaller number.
void TestProjectOptions::maximaHoldForOneProjectOnly() {
    Session s;
    s.openProject({12, 9, 20});
    s.showOptions();
    s.options().edit([](Values& v) {
        v.repeatsForbidden = true;
        v.questions = 3;
    });
    s.run([&] { s.options().setOptimumCounts(); });
    QCOMPARE(s.options().counts().ticketMaximum, 9);
    QVERIFY(s.options().accept());

    s.openProject({30, 30}, QStringLiteral("other.kvb"),
                  [](ProjectRecord& rec) { rec.setTicketCount(25); });
    s.showOptions();
    QCOMPARE(s.options().values().tickets, 25);
    // Until counts are worked out for this project, the general limit applies.
    QCOMPARE(s.options().counts().ticketMaximum, TicketCounts::kTicketLimit);
    QVERIFY(s.options().accept());
    QCOMPARE(s.project().record().ticketCount(), 25);
}

void TestProjectOptions::okStoresTheRecord() {
    Session s;
    s.writeTemplate();
    s.openProject({10, 10});
    s.showOptions();
    s.options().edit([](Values& v) {
        v.tickets = 12;
        v.questions = 2;
        v.captionAlignment = 2;
        v.oneFile = true;
        // The order is first indent, left indent, right indent, space before, space after, line
        // spacing. Six different numbers reveal a mix-up between any two of them.
        v.paragraphs = {7, 11, 13, 2, 3, 4};
        v.repeatsForbidden = false;
        v.usesTemplate = true;
        v.ticketsPerPage = 4;
        v.hidesPageMark = false;
        v.signatureAlignment = 0;
        v.titleAlignment = 1;
        v.fontName = QStringLiteral("MS Sans Serif");
        v.fontSize = 14;
    });
    // The preset is picked by its index but stored as its text, so index 5 ends up in the record
    // as "ВАРИАНТ".
    s.options().pickCaption(5);
    // Attached just before OK, so signals from loading and editing are not counted. OK has to
    // announce the whole set of changes with a single signal.
    QSignalSpy options(&s.project(), &ProjectModel::optionsChanged);
    QVERIFY(s.options().accept());
    QCOMPARE(options.count(), 1);
    const ProjectRecord& rec = s.project().record();
    QCOMPARE(rec.ticketCount(), 12);
    QCOMPARE(rec.questionsPerTicket(), 2);
    QCOMPARE(rec.caption(), QStringLiteral("ВАРИАНТ"));
    QCOMPARE(rec.captionAlignment(), 2);
    // The switch `oneFile` is held in the record as a draw mode, not as a flag.
    QVERIFY(rec.drawMode() == ProjectRecord::DrawMode::OneFile);
    QCOMPARE(rec.firstIndent(), 7);
    QCOMPARE(rec.leftIndent(), 11);
    QCOMPARE(rec.rightIndent(), 13);
    QCOMPARE(rec.spaceBefore(), 2);
    QCOMPARE(rec.spaceAfter(), 3);
    QCOMPARE(rec.lineSpacing(), 4);
    QVERIFY(!rec.repeatsForbidden());
    QVERIFY(rec.usesTemplate());
    QCOMPARE(rec.ticketsPerPage(), 4);
    QVERIFY(!rec.hidesPageMark());
    QCOMPARE(rec.signatureAlignment(), 0);
    QCOMPARE(rec.titleAlignment(), 1);
    // A face the system may lack is stored by its own name.
    QCOMPARE(rec.fontName(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(rec.fontSize(), 14);
    QVERIFY(s.project().isModified());
    QVERIFY(s.workspace.ticketTemplate().isReady());
}

// An empty `expected` means that OK leaves the project's file name as it was.
void TestProjectOptions::projectName_data() {
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // relative to the project's folder; "" unchanged
    QTest::newRow("untitled, name given") << false << QStringLiteral("Физика") << "Физика.kvb";
    // Under this name the project stays untitled, and OK gives it no file.
    QTest::newRow("untitled, left so") << false << QStringLiteral("Новый проект") << "";
    QTest::newRow("named, name unchanged") << true << QStringLiteral("Экзамены") << "";
    QTest::newRow("named, renamed") << true << QStringLiteral("Химия") << "Химия.kvb";
}

// Checks where a name typed in the options puts the project file. An untitled project goes to the
// input folder once named, and a saved one stays in its own folder under the new name.
void TestProjectOptions::projectName() {
    QFETCH(bool, named);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Session s;
    const QString file = s.writeQuestions(QStringLiteral("a.vop"), questions(3));
    QString before = ProjectModel::untitledName();
    QString folder = s.inputDir();
    if (named) {
        // A project outside the program's folder keeps its own folder.
        folder = s.appDir() + QStringLiteral("Документы/");
        QDir().mkpath(folder);
        before = folder + QStringLiteral("Экзамены.kvb");
        s.run([&] { s.workspace.openByExtension(file); });
        // Queued before `saveAs`, which asks for the file name as it runs.
        s.prompts.answerFile(before);
        s.run([&] { s.workspace.projectCommands().saveAs(); });
    } else {
        s.run([&] { s.workspace.openByExtension(file); });
    }
    s.showOptions();
    QCOMPARE(s.options().values().projectName,
             named ? QStringLiteral("Экзамены") : ProjectModel::untitledShownName());
    s.options().edit([&](Values& v) { v.projectName = typed; });
    // The title follows the typed name before OK is given.
    QCOMPARE(s.options().windowTitle(), QStringLiteral("Проект - ") + typed);
    QVERIFY(s.options().accept());
    QCOMPARE(s.project().fileName(),
             expected.isEmpty() ? before : QDir::toNativeSeparators(folder + expected));
    // A new file name also has to become the last project in the settings.
    if (!expected.isEmpty())
        QCOMPARE(s.workspace.settings().lastProject(), s.project().fileName());
}

void TestProjectOptions::aRefusedNameStoresNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The name is filled in for each row, and the reason follows the colon.
    const QString unfit = QStringLiteral("message: Имя проекта «%1» не подходит для имени файла: ");
    const QString signs = QStringLiteral("в нём не может быть знаков \\ / : * ? \" < > | и "
                                         "управляющих символов");
    // This name holds slashes as well as double dots. The message about the dots is expected, so
    // that check has to come before the one for forbidden signs.
    QTest::newRow("separator") << "../../x"
                               << unfit.arg("../../x") + QStringLiteral("в нём не может быть двух "
                                                                        "точек подряд");
    QTest::newRow("slash") << "a/b" << unfit.arg("a/b") + signs;
    QTest::newRow("backslash") << "a\\b" << unfit.arg("a\\b") + signs;
    QTest::newRow("colon") << "C:x" << unfit.arg("C:x") + signs;
    // A name of blanks counts as no name and gets a message of its own, without quoting it.
    QTest::newRow("blank") << "  " << QStringLiteral("message: Введите имя проекта");
    QTest::newRow("trailing dot") << "Физика."
                                  << unfit.arg(QStringLiteral("Физика.")) +
                                         QStringLiteral("оно не может кончаться "
                                                        "точкой или пробелом");
}

// The ticket count is changed along with the name to show that a refusal holds back the entire
// record: it stays at 1 instead of becoming 3, and the project stays unmodified.
void TestProjectOptions::aRefusedNameStoresNothing() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    Session s;
    s.openProject({5});
    s.showOptions();
    s.options().edit([&](Values& v) {
        v.projectName = name;
        v.tickets = 3;
    });
    QVERIFY(!s.options().accept());
    QCOMPARE(s.prompts.shown, QStringList{message});
    QCOMPARE(s.project().record().ticketCount(), 1);
    QVERIFY(!s.project().isModified());
    QCOMPARE(s.project().fileName(), s.inputDir() + QStringLiteral("p.kvb"));
}

// The balance switch has no room in the record: OK keeps it beside the project, a save writes it
// into the companion file and leaves the record's bytes as they were, and the dialog shows it again
// for the project loaded anew.
void TestProjectOptions::balanceIsKeptBesideTheRecord() {
    Session s;
    s.writeTemplate();
    const QString path = s.openProject({4, 4});
    // The bytes as first written, kept for comparison after both saves.
    const QByteArray record = FileFixtures::readBytes(path);
    s.showOptions();
    QVERIFY(!s.options().values().balancesTickets);
    s.options().edit([](Values& v) { v.balancesTickets = true; });
    QVERIFY(s.options().accept());
    QVERIFY(s.project().extras().balancesTickets());
    // The project has to count as modified although its record is the same, or the switch could be
    // lost without a save.
    QVERIFY(s.project().isModified());
    s.run([&] { QVERIFY(s.workspace.projectCommands().save()); });
    QCOMPARE(FileFixtures::readBytes(path), record);
    QVERIFY(QFileInfo::exists(ProjectExtras::companionPath(path)));

    // A second workspace shares nothing with the first but the files on disk, so the switch it
    // shows can come only from the companion file.
    Session again;
    again.writeTemplate();
    again.workspace.command([&] { again.workspace.projectCommands().load(path); });
    again.showOptions();
    QVERIFY(again.options().values().balancesTickets);
    // Switched off, the companion goes with the save.
    again.options().edit([](Values& v) { v.balancesTickets = false; });
    QVERIFY(again.options().accept());
    again.run([&] { QVERIFY(again.workspace.projectCommands().save()); });
    QVERIFY(!QFileInfo::exists(ProjectExtras::companionPath(path)));
    QCOMPARE(FileFixtures::readBytes(path), record);
}

void TestProjectOptions::cancelStoresNothingAndRestoresTheTemplate() {
    Session s;
    s.writeTemplate();
    s.openProject({5});
    s.showOptions();
    // Taken once the options are open, so it holds the template as the dialog first shows it,
    // before any edit.
    const QStringList shown = s.templateLines();
    s.options().edit([](Values& v) {
        v.tickets = 4;
        v.captionAlignment = 2;
        v.hidesPageMark = false;
    });
    s.options().pickCaption(7);
    QTextCursor(&s.templateDocument()).insertText(QStringLiteral("правка "));
    s.options().cancel();
    QCOMPARE(s.templateLines(), shown);
    // Comparing lines says nothing about formatting, so the caption line's alignment is checked
    // apart: right, set by the edit as 2, has to return to centred, 1.
    QCOMPARE(alignmentCode(s.templateDocument().findBlockByNumber(1).blockFormat().alignment()), 1);
    QVERIFY(!s.templateDocument().isModified());
    QCOMPARE(s.project().record().ticketCount(), 1);
    QCOMPARE(s.project().record().caption(), ProjectRecord::defaultCaption());
    QVERIFY(!s.project().isModified());
    // The next run finds the caption line under the project's caption.
    QCOMPARE(
        TemplateLines::lastLineContaining(s.templateDocument(), s.project().record().caption()), 1);
}

// Each rewrite has to find the line by the caption the previous one left there, so three in a row
// show that the options keep track of it. The " N" after the caption stays.
void TestProjectOptions::captionPresetsRewriteTheCaptionLine() {
    Session s;
    s.writeTemplate();
    s.openProject({5});
    s.showOptions();
    // Looked up by text, so the test does not depend on the order of the presets.
    s.options().pickCaption(TemplateLines::captionPresets().indexOf(QStringLiteral("ТЕСТ")));
    QCOMPARE(s.templateLines().at(1), QStringLiteral("ТЕСТ N"));
    s.options().pickCaption(TemplateLines::captionPresets().indexOf(QStringLiteral("БИЛЕТ")));
    QCOMPARE(s.templateLines().at(1), QStringLiteral("БИЛЕТ N"));
    s.options().typeCaption(QStringLiteral("КОНТРОЛЬНАЯ РАБОТА"));
    QCOMPARE(s.templateLines().at(1), QStringLiteral("КОНТРОЛЬНАЯ РАБОТА N"));
    QCOMPARE(s.options().values().caption, QStringLiteral("КОНТРОЛЬНАЯ РАБОТА"));
}

// Taking the caption from the line drops the closing " N" but keeps a "№" that belongs to the
// caption: "ИТОГОВЫЙ БИЛЕТ № N" gives "ИТОГОВЫЙ БИЛЕТ №".
void TestProjectOptions::theCaretOnTheCaptionLineFillsTheCaptionBox() {
    Session s;
    s.writeTemplate();
    s.openProject({5});
    s.showOptions();
    s.options().pickCaption(TemplateLines::captionPresets().indexOf(QStringLiteral("БИЛЕТ")));
    s.options().typeCaption(QStringLiteral("БИЛЕТ №"));
    s.options().setCaptionBoxFocused(true);
    s.options().caretRestsOnLine(1);
    QCOMPARE(s.options().values().caption, QStringLiteral("БИЛЕТ №"));
    s.options().setCaptionBoxFocused(false);
    s.options().caretRestsOnLine(2);
    QCOMPARE(s.options().values().caption, QStringLiteral("БИЛЕТ №"));
    // Changes the line through the document, not the box, so the two differ until the caret rests
    // on the line.
    QTextCursor(s.templateDocument().findBlockByNumber(1)).insertText(QStringLiteral("ИТОГОВЫЙ "));
    s.options().caretRestsOnLine(1);
    QCOMPARE(s.options().values().caption, QStringLiteral("ИТОГОВЫЙ БИЛЕТ №"));
}

void TestProjectOptions::anEmptyCaptionIsRefused() {
    Session s;
    s.writeTemplate();
    s.openProject({5});
    s.showOptions();
    QVERIFY(s.options().acceptEnabled());
    const QStringList before = s.templateLines();
    // An empty caption is not written into the template. The line keeps its old text, and a later
    // caption still has something to replace.
    s.options().typeCaption(QString());
    QCOMPARE(s.templateLines(), before);
    QVERIFY(!s.options().acceptEnabled());
    // Calling accept directly is refused too, so the rule does not rest on the state of the
    // button.
    QVERIFY(!s.options().accept());
    s.options().typeCaption(QStringLiteral("   "));
    QVERIFY(!s.options().acceptEnabled());
    QCOMPARE(s.project().record().caption(), ProjectRecord::defaultCaption());
}

// The template edit, caption and name are entered first and the counts last, so a count change
// that reloaded the template or refilled the boxes from the record would wipe them out.
void TestProjectOptions::countChangesKeepTemplateEditsAndBoxes() {
    Session s;
    s.writeTemplate();
    s.openProject({5, 5});
    s.showOptions();
    QTextCursor(&s.templateDocument()).insertText(QStringLiteral("Гимназия, "));
    s.options().typeCaption(QStringLiteral("ЗАЧЁТ"));
    s.options().edit([](Values& v) { v.projectName = QStringLiteral("Зачёт"); });
    s.options().edit([](Values& v) {
        v.tickets = 20;
        v.questions = 2;
    });
    QCOMPARE(s.templateLines().at(0), QStringLiteral("Гимназия, Школа № 5"));
    QCOMPARE(s.templateLines().at(1), QStringLiteral("ЗАЧЁТ N"));
    QVERIFY(s.templateDocument().isModified());
    QCOMPARE(s.options().values().caption, QStringLiteral("ЗАЧЁТ"));
    QCOMPARE(s.options().values().projectName, QStringLiteral("Зачёт"));
}

void TestProjectOptions::pageMarkPreviewKeepsEdits() {
    Session s;
    s.writeTemplate();
    s.openProject({5}, QStringLiteral("p.kvb"),
                  [](ProjectRecord& rec) { rec.setHidesPageMark(false); });
    s.showOptions();
    QCOMPARE(s.templateLines().constLast(), PageMark::markText());
    QTextCursor(&s.templateDocument()).insertText(QStringLiteral("Гимназия, "));
    // Hiding the mark has to take out its own lines and nothing else, leaving the inserted text in
    // place.
    s.options().edit([](Values& v) { v.hidesPageMark = true; });
    QStringList expected = kTemplate;
    expected[0] = QStringLiteral("Гимназия, Школа № 5");
    QCOMPARE(s.templateLines(), expected);
    QVERIFY(s.templateDocument().isModified());
    s.options().edit([](Values& v) { v.hidesPageMark = false; });
    // The same value again must not add a second mark.
    s.options().edit([](Values& v) { v.hidesPageMark = false; });
    // The mark comes after two empty lines, so showing it makes the template three lines longer.
    expected << QString() << QString() << PageMark::markText();
    QCOMPARE(s.templateLines(), expected);
    QVERIFY(s.templateDocument().isModified());
}

void TestProjectOptions::aMissingTemplateEmptiesTheEditor() {
    Session s;
    s.writeTemplate();
    s.openProject({5});
    s.showOptions();
    QCOMPARE(s.options().templateLabel(), QStringLiteral("ШАБЛОН: school"));
    QVERIFY(!s.templateDocument().isEmpty());
    // The first project left a template in the editor, and it must not stay there under a project
    // whose own file is absent. The label then gives the full path, and no prompt appears.
    s.openProject({5}, QStringLiteral("other.kvb"), [&](ProjectRecord& rec) {
        rec.setTemplatePath(s.appDir() + QStringLiteral("ShablonFile/нет.hbl"));
    });
    s.showOptions();
    QVERIFY(s.templateDocument().isEmpty());
    QCOMPARE(s.options().templateLabel(), QStringLiteral("Файл шаблона не найден: ") + s.appDir() +
                                              QStringLiteral("ShablonFile/нет.hbl"));
    QVERIFY(s.prompts.shown.isEmpty());
}

void TestProjectOptions::captionRewritesAreNoTemplateEdits() {
    Session s;
    s.writeTemplate();
    s.openProject({5});
    s.showOptions();
    s.options().setCaptionBoxFocused(true);
    s.options().pickCaption(4);
    s.options().setCaptionBoxFocused(false);
    QVERIFY(!s.templateDocument().isModified());
    QVERIFY(s.options().accept());
    QVERIFY(s.prompts.shown.isEmpty());

    // The teacher's own edit is still offered for saving after the caption box was used.
    s.showOptions();
    // Now a real edit comes before the caption change. Rewriting the caption must leave the
    // modified mark as it found it, neither setting nor clearing it.
    QTextCursor(&s.templateDocument()).insertText(QStringLiteral("Гимназия, "));
    s.options().setCaptionBoxFocused(true);
    s.options().pickCaption(5);
    s.options().setCaptionBoxFocused(false);
    QVERIFY(s.templateDocument().isModified());
}

// After No, the next showing loads the file again without the edit, so the second pass inserts
// into an unchanged template. One "Гимназия, " in the final check, not two, confirms that the
// first was dropped.
void TestProjectOptions::templateSaveQuestionOnOk() {
    Session s;
    s.writeTemplate();
    s.openProject({5});
    for (const Prompts::Answer answer : {Prompts::Answer::No, Prompts::Answer::Yes}) {
        s.showOptions();
        QTextCursor(&s.templateDocument()).insertText(QStringLiteral("Гимназия, "));
        s.prompts.forgetShown();
        s.prompts.confirmAnswers << answer;
        QVERIFY(s.options().accept());
        QCOMPARE(
            s.prompts.shown,
            QStringList{
                QStringLiteral("confirm: Сохранить изменения в файле «%1»?").arg(s.templateFile)});
        // Holds after both answers: No gives the edit up, Yes writes it.
        QVERIFY(!s.templateDocument().isModified());
    }
    // Saved once: the next showing loads it with the edit.
    s.showOptions();
    QCOMPARE(s.templateLines().at(0), QStringLiteral("Гимназия, Школа № 5"));
    QVERIFY(s.prompts.unexpected.isEmpty());
}

void TestProjectOptions::templatesAreSavedAsRtf() {
    Session s;
    s.writeTemplate();
    s.openProject({5});
    s.showOptions();
    QCOMPARE(s.options().templateDialog().initialDir, s.appDir() + QStringLiteral("ShablonFile"));
    QCOMPARE(s.options().templateDialog().filterIndex, 2);
    // Saved under a name without extension, the template takes ".hbl"; a ".txt" stays RTF.
    const QString named = s.appDir() + QStringLiteral("ShablonFile/Контрольная");
    s.prompts.answerFile(named);
    s.run([&] { s.options().saveTemplateAs(); });
    // Saving under another name makes that file the current template.
    QCOMPARE(s.options().templatePath(), named + QStringLiteral(".hbl"));
    QCOMPARE(s.options().templateLabel(), QStringLiteral("ШАБЛОН: Контрольная"));
    QVERIFY(FileFixtures::readBytes(named + QStringLiteral(".hbl")).startsWith("{\\rtf1"));
    QTextCursor(&s.templateDocument()).insertText(QStringLiteral("Лицей, "));
    // Cancelled dialogs keep the edit offered for saving.
    s.prompts.cancelFile();
    s.run([&] { s.options().openTemplate(); });
    s.prompts.cancelFile();
    s.run([&] { s.options().saveTemplateAs(); });
    QVERIFY(s.templateDocument().isModified());
    // Writes to the current template's file without a dialog, so no answer is queued.
    s.run([&] { s.options().saveTemplate(); });
    QVERIFY(!s.templateDocument().isModified());
    s.prompts.answerFile(s.templateFile);
    s.run([&] { s.options().openTemplate(); });
    // The original file still has its first line without "Лицей, ", since the edit went into the
    // ".hbl" file.
    QCOMPARE(s.templateLines().at(0), kTemplate.at(0));
    s.prompts.answerFile(s.templateFile);
    s.run([&] { s.options().saveTemplateAs(); });
    QVERIFY(FileFixtures::readBytes(s.templateFile).startsWith("{\\rtf1"));
    QVERIFY(s.options().accept());
    QCOMPARE(s.project().record().templatePath(), s.templateFile);
}

// A file holding such values is no project and does not open; a record in memory that holds them
// all the same is shown within the boxes' ranges.
void TestProjectOptions::recordValuesAreKeptInRange() {
    // The values are put straight into the loaded record, which gets them past the checks made
    // when a project file is read.
    Session s;
    s.openProject({5});
    s.project().editOptions([](ProjectRecord& rec) {
        rec.setLineSpacing(2147483647);
        rec.setSpaceBefore(-40);
        // Written as a subtraction because 2147483648 does not fit in an int, so the smallest int
        // cannot be written as one literal.
        rec.setFirstIndent(-2147483647 - 1);
        rec.setTicketCount(0);
        rec.setQuestionsPerTicket(1000);
        rec.setFontSize(300);
        rec.setCaptionAlignment(7);
        rec.setTicketsPerPage(-3);
    });
    s.showOptions();
    const Values& v = s.options().values();
    QCOMPARE(v.paragraphs.lineSpacing, ParagraphSettings::maxPoints());
    QCOMPARE(v.paragraphs.spaceBefore, 0);
    // A first indent may be negative, so its lower bound is minus the maximum, while space before
    // stops at 0.
    QCOMPARE(v.paragraphs.firstIndent, -ParagraphSettings::maxPoints());
    QCOMPARE(v.tickets, 1);
    QCOMPARE(v.questions, TicketCounts::kQuestionLimit);
    QCOMPARE(v.fontSize, ProjectOptions::kMaxFontSize);
    QCOMPARE(v.captionAlignment, 2);
    QCOMPARE(v.ticketsPerPage, 0);
}

// The Q_OBJECT class is declared in this .cpp, so the moc file has to be included at the end.
QTEST_MAIN(TestProjectOptions)
#include "tst_projectoptions.moc"
