/*
 * Drives the ticket run through the main window as a user would and checks what is left behind:
 * the editor's text, the document's name and modified state, the status bar, the prompts shown and
 * the project's run history. A shared fixture opens a small project with a fixed seed, and the
 * tests change its options before triggering the run action. Prompts are recorded instead of
 * answered by hand, so an answer has to be queued before the step that asks. Other tests drive the
 * progress display directly and open the two documents made from a finished run.
 */
#include "app/MainWindow.h"
#include "generator/RunDisplay.h"
#include "generator/RunHistoryDialog.h"
#include "generator/RunObserver.h"
#include "generator/TicketRun.h"
#include "platform/PanelStatusBar.h"
#include "platform/ScrollingStrip.h"
#include "project/ProjectModel.h"
#include "project/RunHistory.h"
#include "support/MainWindowFixture.h"
#include "text/PageMark.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

using namespace Quorvandel;

namespace {

// The first arg() fills both places marked %1, so the number also ends the line: "1) Механика 1".
// Each question can thus be told from the others by its text.
QStringList numbered(const QString& stem, int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1) %2 %1").arg(i).arg(stem);
    return lines;
}

// A window with a project of two question files loaded.
class RunFixture : public MainWindowFixture {
public:
    RunFixture() {
        const QString first = writeQuestions(QStringLiteral("a.vop"), numbered("Механика", 6));
        const QString second = writeQuestions(QStringLiteral("b.vop"), numbered("Оптика", 5));
        start(writeProject(QStringLiteral("physics.kvb"), {first, second}));
        // A fixed seed makes the run repeatable; the history test takes it away again.
        form().workspace().generation().setSeed(3);
        // Four tickets fit both files, with 6 and 5 questions, while repeats are forbidden. Tests
        // that need a refused run raise the ticket count above that.
        form().workspace().project().editOptions([](ProjectRecord& rec) {
            rec.setTicketCount(4);
            rec.setQuestionsPerTicket(2);
            rec.setRepeatsForbidden(true);
            rec.setTicketsPerPage(2);
        });
    }
    QTextEdit* editor() { return form().ui().editor; }
    // The tests look at the results right after this call, so the run has to be over when
    // trigger() returns.
    void run() { form().runAction()->trigger(); }
};

} // namespace

// Each test makes its own RunFixture, so options, history and prompts do not pass from one test to
// another.
class TestRunCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runWritesTicketsAndReports();
    void runShowsTheFailureMessage();
    void missingTemplateIsToldOnceAndLeftOut();
    void cancelInTheSavePromptLeavesAll();
    void sameSeedSameTickets();
    void progressDisplay();
    void recordOfTheLastRunOpensAsADocument();
    void runsJoinTheHistoryTickedOnesAreAvoidedAndOneIsMadeAgain();
    void examSheetHasARowPerTicket();
};

void TestRunCommand::runWritesTicketsAndReports() {
    RunFixture f;
    QVERIFY(f.form().runAction()->isEnabled());
    // Put there before the run so that the last check can tell whether the run left the clipboard
    // alone.
    QApplication::clipboard()->setText(QStringLiteral("моё"));
    const QSizeF page = f.editor()->document()->pageSize();
    f.run();
    // The editor lays the tickets out again at its own width.
    QCOMPARE(f.editor()->document()->pageSize(), page);
    const QTextDocument& tickets = *f.editor()->document();
    // A block has a height only once it has been laid out, so this shows that the tickets are not
    // left without a layout.
    QVERIFY(tickets.documentLayout()->blockBoundingRect(tickets.firstBlock().next()).height() > 0);
    QVERIFY2(f.prompts.shown.isEmpty(), qPrintable(f.prompts.shown.join('|')));
    const QString text = f.editor()->toPlainText();
    for (int t = 1; t <= 4; ++t)
        QVERIFY(text.contains(QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ N %1\n").arg(t)));
    // Each ticket takes its first question from the first file and its second from the other,
    // hence four of each.
    QCOMPARE(text.count(QStringLiteral("  1. Механика ")), 4);
    QCOMPARE(text.count(QStringLiteral("  2. Оптика ")), 4);
    // Four tickets at two per page fill two pages, and there are two marks: not just the one
    // between the pages.
    QCOMPARE(text.count(PageMark::line()), 2);
    QCOMPARE(f.form().ui().editorStatusBar->panelText(1), QStringLiteral("Количество билетов 4"));
    QCOMPARE(f.form().ui().editorStatusBar->panelText(2), QStringLiteral("Количество вопросов 2"));
    QCOMPARE(f.form().workspace().document().fileName(), QStringLiteral("UntitledFile"));
    QCOMPARE(f.form().workspace().document().suggestedName(),
             QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ"));
    // The tickets exist only in the editor so far, so closing or replacing them must ask about
    // saving.
    QVERIFY(f.form().workspace().document().isModified());
    QCOMPARE(f.editor()->textCursor().position(), 0);
    // The display is gone, the strip keeps its text, the clipboard is the user's.
    QVERIFY(f.form().findChildren<ProgressWindow*>().isEmpty());
    QVERIFY(!f.form().ui().waitingStrip->isActive());
    QCOMPARE(f.form().ui().waitingStrip->text(),
             QStringLiteral("Пожалуйста подождите окончания работы зорвика билетов"));
    QVERIFY(f.form().ui().busyAnimation->isHidden());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("моё"));
}

void TestRunCommand::runShowsTheFailureMessage() {
    RunFixture f;
    // Six tickets still fit the first file's 6 questions but not the second's 5, so the message
    // has to name b.vop.
    f.form().workspace().project().editOptions([](ProjectRecord& rec) { rec.setTicketCount(6); });
    const QString before = f.editor()->toPlainText();
    f.run();
    QCOMPARE(f.prompts.shown,
             QStringList{QStringLiteral("message: В файле «b.vop» 5 вопросов, а билетов 6: при "
                                        "запрете повторов нужно не меньше 6")});
    // The editor keeps the file it held, unchanged, under its own name.
    QCOMPARE(f.editor()->toPlainText(), before);
    QVERIFY(!f.form().workspace().document().isModified());
    // The fixture's project opens with its first file in the editor, and a refused run must not
    // rename it to an untitled document.
    QCOMPARE(f.form().workspace().document().fileName(),
             f.form().workspace().project().filePath(0));
    QVERIFY(f.form().ui().editorStatusBar->panelText(1).isEmpty());
    // A refused run must leave no progress window or wait cursor behind either.
    QVERIFY(f.form().findChildren<ProgressWindow*>().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void TestRunCommand::missingTemplateIsToldOnceAndLeftOut() {
    RunFixture f;
    const QString missing = f.appDir() + QStringLiteral("ShablonFile/нет.hbl");
    f.form().workspace().project().editOptions([&missing](ProjectRecord& rec) {
        rec.setUsesTemplate(true);
        rec.setTemplatePath(missing);
    });
    f.run();
    // Comparing the whole list shows that there was one message for the run, not one per ticket,
    // and no other prompt.
    QCOMPARE(f.prompts.shown,
             QStringList{QStringLiteral("message: Файл шаблона не найден: ") + missing});
    // The tickets come all the same, with the heads of a project without a template.
    const QString text = f.editor()->toPlainText();
    // The heading is followed directly by an empty line and the first question, so nothing of a
    // template stands between them.
    for (int t = 1; t <= 4; ++t)
        QVERIFY(text.contains(QStringLiteral("\nЭКЗАМЕНАЦИОННЫЙ БИЛЕТ N %1\n\n  1. ").arg(t)));
    QCOMPARE(f.form().ui().editorStatusBar->panelText(1), QStringLiteral("Количество билетов 4"));
}

void TestRunCommand::cancelInTheSavePromptLeavesAll() {
    RunFixture f;
    f.editor()->setPlainText(QStringLiteral("несохранённый текст"));
    // Set explicitly, because the save prompt this test is about depends on the document counting
    // as modified.
    f.form().workspace().document().setModified(true);
    f.prompts.confirmAnswers << Prompts::Answer::Cancel;
    f.run();
    QCOMPARE(f.prompts.shown.size(), 1);
    QVERIFY(f.prompts.shown[0].startsWith(QStringLiteral("confirm: Сохранить изменения")));
    QCOMPARE(f.editor()->toPlainText(), QStringLiteral("несохранённый текст"));
    // The panel stays empty because a cancelled run has no tickets to count.
    QVERIFY(f.form().ui().editorStatusBar->panelText(1).isEmpty());
}

void TestRunCommand::sameSeedSameTickets() {
    RunFixture f;
    f.run();
    const QString first = f.editor()->toPlainText();
    // The first run leaves the document modified. Clearing that lets the second run start without
    // a save prompt, for which no answer is queued.
    f.form().workspace().document().setModified(false);
    f.run();
    QCOMPARE(f.editor()->toPlainText(), first);
}

void TestRunCommand::progressDisplay() {
    RunFixture f;
    MainWindowLayout& ui = f.form().ui();
    // Built on the window's own widgets but called by hand, so that the states in between can be
    // seen, which a whole run would pass through before returning.
    RunDisplay display(
        {&f.form(), ui.waitingStrip, ui.busyAnimation, ui.editorStatusBar, ui.editor}, f.prompts);
    display.progressStarted();
    QVERIFY(display.progressWindow());
    QCOMPARE(display.progressWindow()->windowTitle(), QStringLiteral("Выполнено ..."));
    QCOMPARE(display.progressWindow()->percent(), 0);
    QVERIFY(ui.waitingStrip->isActive());
    QCOMPARE(ui.waitingStrip->text(),
             QStringLiteral("Пожалуйста подождите окончания работы зорвика билетов"));
    QVERIFY(!ui.busyAnimation->isHidden());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The display takes the percentage as given and shows it both as a value and in the window's
    // title, whose wording differs from the one at the start.
    for (int percent : {33, 66, 100}) {
        display.ticketBegun(percent);
        QCOMPARE(display.progressWindow()->percent(), percent);
        QCOMPARE(display.progressWindow()->windowTitle(),
                 QStringLiteral("Выполнено .... %1%").arg(percent));
    }
    // A message goes to the prompts while the progress window is still open.
    display.message(QStringLiteral("текст"));
    QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("message: текст")});
    // Ending undoes each thing that starting switched on: window, strip, animation and cursor.
    display.progressEnded();
    QVERIFY(!display.progressWindow());
    QVERIFY(!ui.waitingStrip->isActive());
    QVERIFY(ui.busyAnimation->isHidden());
    QVERIFY(!QApplication::overrideCursor());
}

// "Ведомость билетов" is offered once a run wrote tickets, offers the tickets for saving, and
// opens the record as an untitled document; a run that is refused leaves it as it was.
void TestRunCommand::recordOfTheLastRunOpensAsADocument() {
    RunFixture f;
    QAction* record = f.form().findChild<QAction*>(QStringLiteral("runRecord"));
    QVERIFY(record);
    QVERIFY(!record->isEnabled());
    f.run();
    QVERIFY(record->isEnabled());
    const QString tickets = f.editor()->toPlainText();

    // The tickets are unsaved, so opening the record asks first. "No" drops them and goes on, and
    // must be queued before the trigger.
    f.prompts.confirmAnswers << Prompts::Answer::No;
    record->trigger();
    QCOMPARE(f.prompts.shown.size(), 1);
    QVERIFY(f.prompts.shown[0].startsWith(QStringLiteral("confirm: Сохранить изменения")));
    const QString text = f.editor()->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Ведомость билетов\n")));
    // Every question line of the tickets is in the record, and the never-drawn part is there.
    for (const QString& line : tickets.split(u'\n')) {
        // Picks the first question of each ticket. mid(5) cuts off the five characters "  1. " and
        // leaves the question's own text, which the record may place after a different prefix.
        if (line.startsWith(QLatin1String("  1. ")))
            QVERIFY2(text.contains(line.mid(5)), qPrintable(line));
    }
    QVERIFY(text.contains(QStringLiteral("a.vop: в билетах ")));
    const Document& document = f.form().workspace().document();
    QCOMPARE(document.fileName(), QStringLiteral("UntitledFile"));
    QCOMPARE(document.suggestedName(), QStringLiteral("Ведомость билетов"));
    // The record can be made again from the run, so replacing it needs no save prompt.
    QVERIFY(!document.isModified());

    // 60 tickets exceed both files while repeats are forbidden, so this run is refused and the
    // record in the editor must survive it.
    f.form().workspace().project().editOptions([](ProjectRecord& rec) { rec.setTicketCount(60); });
    f.run();
    QVERIFY(record->isEnabled());
    QVERIFY(f.editor()->toPlainText().startsWith(QStringLiteral("Ведомость билетов\n")));
}

// Each run joins the project's history beside its file. With the first run ticked in the history's
// dialog (newest first) the second takes the questions it left first: of 6 and 5 questions the
// first took 4 each, so 2 + 1 are fresh and 5 of the 8 are repeats, which the status bar tells.
// "Повторить" makes the first run again.
void TestRunCommand::runsJoinTheHistoryTickedOnesAreAvoidedAndOneIsMadeAgain() {
    RunFixture f;
    // Without the fixed seed a later run does not simply draw the first run's tickets again, so
    // equal text at the end has to come from what the history kept.
    f.form().workspace().generation().setSeed(std::nullopt);
    ProjectModel& project = f.form().workspace().project();
    f.run();
    const QString first = f.editor()->toPlainText();
    QCOMPARE(project.history().runs().size(), 1);
    QVERIFY(QFile::exists(RunHistory::historyPath(project.fileName())));
    // Clearing the modified state avoids the save prompt that the previous run's tickets would
    // bring up.
    const auto runAgain = [&f] {
        f.form().workspace().document().setModified(false);
        f.run();
    };
    // Nothing is ticked yet. This run gives the dialog a second row, so the order of the rows
    // matters.
    runAgain();
    {
        RunHistoryDialog dialog(project.history());
        QTableWidget* table = dialog.table();
        QCOMPARE(table->rowCount(), 2);
        // The older run is the lower row.
        table->item(1, RunHistoryDialog::AvoidColumn)->setCheckState(Qt::Checked);
        // The spaces around the name are there to be trimmed when the dialog is applied.
        table->item(1, RunHistoryDialog::NameColumn)->setText(QStringLiteral(" Группа 1 "));
        // No row is selected, so there is no run to repeat.
        QVERIFY(!dialog.repeatButton()->isEnabled());
        // Cleared first so that the check below shows that editing the history does not mark the
        // project itself as modified.
        project.setModified(false);
        // The ticks and names live in the dialog's table until applyTo() writes them into the
        // history, so this must happen before the dialog goes out of scope.
        project.editHistory([&dialog](RunHistory& history) { dialog.applyTo(history); });
    }
    QCOMPARE(project.history().runs().at(0).name, QStringLiteral("Группа 1"));
    QVERIFY(project.history().runs().at(0).avoided);
    QVERIFY(!project.history().runs().at(1).avoided);
    QVERIFY(!project.isModified());
    // The run in between is not ticked, so its questions do not count as repeats. Per slot that
    // gives 4 - 2 = 2 and 4 - 1 = 3 repeats, 5 together.
    runAgain();
    QCOMPARE(f.form().ui().editorStatusBar->panelText(2),
             QStringLiteral("Количество вопросов 2, повторов 5"));
    QCOMPARE(project.history().runs().size(), 3);

    RunHistoryDialog dialog(project.history());
    // With three runs listed newest first, the oldest is in row 2.
    dialog.table()->selectRow(2);
    QVERIFY(dialog.repeatButton()->isEnabled());
    dialog.repeatButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The dialog answers with the run's place in the history, 0 for the oldest, and not with the
    // table row.
    QCOMPARE(dialog.repeatedRun(), std::optional<int>(0));
    RunObserver quiet;
    f.form().workspace().document().setModified(false);
    // Takes the history index, as returned by the dialog.
    f.form().workspace().generation().repeat(0, quiet);
    QCOMPARE(f.editor()->toPlainText(), first);
    // Making a run again adds no entry of its own.
    QCOMPARE(project.history().runs().size(), 3);
}

// "Ведомость экзамена" opens, after a run, a sheet with a row per ticket for the examiner to
// fill in: the ticket's number, the student's name, the mark and the signature.
void TestRunCommand::examSheetHasARowPerTicket() {
    RunFixture f;
    QAction* sheet = f.form().findChild<QAction*>(QStringLiteral("examSheet"));
    QVERIFY(sheet);
    QVERIFY(!sheet->isEnabled());
    f.run();
    QVERIFY(sheet->isEnabled());
    // As with the record, the unsaved tickets bring up the save prompt first.
    f.prompts.confirmAnswers << Prompts::Answer::No;
    sheet->trigger();
    QVERIFY(f.editor()->toPlainText().startsWith(QStringLiteral("Ведомость экзамена\n")));
    const QTextDocument* document = f.editor()->document();
    QTextTable* table = nullptr;
    // A table is a child frame of the document's root frame. The cast gives null for other kinds
    // of frame, and the first table found is kept.
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(frame);
    QVERIFY(table);
    const int tickets = f.form().workspace().project().record().ticketCount();
    // One row more than there are tickets, for the headings.
    QCOMPARE(table->rows(), tickets + 1);
    QCOMPARE(table->columns(), 4);
    // A cell offers no text of its own, so a cursor is stretched from its first to its last
    // position and the selection read.
    const auto text = [table](int row, int column) {
        const QTextTableCell cell = table->cellAt(row, column);
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    QCOMPARE((QStringList{text(0, 0), text(0, 1), text(0, 2), text(0, 3)}),
             (QStringList{"№ билета", "Фамилия И. О.", "Оценка", "Подпись"}));
    // Row 0 holds the headings, so ticket n stands in row n. The name cell must be empty, to be
    // filled in by hand.
    for (int ticket = 1; ticket <= tickets; ++ticket) {
        QCOMPARE(text(ticket, 0), QString::number(ticket));
        QCOMPARE(text(ticket, 1), QString());
    }
    QCOMPARE(f.form().workspace().document().suggestedName(), QStringLiteral("Ведомость экзамена"));
    QVERIFY(!f.form().workspace().document().isModified());
}

// These tests create widgets and use the clipboard, so unlike the planner tests they need a main
// that sets up a QApplication.
QTEST_MAIN(TestRunCommand)
#include "tst_runcommand.moc"
