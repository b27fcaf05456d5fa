/*
 * Drives the main window through Qt Test with simulated clicks, keys, events and triggered
 * actions, then checks what the user would meet: highlight, titles, captions, prompts and files on
 * disk. Apart from the message box test, the tests build a MainWindowFixture of their own, write
 * input files through it where they need them, and start the window from it. Answers to dialogs
 * are queued in fixture.prompts before the action that asks for them, since trigger() returns
 * after the command has run. The helpers at the top read the file list and the editor's title, so
 * a test can follow the current entry and the open file separately.
 */
#include "app/MainWindow.h"
#include "editor/Document.h"
#include "editor/EditorZoom.h"
#include "options/ProjectOptionsDialog.h"
#include "platform/PanelStatusBar.h"
#include "platform/QtTranslations.h"
#include "project/ProjectListView.h"
#include "support/FileFixtures.h"
#include "support/MainWindowFixture.h"
#include "support/Prerequisite.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

using namespace Quorvandel;

namespace {

// Item views take mouse input on their viewport, and visualRect() is given in viewport
// coordinates, so the click goes there and not to the list itself. The row has to exist: an
// invalid index has an empty rectangle and so no place to click.
void clickEntry(MainWindow& form, int row) {
    ProjectListView* list = form.ui().fileList;
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// The entry the list highlights, -1 for none.
int highlighted(MainWindow& form) {
    // A selection of several rows gives -1 as well, so a check for one row also proves that no
    // second one is selected.
    const QModelIndexList rows = form.ui().fileList->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.constFirst().row() : -1;
}

// The entry marked as the file the editor holds, -1 for none.
int markedOpen(MainWindow& form) {
    // The mark is read from the model and not from the view, so it is found whether or not the row
    // is selected or scrolled into sight.
    const QAbstractItemModel* list = form.ui().fileList->model();
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->index(row, 0).data(ProjectModel::OpenRole).toBool())
            return row;
    }
    return -1;
}

// The text is taken as shown, with the " *" that an unsaved change puts behind the file name.
QString editorTitle(MainWindow& form) {
    return form.ui().editorTitle->text();
}

} // namespace

// Qt Test runs the private slots as separate tests in the order of their declaration. The class
// has no fields, so nothing passes from one test to the next through it.
class TestMainWindowUse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theListShowsTheCurrentEntryAndMarksTheOpenFile();
    void afterARunTheOptionsTakeNewCounts();
    void clickingTheHighlightedEntryShowsItsFileAgain();
    // Qt Test ties this slot to the test of the same name by the _data suffix and calls it first
    // to fill the table; renaming one means renaming the other.
    void saveAsTakesTheExtensionOfTheChosenType_data();
    void saveAsTakesTheExtensionOfTheChosenType();
    void openDialogsProposeNoName();
    void filesAreReadUnderTheWaitCursor();
    void questionWeightMarksTheCaretsLine();
    void messageBoxesSpeakRussian();
    void shortcutsAreRegisteredAndUnique();
    void ctrlTabLeavesTheEditorWhereTabTypesATab();
    void zoomChangesTheViewNotTheDocument();
    void zoomIsRememberedBetweenStarts();
    void handOffRestoresAMinimizedWindowMaximized();
    void firstStartShowsHowToBegin();
    void optionsPanelShowsLongTextsWhole();
    void runResultsReplaceTheRunButtonsHint();
};

// The list highlights the entry the teacher works on, and marks the file the editor holds apart
// from it: both stay true through closing a file, a removal and a run.
void TestMainWindowUse::theListShowsTheCurrentEntryAndMarksTheOpenFile() {
    MainWindowFixture fixture;
    const QString a = fixture.writeQuestions(QStringLiteral("a.vop"), {"A"});
    const QString b = fixture.writeQuestions(QStringLiteral("b.vop"), {"B1", "B2"});
    const QString c = fixture.writeQuestions(QStringLiteral("c.vop"), {"C"});
    // The order here sets the rows the checks below count on: a is 0, b is 1, c is 2.
    const QString project = fixture.writeProject(QStringLiteral("p.kvb"), {a, b, c});
    MainWindow& form = fixture.start(project);
    // Starting with a project opens its first file, so highlight and mark begin on the same row.
    QCOMPARE(highlighted(form), 0);
    QCOMPARE(markedOpen(form), 0);
    QCOMPARE(editorTitle(form), QStringLiteral("Редактор файлов — a.vop"));
    QCOMPARE(form.ui().editorTitle->toolTip(), a);
    QCOMPARE(fixture.caption(), project + QStringLiteral(" - Quorvandel 1.5"));

    // Closing the file takes the mark away; the entry stays the current one.
    form.editorActions().closeFile->trigger();
    QCOMPARE(highlighted(form), 0);
    QCOMPARE(markedOpen(form), -1);
    QCOMPARE(editorTitle(form), QStringLiteral("Редактор файлов — без имени"));
    // With no file open the project commands still have something to work on: the project itself
    // and its highlighted entry.
    QVERIFY(form.projectActions().saveProject->isEnabled());
    QVERIFY(form.projectActions().closeProject->isEnabled());
    QVERIFY(form.projectActions().removeFile->isEnabled());

    // A pick shows its file; typing marks the editor's title, not the window's caption.
    clickEntry(form, 1);
    QCOMPARE(form.workspace().document().fileName(), b);
    QCOMPARE(highlighted(form), 1);
    QCOMPARE(markedOpen(form), 1);
    // The typed letter also leaves b.vop with an unsaved change, which the removal further down
    // has to ask about.
    QTest::keyClicks(form.ui().editor, QStringLiteral("x"));
    QCOMPARE(editorTitle(form), QStringLiteral("Редактор файлов — b.vop *"));
    QCOMPARE(fixture.caption(), project + QStringLiteral(" - Quorvandel 1.5"));

    // Removing it empties the editor; the entry above becomes the current one.
    fixture.prompts.confirmAnswers << Prompts::Answer::No;
    form.projectActions().removeFile->trigger();
    // Of a, b and c, the rows a = 0 and c = 1 remain.
    QCOMPARE(form.workspace().project().fileCount(), 2);
    QCOMPARE(highlighted(form), 0);
    QCOMPARE(markedOpen(form), -1);
    // The emptied document reports this name, while the title label shows «без имени» for the same
    // state.
    QCOMPARE(form.workspace().document().fileName(), QStringLiteral("UntitledFile"));
    // The star behind the project's path stands for the shortened file list, not for the text
    // typed into b.vop.
    QCOMPARE(fixture.caption(), project + QStringLiteral("* - Quorvandel 1.5"));

    // A file handed over, already listed, becomes current and open where it stands.
    form.openHandedOverFile(c);
    // c.vop was listed as row 2 and moved up to 1 when b.vop was removed; no second entry is added
    // for it.
    QCOMPARE(highlighted(form), 1);
    QCOMPARE(markedOpen(form), 1);
    // The tickets of a run stand for no file; the current entry stays.
    form.runAction()->trigger();
    // Before the run both values were 1. The tickets take the place of c.vop in the editor, so the
    // mark goes while the highlight stays.
    QCOMPARE(highlighted(form), 1);
    QCOMPARE(markedOpen(form), -1);
    // Saved under a name of its own, the document is no listed file.
    fixture.prompts.answerFile(fixture.inputDir() + QStringLiteral("билеты.vop"));
    form.editorActions().saveFileAs->trigger();
    QCOMPARE(highlighted(form), 1);
    QCOMPARE(markedOpen(form), -1);
    QCOMPARE(editorTitle(form), QStringLiteral("Редактор файлов — билеты.vop"));

    // The removal is still unsaved at this point; neither the run nor the saved document has
    // touched the project's star.
    form.projectActions().saveProject->trigger();
    QCOMPARE(fixture.caption(), project + QStringLiteral(" - Quorvandel 1.5"));
    QVERIFY(fixture.prompts.unexpected.isEmpty());
}

// F9, then F2 with the tickets in the editor: the options take new counts, and the next run
// writes them.
void TestMainWindowUse::afterARunTheOptionsTakeNewCounts() {
    MainWindowFixture fixture;
    QStringList lines;
    for (int i = 1; i <= 6; ++i)
        lines << QStringLiteral("Вопрос %1").arg(i);
    // Two files of six questions each are enough for what is set below: four tickets of two
    // questions need 8 of the 12, so none has to repeat.
    const QString a = fixture.writeQuestions(QStringLiteral("Механика.vop"), lines);
    const QString b = fixture.writeQuestions(QStringLiteral("Оптика.vop"), lines);
    MainWindow& form = fixture.start(fixture.writeProject(QStringLiteral("p.kvb"), {a, b}));
    QCOMPARE(form.runAction()->shortcut(), QKeySequence(Qt::Key_F9));
    form.runAction()->trigger();
    // The ticket heading is counted in the editor's text; before the options are changed a run
    // gives one ticket.
    QCOMPARE(form.ui().editor->toPlainText().count(QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ N ")), 1);

    bool shown = false;
    // The dialog is modal, so options->trigger() below does not return until it is closed. The
    // zero timer is set beforehand and fires inside the dialog's own event loop, where the lambda
    // can work the buttons and end it with OK.
    QTimer::singleShot(0, &form, [&] {
        ProjectOptionsDialog& d = *form.optionsDialog();
        shown = d.isVisible();
        QVERIFY(d.okButton()->isEnabled());
        QVERIFY(d.optimumButton()->isEnabled());
        QVERIFY(d.maximumButton()->isEnabled());
        // One question a ticket: the second file feeds nothing, and the dialog says so.
        QVERIFY(d.unusedFilesNote()->isVisible());
        QCOMPARE(d.unusedFilesNote()->text(),
                 QStringLiteral("Файл «Оптика» не используется: в билете 1 вопрос"));
        QTest::mouseClick(d.maximumButton(), Qt::LeftButton);
        // The maximum is 2 with two files in the project. Now both files feed the ticket, so the
        // note about «Оптика» has to go.
        QCOMPARE(d.questionsBox()->value(), 2);
        QVERIFY(!d.unusedFilesNote()->isVisible());
        d.ticketsBox()->setValue(4);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    QAction* options = form.projectActions().projectOptions;
    QCOMPARE(options->shortcut(), QKeySequence(Qt::Key_F2));
    QVERIFY(options->isEnabled());
    options->trigger();
    // This stays false if the lambda never ran or found the dialog hidden, so the checks inside it
    // cannot be skipped unnoticed.
    QVERIFY(shown);
    QVERIFY(!form.optionsDialog()->isVisible());

    // The tickets of the first run are an unsaved document, so the second run asks about them
    // before replacing them. The answer must be queued before the trigger.
    fixture.prompts.confirmAnswers << Prompts::Answer::No;
    form.runAction()->trigger();
    QCOMPARE(fixture.prompts.shown.constLast(),
             QStringLiteral("confirm: Сохранить изменения в файле «ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ»?"));
    const QString tickets = form.ui().editor->toPlainText();
    QCOMPARE(tickets.count(QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ N ")), 4);
    // The number 2 before the question shows that the new question count arrived too: one such
    // line in each of the four tickets makes 4.
    QCOMPARE(tickets.count(QStringLiteral("  2. Вопрос ")), 4);
    QVERIFY(fixture.prompts.unexpected.isEmpty());
}

// Damages a listed file, clicks it, mends it and clicks again. The second click falls on a row
// that is already selected and so changes no selection; the file must be read again all the same.
void TestMainWindowUse::clickingTheHighlightedEntryShowsItsFileAgain() {
    MainWindowFixture fixture;
    const QString a = fixture.writeQuestions(QStringLiteral("a.vop"), {"A"});
    const QString b = fixture.writeQuestions(QStringLiteral("b.vop"), {"B"});
    MainWindow& form = fixture.start(fixture.writeProject(QStringLiteral("p.kvb"), {a, b}));
    // Kept so that the file can later be put back exactly as the fixture wrote it.
    const QByteArray good = FileFixtures::readBytes(b);
    // The length is given because the data begins with a zero byte: 1 + 7 letters = 8. Read as a
    // plain C string it would end at once and leave the file empty.
    FileFixtures::writeBytes(b, QByteArray("\0garbage", 8));

    // A file that cannot be read: the editor is emptied, and its entry stays highlighted so that
    // it can be removed.
    clickEntry(form, 1);
    QCOMPARE(fixture.prompts.shown.constLast(), QStringLiteral("error: Сбой при Load Stream."));
    QCOMPARE(form.workspace().document().fileName(), QStringLiteral("UntitledFile"));
    QCOMPARE(highlighted(form), 1);
    QVERIFY(form.projectActions().removeFile->isEnabled());

    // Mended on disk, the same entry clicked again is shown.
    FileFixtures::writeBytes(b, good);
    clickEntry(form, 1);
    // The document had fallen back to UntitledFile, so the full path here shows that the click
    // loaded the file anew.
    QCOMPARE(form.workspace().document().fileName(), b);
    QCOMPARE(form.ui().editor->toPlainText(), QStringLiteral("B"));
    QCOMPARE(highlighted(form), 1);
    // A click on the entry of the file already open changes nothing.
    QTest::keyClicks(form.ui().editor, QStringLiteral("x"));
    clickEntry(form, 1);
    // Reading the file again would have cleared the change just typed; the flag still being set
    // shows that the click left the document alone.
    QVERIFY(form.workspace().document().isModified());
    QVERIFY(fixture.prompts.unexpected.isEmpty());
}

// Each row gives a typed name, the number of the type picked in the save dialog, and the file
// expected. A name without an extension takes that of its type; the types for all files and for
// projects fall back to .vop.
void TestMainWindowUse::saveAsTakesTheExtensionOfTheChosenType_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("plainText");
    QTest::newRow("WORD files") << "Билеты" << 4 << "Билеты.rtf" << false;
    QTest::newRow("text files") << "Билеты" << 5 << "Билеты.txt" << true;
    QTest::newRow("question files") << "Билеты" << 2 << "Билеты.vop" << false;
    QTest::newRow("all files") << "Билеты" << 1 << "Билеты.vop" << false;
    QTest::newRow("project files take no document") << "Билеты" << 3 << "Билеты.vop" << false;
    // Type 4 alone would give .rtf, as in the first row. The typed .txt decides both the name and
    // the contents.
    QTest::newRow("a typed extension wins") << "Билеты.txt" << 4 << "Билеты.txt" << true;
    // Here and in the next row plainText means no more than that the file does not begin as RTF;
    // .docx and .odt have formats of their own.
    QTest::newRow("Word, no RTF inside") << "Билеты" << 7 << "Билеты.docx" << true;
    QTest::newRow("OpenDocument, no RTF inside") << "Билеты" << 8 << "Билеты.odt" << true;
}

void TestMainWindowUse::saveAsTakesTheExtensionOfTheChosenType() {
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QFETCH(bool, plainText);
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    // Typing makes the document modified, so the check after the save proves that saving cleared
    // the flag.
    QTest::keyClicks(form.ui().editor, QStringLiteral("question"));
    fixture.prompts.answerFile(fixture.inputDir() + typed, filter);
    form.editorActions().saveFileAs->trigger();
    const QString path = fixture.inputDir() + written;
    // The document goes on under the completed name: for "Билеты" with type 4 that is the path
    // ending in Билеты.rtf.
    QCOMPARE(form.workspace().document().fileName(), path);
    const QByteArray bytes = FileFixtures::readBytes(path);
    // RTF begins with these characters. The .vop rows expect them too, since question files are
    // written as RTF under their own extension.
    QCOMPARE(bytes.startsWith("{\\rtf"), !plainText);
    QVERIFY(!form.workspace().document().isModified());
    // Only the one file was written.
    QCOMPARE(QDir(fixture.inputDir()).entryList(QDir::Files).size(), 1);
}

void TestMainWindowUse::openDialogsProposeNoName() {
    MainWindowFixture fixture;
    const QString a = fixture.writeQuestions(QStringLiteral("a.vop"), {"A"});
    const QString project = fixture.writeProject(QStringLiteral("p.kvb"), {a});
    MainWindow& form = fixture.start();
    // Four open dialogs follow, each with its answer queued just before: the first picks the
    // project, the other three are cancelled and so leave the project and its file open.
    fixture.prompts.answerFile(project);
    form.projectActions().openProject->trigger();
    fixture.prompts.cancelFile();
    form.projectActions().addFile->trigger();
    fixture.prompts.cancelFile();
    form.editorActions().openFile->trigger();
    fixture.prompts.cancelFile();
    form.projectActions().openProject->trigger();
    QCOMPARE(fixture.prompts.dialogs.size(), 4);
    for (const FileDialogState& dialog : fixture.prompts.dialogs)
        QCOMPARE(dialog.fileName, QString());
    // The dialogs are recorded in the order they were shown, so index 1 is the one for adding a
    // file.
    QCOMPARE(fixture.prompts.dialogs.at(1).filterIndex, 2); // the question files
    // A save proposes the name it saves under.
    fixture.prompts.cancelFile();
    form.editorActions().saveFileAs->trigger();
    // Opening the project opened a.vop, and the cancelled dialogs did not change that, so its full
    // path is the name proposed.
    QCOMPARE(fixture.prompts.dialogs.constLast().fileName, a);
    QVERIFY(fixture.prompts.unexpected.isEmpty());
}

// The window, not the document, puts up the hourglass: while a file is read, and never left up.
void TestMainWindowUse::filesAreReadUnderTheWaitCursor() {
    MainWindowFixture fixture;
    const QString a = fixture.writeQuestions(QStringLiteral("a.vop"), {"A"});
    MainWindow& form = fixture.start();
    // Empty until the signal arrives, so the comparison below fails as well when the document
    // never reports a reload.
    std::optional<Qt::CursorShape> whileReading;
    // Sender and receiver live in one thread, so the lambda runs inside the trigger, while the
    // command is still at work. After the trigger it would be too late to see the cursor.
    connect(&form.workspace().document(), &Document::reloaded, this, [&whileReading] {
        // With no override cursor set this is a null pointer; it is noted as the arrow, so the
        // test fails on the comparison instead of crashing.
        const QCursor* cursor = QGuiApplication::overrideCursor();
        whileReading = cursor ? cursor->shape() : Qt::ArrowCursor;
    });
    fixture.prompts.answerFile(a);
    form.editorActions().openFile->trigger();
    QCOMPARE(whileReading, std::optional(Qt::WaitCursor));
    QVERIFY(!QGuiApplication::overrideCursor());
    // A file that cannot be read ends the command with its message, and the cursor comes back.
    const QString damaged = fixture.inputDir() + QStringLiteral("damaged.docx");
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first four bytes are a zip signature, as a .docx has, but no archive follows, so it is
    // the reading itself that fails.
    file.write("PK\x03\x04 and then no zip at all");
    // Closing flushes the bytes to disk before the window opens the same file.
    file.close();
    fixture.prompts.answerFile(damaged);
    form.editorActions().openFile->trigger();
    QVERIFY(!QGuiApplication::overrideCursor());
    // The first file gave no error and the damaged one gave one, so a message shown twice would be
    // caught here.
    QCOMPARE(fixture.prompts.shown.filter(QStringLiteral("error: ")).size(), 1);
    QVERIFY(fixture.prompts.unexpected.isEmpty());
}

// "Сложность вопроса…" proposes the line's weight, writes the mark the teacher gives, and refuses
// what is no weight with a word.
void TestMainWindowUse::questionWeightMarksTheCaretsLine() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    // Inserting leaves the caret at the end of the text, on the line whose weight is asked for.
    form.ui().editor->insertPlainText(QStringLiteral("Закон Ома {2}"));
    // The two triggers take these in turn: 4 lies within 1 to 9 and is written, 12 does not and is
    // refused.
    fixture.prompts.inputAnswers << QStringLiteral("4") << QStringLiteral("12");
    form.editorActions().questionWeight->trigger();
    // The recorded prompt holds the title, the label and the proposed value, parted by bars. The 2
    // at its end was read from the {2} in the line.
    QCOMPARE(fixture.prompts.shown.constLast(),
             QStringLiteral("input: Сложность вопроса|Сложность (вес) вопроса, от 1 до 9:|2"));
    QCOMPARE(form.ui().editor->toPlainText(), QStringLiteral("Закон Ома {4}"));
    form.editorActions().questionWeight->trigger();
    QCOMPARE(fixture.prompts.shown.constLast(),
             QStringLiteral("error: Сложность вопроса — число от 1 до 9."));
    QCOMPARE(form.ui().editor->toPlainText(), QStringLiteral("Закон Ома {4}"));
    QVERIFY(fixture.prompts.unexpected.isEmpty());
}

void TestMainWindowUse::messageBoxesSpeakRussian() {
    // The words compared below come from Qt's own translation file, so its presence is settled
    // before anything is checked.
    QUORVANDEL_REQUIRE(
        QFileInfo::exists(QtTranslations::folder() + QStringLiteral("/qtbase_ru.qm")),
        QStringLiteral("Qt's Russian translation (qt6-translations-l10n) is not installed"));
    QVERIFY(QtTranslations::install());
    // The box is made after the translation is installed, because its standard buttons take their
    // texts when they are created. It is never shown.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvandel 1.5"),
                    QStringLiteral("Сохранить изменения?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Button texts may hold an ampersand for the Alt letter, which would spoil the comparison; it
    // is removed from a copy, not from the button.
    const auto text = [&box](QMessageBox::StandardButton button) {
        return box.button(button)->text().remove(QLatin1Char('&'));
    };
    QCOMPARE(text(QMessageBox::Yes), QStringLiteral("Да"));
    QCOMPARE(text(QMessageBox::No), QStringLiteral("Нет"));
    QCOMPARE(text(QMessageBox::Cancel), QStringLiteral("Отмена"));
}

void TestMainWindowUse::shortcutsAreRegisteredAndUnique() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    // Maps a key to the name of the action that holds it. An action with two shortcuts is entered
    // twice, as redo is with Ctrl+Y and Ctrl+Shift+Z.
    QHash<QKeySequence, QString> owners;
    for (QAction* action : form.findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            const QString owner = owners.value(key);
            // When two enabled actions share a key in one window, Qt calls it ambiguous and
            // triggers neither, so a second owner is an error. The message names the key and both
            // actions.
            QVERIFY2(owner.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2 and %3")
                                    .arg(key.toString(), owner, action->objectName())));
            owners.insert(key, action->objectName());
        }
    }
    const std::pair<QKeySequence, const char*> expected[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_X), "cut"},
        {QKeySequence(Qt::CTRL | Qt::Key_C), "copy"},
        {QKeySequence(Qt::CTRL | Qt::Key_V), "paste"},
        {QKeySequence(Qt::CTRL | Qt::Key_A), "selectAll"},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), "undo"},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), "redo"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "redo"},
        {QKeySequence(Qt::CTRL | Qt::Key_B), "bold"},
        {QKeySequence(Qt::CTRL | Qt::Key_I), "italic"},
        {QKeySequence(Qt::CTRL | Qt::Key_U), "underline"},
        {QKeySequence(Qt::CTRL | Qt::Key_F), "find"},
        {QKeySequence(Qt::Key_F3), "findNext"},
        {QKeySequence(Qt::Key_Delete), "deleteSelection"},
        {QKeySequence(Qt::CTRL | Qt::Key_P), "openProject"},
        {QKeySequence(Qt::CTRL | Qt::Key_L), "saveProject"},
        {QKeySequence(Qt::Key_F2), "projectOptions"},
        {QKeySequence(Qt::CTRL | Qt::Key_O), "openFile"},
        {QKeySequence(Qt::CTRL | Qt::Key_S), "saveFile"},
        {QKeySequence(Qt::Key_F1), "helpContents"},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), "exit"},
        {QKeySequence(Qt::Key_F9), "run"},
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), "zoomIn"},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), "zoomOut"},
    };
    // A key nobody registered yields an empty name and fails here. Shortcuts beyond this list are
    // allowed as long as they are unique.
    for (const auto& [key, name] : expected)
        QCOMPARE(owners.value(key), QString::fromLatin1(name));

    // Every menu has an Alt letter, each its own.
    QSet<QKeySequence> mnemonics;
    for (QAction* menu : form.menuBar()->actions()) {
        // mnemonic() turns the letter behind the ampersand into an Alt key, "E&xit" into Alt+X,
        // and gives an empty sequence when the text has none.
        const QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
        QVERIFY2(!mnemonic.isEmpty() && !mnemonics.contains(mnemonic), qPrintable(menu->text()));
        mnemonics.insert(mnemonic);
    }

    // The keys reach their commands.
    form.activateWindow();
    // Qt matches shortcuts against the active window, so the key must wait until the window system
    // has made it active.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QSignalSpy help(form.windowActions().helpContents, &QAction::triggered);
    // The key goes to the file list, not the editor, to show that the command answers from
    // elsewhere in the window.
    QTest::keyClick(form.ui().fileList, Qt::Key_F1);
    QCOMPARE(help.size(), 1);
}

void TestMainWindowUse::ctrlTabLeavesTheEditorWhereTabTypesATab() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTextEdit* editor = form.ui().editor;
    // Focus changes take effect at once only in an active window, hence the wait above; without it
    // hasFocus() would prove nothing.
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(editor->toPlainText(), QStringLiteral("\t"));
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(!editor->hasFocus());
    // Focus must have gone to another widget, not merely have been lost.
    QVERIFY(QApplication::focusWidget());
    editor->setFocus();
    // Qt reports Shift+Tab as Key_Backtab, so the way back is sent as that key with both
    // modifiers.
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!editor->hasFocus());
    // Still the one tab from the first key press: neither Ctrl combination typed into the text.
    QCOMPARE(editor->toPlainText(), QStringLiteral("\t"));
}

void TestMainWindowUse::zoomChangesTheViewNotTheDocument() {
    MainWindowFixture fixture;
    const QString file = fixture.writeQuestions(QStringLiteral("q.vop"), {"Первый", "Второй"});
    MainWindow& form = fixture.start(file);
    QTextEdit* editor = form.ui().editor;
    QTextDocument* document = editor->document();
    // File, HTML and layout height are taken before zooming, as the measure for the comparisons
    // that follow.
    const QString before = fixture.inputDir() + QStringLiteral("before.rtf");
    form.workspace().document().save(before);
    const QString html = document->toHtml();
    const qreal height = document->documentLayout()->documentSize().height();

    auto* zoom = editor->findChild<EditorZoom*>();
    QVERIFY(zoom);
    // Ctrl and the wheel turned away from the reader, then Ctrl+plus: larger.
    const QPointF at(10, 10);
    // 120 is one notch of a common wheel. The event goes to the viewport, where a scroll area
    // takes its wheel input, and sendEvent() delivers it before returning.
    QWheelEvent wheel(at, editor->viewport()->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(editor->viewport(), &wheel);
    QCOMPARE(zoom->percent(), 110);
    zoom->zoomInAction->trigger();
    // The steps are not of equal size: 100 to 110 by the wheel, 110 to 125 by the action.
    QCOMPARE(zoom->percent(), 125);
    // Compared with 1.2 and not the full 1.25, which leaves room for parts of the layout that do
    // not grow exactly with the zoom.
    QVERIFY(document->documentLayout()->documentSize().height() > height * 1.2);

    // The document is what it was: same text and formats, unchanged, saved byte for byte alike.
    QCOMPARE(document->toHtml(), html);
    QVERIFY(!form.workspace().document().isModified());
    // Zooming by changing the text's formats would leave a step to undo, even where the text looks
    // the same.
    QVERIFY(!document->isUndoAvailable());
    const QString after = fixture.inputDir() + QStringLiteral("after.rtf");
    form.workspace().document().save(after);
    QCOMPARE(FileFixtures::readBytes(after), FileFixtures::readBytes(before));

    zoom->zoomOutAction->trigger();
    // Two steps lead back the way they came, 125 to 110 to 100, and the height must then match
    // exactly, with no remainder from rounding.
    zoom->zoomOutAction->trigger();
    QCOMPARE(zoom->percent(), 100);
    QCOMPARE(document->documentLayout()->documentSize().height(), height);
}

// The zoom the editor was left at comes back at the next start, kept beside Options.dat (whose 98
// bytes stay as they are); the document's font is untouched by it.
void TestMainWindowUse::zoomIsRememberedBetweenStarts() {
    MainWindowFixture fixture;
    MainWindow& first = fixture.start();
    QCOMPARE(first.zoom().percent(), 100);
    first.zoom().zoomInAction->trigger();
    first.zoom().zoomInAction->trigger();
    QCOMPARE(first.zoom().percent(), 125);
    // Taken while the zoom stands at 125, and compared after the next start at the same zoom.
    const QFont font = first.ui().editor->document()->defaultFont();
    // The files are looked at after closing, and the next start uses the same fixture so that it
    // finds what this one left.
    QVERIFY(fixture.close());
    QCOMPARE(QFileInfo(fixture.optionsFile()).size(), 98);
    const QString companion = fixture.optionsFile() + QStringLiteral(".json");
    QVERIFY(QFileInfo::exists(companion));

    MainWindow& second = fixture.start();
    QCOMPARE(second.zoom().percent(), 125);
    QCOMPARE(second.ui().editor->document()->defaultFont(), font);
    second.zoom().resetAction->trigger();
    QVERIFY(fixture.close());
    // Back at its default, the zoom leaves no companion behind.
    QVERIFY(!QFileInfo::exists(companion));
    QCOMPARE(fixture.start().zoom().percent(), 100);
    QVERIFY(fixture.close());

    // A damaged companion is reported and costs the zoom alone.
    FileFixtures::writeBytes(companion, "{\"editorZoom\": 1");
    // Prompts pile up over the starts of one fixture; the count before this start shows that
    // exactly one message belongs to it.
    const qsizetype shown = fixture.prompts.shown.size();
    QCOMPARE(fixture.start().zoom().percent(), 100);
    QCOMPARE(fixture.prompts.shown.size(), shown + 1);
    QVERIFY2(fixture.prompts.shown.constLast().contains(
                 QStringLiteral("Файл дополнительных настроек программы")),
             qPrintable(fixture.prompts.shown.constLast()));
}

void TestMainWindowUse::handOffRestoresAMinimizedWindowMaximized() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    // Maximizing first matters: showMinimized() keeps the maximized state beneath, and the
    // hand-off has to bring that back, where showNormal() would drop it.
    form.showMaximized();
    form.showMinimized();
    QVERIFY(form.isMinimized());
    // The path is empty, so the test is about the window's state and not about a file.
    form.openHandedOverFile(QString());
    QVERIFY(!form.isMinimized());
    QVERIFY(form.isMaximized());
}

void TestMainWindowUse::firstStartShowsHowToBegin() {
    MainWindowFixture fixture;
    const QString file = fixture.writeQuestions(QStringLiteral("q.vop"), {"Первый"});
    // Started without a file or project; the hint belongs to this state, and the file written
    // above is handed over later.
    MainWindow& form = fixture.start();
    QVERIFY(form.ui().editor->placeholderText().contains(QStringLiteral("демонстрационный")));
    // The ticket run is the labelled button of its tool bar.
    auto* run =
        qobject_cast<QToolButton*>(form.ui().projectToolBar->widgetForAction(form.runAction()));
    // The cast gives null if the action is missing from this tool bar or is shown by another kind
    // of widget.
    QVERIFY(run);
    QCOMPARE(run->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(run->text(), QStringLiteral("Зорвик билетов"));
    // A button squeezed to its icon would still report its text and style. Being wider than the
    // icon plus the first word shows that the label has room.
    QVERIFY(run->width() > run->iconSize().width() +
                               run->fontMetrics().horizontalAdvance(QStringLiteral("Зорвик")));

    form.openHandedOverFile(file);
    // Having a question file open is enough to take the hint away; no project was needed.
    QVERIFY(form.ui().editor->placeholderText().isEmpty());
    // Once begun, an emptied editor does not tell again how to begin.
    form.editorActions().closeFile->trigger();
    QVERIFY(form.ui().editor->placeholderText().isEmpty());
}

void TestMainWindowUse::optionsPanelShowsLongTextsWhole() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QTableWidget* grid = form.ui().projectSummary;
    QTableWidgetItem* repeats = grid->item(7, 0);
    // Column 0 holds the keys and column 1 the values. The tool tips repeat the whole text, which
    // can still be read there when the column cuts it.
    QCOMPARE(repeats->text(), QStringLiteral("Запретить дубли вопросов"));
    QCOMPARE(repeats->toolTip(), repeats->text());
    QCOMPARE(grid->item(1, 1)->toolTip(), QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ"));

    // A wider panel gives the keys more room.
    const int keyWidth = grid->columnWidth(0);
    QSplitter* middle = form.ui().sideSplitter;
    // The handle takes part of the splitter's width and is left out of what the two panes share.
    // With 1000 to share, the first gets 650 and the second 350.
    const int total = middle->width() - middle->handleWidth();
    middle->setSizes({total / 2 + 150, total / 2 - 150});
    // The new sizes reach the table through posted events, so these are worked off before its
    // column is measured.
    QCoreApplication::processEvents();
    QVERIFY2(grid->columnWidth(0) > keyWidth,
             qPrintable(QStringLiteral("%1 -> %2").arg(keyWidth).arg(grid->columnWidth(0))));
}

void TestMainWindowUse::runResultsReplaceTheRunButtonsHint() {
    MainWindowFixture fixture;
    const QString q = fixture.writeQuestions(QStringLiteral("q.vop"), {"Первый", "Второй"});
    MainWindow& form = fixture.start(fixture.writeProject(QStringLiteral("p.kvb"), {q}));
    PanelStatusBar* bar = form.ui().editorStatusBar;
    // The pointer rests on the run's button when it is pressed.
    QStatusTipEvent tip(form.runAction()->statusTip());
    QCoreApplication::sendEvent(form.ui().projectToolBar, &tip);
    QVERIFY(bar->showsHint());
    form.runAction()->trigger();
    // The hint was showing just before, so it is the run that cleared it to make way for its
    // results.
    QVERIFY(!bar->showsHint());
    // The button's hint, repeated when the pointer is given back to it, does not hide them.
    QCoreApplication::sendEvent(form.ui().projectToolBar, &tip);
    QVERIFY(!bar->showsHint());
    QCOMPARE(bar->panelText(0), QStringLiteral("Строка:   1    Позиция:   1"));
    QCOMPARE(bar->panelText(1), QStringLiteral("Количество билетов 1"));
    for (int i = 0; i < bar->panelCount(); ++i)
        QVERIFY(bar->findChild<QLabel*>(QStringLiteral("panel%1").arg(i))->isVisible());
    // Once the pointer moves, hints show again.
    QCursor::setPos(QCursor::pos() + QPoint(5, 5));
    // The same event was ignored a moment ago; between the two sends the pointer has moved by 5
    // pixels each way, and nothing else was done.
    QCoreApplication::sendEvent(form.ui().projectToolBar, &tip);
    QVERIFY(bar->showsHint());
}

QTEST_MAIN(TestMainWindowUse)
#include "tst_mainwindowuse.moc"
