/*
 * Drives the main window through open, save, save as and close, and checks what ends up on disk,
 * in the document's state and in the status bar. Each test starts its own window from a
 * MainWindowFixture and queues the answers to prompts before triggering an action, because
 * trigger() runs the whole command, prompts included, before it returns. Afterwards it compares
 * file bytes, the document name and modified flag, and the prompts that were recorded. The two
 * realDialog tests start the window with Qt's dialogs instead and operate them from a timer while
 * trigger() is still waiting.
 */
#include "app/MainWindow.h"
#include "platform/PanelStatusBar.h"
#include "project/ProjectListView.h"
#include "support/FileFixtures.h"
#include "support/MainWindowFixture.h"
#include "text/DocumentIo.h"
#include "text/plain/Cp1251.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <functional>

using namespace Quorvandel;

// Qt Test runs the private slots in declaration order and calls a slot once per row where a slot
// with the same name plus _data exists. No member state is kept between tests, so one can be run
// or moved alone.
class TestDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void untitledSaveGoesThroughTheDialog();
    void chosenNameDecidesTheFormat_data();
    void chosenNameDecidesTheFormat();
    void realDialogTakesTheChosenFiltersExtension_data();
    void realDialogTakesTheChosenFiltersExtension();
    void realDialogAsksBeforeReplacingTheNameItMade();
    void namedDocumentIsSavedInPlace();
    void closeLeavesAnEmptyUntitledDocument();
    void unchangedDocumentIsReplacedWithoutAQuestion();
    void yesThenCancelledDialogKeepsTheDocument();
    void failedLoadChangesNothing();
    void projectFileIsNotOpenedAsADocument();
    void cursorPositionIsShownInTheFirstPanel();
};

// An untitled document has no path to write to, so Save must ask for one. The scripted answer has
// no extension, which leaves adding .vop to the program.
void TestDocuments::untitledSaveGoesThroughTheDialog() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QTest::keyClicks(form.ui().editor, QStringLiteral("Question"));
    QVERIFY(form.editorActions().saveFile->isEnabled());
    fixture.prompts.answerFile(fixture.inputDir() + QStringLiteral("UntitledFile"));
    form.editorActions().saveFile->trigger();
    // This refers into the recorded list, so read it before another dialog is recorded.
    const FileDialogState& shown = fixture.prompts.dialogs.constLast();
    QCOMPARE(shown.fileName, QStringLiteral("UntitledFile"));
    QCOMPARE(shown.filterIndex, 2);
    QCOMPARE(shown.initialDir, fixture.appDir() + QStringLiteral("InputFile"));
    const QString written = fixture.inputDir() + QStringLiteral("UntitledFile.vop");
    // A .vop file holds RTF, hence the RTF signature at its start.
    QVERIFY(FileFixtures::readBytes(written).startsWith("{\\rtf1"));
    // The document must take over the name with the extension added, or it would point to a path
    // that was never written.
    QCOMPARE(form.workspace().document().fileName(), written);
    QVERIFY(!form.workspace().document().isModified());
    // Saving a document does not enter it into the project.
    QCOMPARE(form.ui().fileList->model()->rowCount(), 0);
}

// The name list becomes list.vop, while list.TXT keeps its capitals and still counts as plain
// text, so the extension is recognised whatever its case.
void TestDocuments::chosenNameDecidesTheFormat_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("plainText");
    QTest::newRow(".txt") << "list.txt"
                          << "list.txt" << true;
    QTest::newRow(".TXT") << "list.TXT"
                          << "list.TXT" << true;
    QTest::newRow("no extension") << "list"
                                  << "list.vop" << false;
    QTest::newRow(".rtf") << "list.rtf"
                          << "list.rtf" << false;
}

void TestDocuments::chosenNameDecidesTheFormat() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, plainText);
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    // Two Cyrillic lines let the plain text rows check both the encoding and the line ending: the
    // editor's \n is expected as \r\n in the file.
    form.ui().editor->setPlainText(QStringLiteral("Первый вопрос\nВторой вопрос"));
    fixture.prompts.answerFile(fixture.inputDir() + typed);
    form.editorActions().saveFileAs->trigger();
    const QByteArray bytes = FileFixtures::readBytes(fixture.inputDir() + written);
    if (plainText)
        QCOMPARE(bytes, Cp1251::encode(QStringLiteral("Первый вопрос\r\nВторой вопрос")).bytes);
    else
        QVERIFY(bytes.startsWith("{\\rtf1"));
    QCOMPARE(form.workspace().document().fileName(), fixture.inputDir() + written);
    QVERIFY(!form.workspace().document().isModified());
}

namespace {

// Chooses the filter in the program's own save dialog by keyboard (as the user would), types the
// name and confirms it.
void chooseInSaveDialog(QFileDialog& dialog, const QString& filter, const QString& name) {
    // Qt's own file dialog gives its parts these object names; a native system dialog has no such
    // children to find. A failed QVERIFY returns from this helper only, and the calling test goes
    // on, marked as failed.
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    types->setFocus();
    // Home goes to the first entry, so stepping down can reach every filter whatever was
    // preselected. An absent filter ends the loop after count() steps and fails the comparison
    // below.
    QTest::keyClick(types, Qt::Key_Home);
    for (int i = 0; i < types->count() && types->currentText() != filter; ++i)
        QTest::keyClick(types, Qt::Key_Down);
    QCOMPARE(types->currentText(), filter);
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(fileName);
    // The name goes in after the filter, because choosing a filter can rewrite the extension of a
    // name already in the box.
    fileName->setFocus();
    fileName->setText(name);
    QTest::keyClick(fileName, Qt::Key_Return);
}

// Runs `step` on the modal window of type T as soon as it shows (polling, since it shows inside
// the command under test).
template <typename T>
void whenShown(QObject* owner, std::function<void(T&)> step) {
    // Owned by the window, so a dialog that never shows leaves no timer behind once the window is
    // gone.
    auto* timer = new QTimer(owner);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, step] {
        // The cast gives null while no modal window is up or one of another type is, and polling
        // goes on. A watcher for QMessageBox can therefore already run while a QFileDialog is on
        // top.
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the step runs, since the step may enter a nested event loop in which
            // the timer would fire again and repeat it. deleteLater is needed because the timer is
            // still emitting its signal.
            timer->stop();
            timer->deleteLater();
            step(*window);
        }
    });
    timer->start();
}

} // namespace

// Through the dialog the program shows: a name typed without an extension takes the extension of
// the filter chosen there, and is written in that format.
void TestDocuments::realDialogTakesTheChosenFiltersExtension_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("begins");
    // An .odt file is a zip archive, and these four bytes open a zip local file header.
    QTest::newRow("OpenDocument") << "Документ OpenDocument (.odt)"
                                  << "Билеты"
                                  << "Билеты.odt" << QByteArray("PK\x03\x04");
    // Only the first word is compared: six letters, one byte each in Cp1251, which neither UTF-8
    // nor RTF output would match.
    QTest::newRow("plain text") << "Текстовые файлы (.txt)"
                                << "Билеты"
                                << "Билеты.txt" << Cp1251::encode(QStringLiteral("Первый")).bytes;
    QTest::newRow("RTF") << "Файлы WORD (.rtf)"
                         << "Билеты"
                         << "Билеты.rtf" << QByteArray("{\\rtf1");
    QTest::newRow("question file") << "Файлы вопросов (.vop)"
                                   << "Билеты"
                                   << "Билеты.vop" << QByteArray("{\\rtf1");
    // A document is never written as a project file.
    QTest::newRow("project filter") << "Файлы проектов(.kvb)"
                                    << "Билеты"
                                    << "Билеты.vop" << QByteArray("{\\rtf1");
    // This filter names no single extension, so the name gets .vop, as under the question file
    // filter.
    QTest::newRow("all files") << "Все файлы (*.*)"
                               << "Билеты"
                               << "Билеты.vop" << QByteArray("{\\rtf1");
    // An extension typed by hand wins over the filter: the result is neither Билеты.odt nor
    // Билеты.rtf.odt, and the content is RTF.
    QTest::newRow("typed extension") << "Документ OpenDocument (.odt)"
                                     << "Билеты.rtf"
                                     << "Билеты.rtf" << QByteArray("{\\rtf1");
}

void TestDocuments::realDialogTakesTheChosenFiltersExtension() {
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, begins);
    MainWindowFixture fixture;
    MainWindow& form = fixture.startWithQtPrompts();
    form.ui().editor->setPlainText(QStringLiteral("Первый вопрос\nВторой вопрос"));
    bool shown = false;
    // The watcher has to be armed before trigger(), which does not return while the dialog is
    // open. The locals captured by reference outlive the dialog for the same reason.
    whenShown<QFileDialog>(&form, [&](QFileDialog& dialog) {
        shown = true;
        chooseInSaveDialog(dialog, filter, typed);
    });
    form.editorActions().saveFileAs->trigger();
    QVERIFY(shown);
    const QString path = fixture.inputDir() + written;
    QVERIFY2(FileFixtures::readBytes(path).startsWith(begins), qPrintable(path));
    QCOMPARE(form.workspace().document().fileName(), path);
    // Exactly one file may bear the name, which rules out a leftover without an extension or a
    // second copy in another format.
    QCOMPARE(QDir(fixture.inputDir()).entryList(QDir::Files).filter(QStringLiteral("Билеты")),
             QStringList{written});
    // Read back, the text is the one saved.
    form.editorActions().closeFile->trigger();
    // A separate document, so the comparison sees what load() took from the file and not what the
    // editor held.
    QTextDocument back;
    DocumentIo::load(path, back);
    QCOMPARE(back.toPlainText(), QStringLiteral("Первый вопрос\nВторой вопрос"));
}

// The dialog asks before it replaces a file: also the file of the name it makes from a typed one.
void TestDocuments::realDialogAsksBeforeReplacingTheNameItMade() {
    MainWindowFixture fixture;
    // This is the name that Билеты gets under the OpenDocument filter, so the clash appears only
    // once the extension has been added.
    const QString existing = fixture.inputDir() + QStringLiteral("Билеты.odt");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    MainWindow& form = fixture.startWithQtPrompts();
    form.ui().editor->setPlainText(QStringLiteral("Текст"));
    bool asked = false;
    whenShown<QFileDialog>(&form, [&](QFileDialog& dialog) {
        // Armed before the name is confirmed, because Return opens the question and stays inside
        // that call until it is answered.
        whenShown<QMessageBox>(&form, [&](QMessageBox& question) {
            asked = true;
            question.button(QMessageBox::No)->click();
            // No answers only the question, so the save dialog must be rejected as well for
            // trigger() to return. The rejection is queued to let the question close first.
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        });
        chooseInSaveDialog(dialog, QStringLiteral("Документ OpenDocument (.odt)"),
                           QStringLiteral("Билеты"));
    });
    form.editorActions().saveFileAs->trigger();
    QVERIFY(asked);
    QCOMPARE(FileFixtures::readBytes(existing), QByteArray("kept"));
    QCOMPARE(form.workspace().document().fileName(), QStringLiteral("UntitledFile"));
}

void TestDocuments::namedDocumentIsSavedInPlace() {
    MainWindowFixture fixture;
    const QString file = fixture.writeQuestions(QStringLiteral("q.txt"), {"один"});
    MainWindow& form = fixture.start();
    fixture.prompts.answerFile(file);
    form.editorActions().openFile->trigger();
    // A second cursor edits the document without moving the widget's caret. The inserted \n starts
    // a new paragraph, which is saved as \r\n, with no line break added after the last line.
    QTextCursor end(form.ui().editor->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("\nдва"));
    QVERIFY(form.workspace().document().isModified());
    form.editorActions().saveFile->trigger();
    QCOMPARE(FileFixtures::readBytes(file), Cp1251::encode(QStringLiteral("один\r\nдва")).bytes);
    QVERIFY(!form.workspace().document().isModified());
    QCOMPARE(fixture.prompts.dialogs.size(), 1); // only the open dialog
}

// The file given to start() is open and listed in the project. Closing must reset the document,
// its name and the status bar, and leave the list alone.
void TestDocuments::closeLeavesAnEmptyUntitledDocument() {
    MainWindowFixture fixture;
    const QString file = fixture.writeQuestions(QStringLiteral("q.vop"), {"a", "b"});
    MainWindow& form = fixture.start(file);
    QVERIFY(form.editorActions().saveFile->isEnabled());
    form.editorActions().closeFile->trigger();
    QVERIFY(form.ui().editor->document()->isEmpty());
    QCOMPARE(form.workspace().document().fileName(), QStringLiteral("UntitledFile"));
    QVERIFY(!form.editorActions().saveFile->isEnabled());
    QCOMPARE(form.ui().editorStatusBar->panelText(0),
             QStringLiteral("Строка:   1    Позиция:   1"));
    QCOMPARE(form.ui().editorStatusBar->panelText(1), QString());
    // The file stays in the project.
    QCOMPARE(form.ui().fileList->model()->rowCount(), 1);
    QVERIFY(fixture.prompts.shown.isEmpty());
}

// The steps build on one another: b replaces the unedited a, then b is edited and the question is
// answered first with Cancel, then with Yes.
void TestDocuments::unchangedDocumentIsReplacedWithoutAQuestion() {
    MainWindowFixture fixture;
    const QString a = fixture.writeQuestions(QStringLiteral("a.vop"), {"a"});
    const QString b = fixture.writeQuestions(QStringLiteral("b.vop"), {"b"});
    MainWindow& form = fixture.start(a);
    fixture.prompts.answerFile(b);
    form.editorActions().openFile->trigger();
    QCOMPARE(form.workspace().document().fileName(), b);
    QCOMPARE(fixture.prompts.shown.filter(QStringLiteral("confirm")), QStringList());

    // A changed one is asked about; Cancel keeps it.
    QTest::keyClicks(form.ui().editor, QStringLiteral("x"));
    fixture.prompts.confirmAnswers << Prompts::Answer::Cancel;
    fixture.prompts.answerFile(a);
    form.editorActions().openFile->trigger();
    QCOMPARE(form.workspace().document().fileName(), b);
    QVERIFY(form.workspace().document().isModified());
    // Yes saves it first.
    fixture.prompts.confirmAnswers << Prompts::Answer::Yes;
    fixture.prompts.answerFile(a);
    form.editorActions().openFile->trigger();
    QCOMPARE(form.workspace().document().fileName(), a);
    QCOMPARE(fixture.prompts.unexpected, QStringList());
    QVERIFY(FileFixtures::readBytes(b).contains("xb"));
}

// Yes on an untitled document leads on to the save dialog. Cancelling that must cancel the close
// too, or the draft would be lost.
void TestDocuments::yesThenCancelledDialogKeepsTheDocument() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QTest::keyClicks(form.ui().editor, QStringLiteral("draft"));
    fixture.prompts.confirmAnswers << Prompts::Answer::Yes;
    fixture.prompts.cancelFile();
    form.editorActions().closeFile->trigger();
    QCOMPARE(form.ui().editor->toPlainText(), QStringLiteral("draft"));
    QVERIFY(form.workspace().document().isModified());
}

// A path that does not exist must be reported before the open document is given up: name, text and
// project list are still those of a afterwards.
void TestDocuments::failedLoadChangesNothing() {
    MainWindowFixture fixture;
    const QString a = fixture.writeQuestions(QStringLiteral("a.vop"), {"a"});
    MainWindow& form = fixture.start(a);
    fixture.prompts.answerFile(fixture.inputDir() + QStringLiteral("missing.vop"));
    form.editorActions().openFile->trigger();
    QCOMPARE(fixture.prompts.shown.constLast(), QStringLiteral("error: Файл не найден."));
    QCOMPARE(form.workspace().document().fileName(), a);
    QCOMPARE(form.ui().editor->toPlainText(), QStringLiteral("a"));
    QCOMPARE(form.ui().fileList->model()->rowCount(), 1);
}

// The extension is spelled Kvb, so recognising a project file cannot depend on case. Choosing one
// here changes neither the document, the project list nor the remembered project.
void TestDocuments::projectFileIsNotOpenedAsADocument() {
    MainWindowFixture fixture;
    const QString q = fixture.writeQuestions(QStringLiteral("q.vop"), {"a"});
    const QString project = fixture.writeProject(QStringLiteral("p.Kvb"), {q});
    MainWindow& form = fixture.start();
    fixture.prompts.answerFile(project);
    form.editorActions().openFile->trigger();
    QCOMPARE(form.workspace().document().fileName(), QStringLiteral("UntitledFile"));
    QCOMPARE(form.ui().fileList->model()->rowCount(), 0);
    QCOMPARE(form.workspace().settings().lastProject(), QStringLiteral("UntitledProject"));
}

void TestDocuments::cursorPositionIsShownInTheFirstPanel() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QTextEdit* editor = form.ui().editor;
    editor->setPlainText(QStringLiteral("первая\nвторая строка"));
    // Block 1 is the second line, and two steps right put the caret before its third character.
    // Both numbers are shown counting from one, hence 2 and 3.
    QTextCursor cursor(editor->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    editor->setTextCursor(cursor);
    QCOMPARE(form.ui().editorStatusBar->panelText(0),
             QStringLiteral("Строка:   2    Позиция:   3"));
    // With a selection the position counts to its end, the line from its start.
    cursor.setPosition(3);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    QCOMPARE(form.ui().editorStatusBar->panelText(0),
             QStringLiteral("Строка:   1    Позиция:   4"));
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
