#include "app/MainWindow.h"
#include "platform/PanelStatusBar.h"
#include "project/ProjectListView.h"
#include "support/FileFixtures.h"
#include "support/MainWindowFixture.h"
#include "text/Cp1251.h"

#include <QAction>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace Quorvandel;

class TestDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void untitledSaveGoesThroughTheDialog();
    void chosenNameDecidesTheFormat_data();
    void chosenNameDecidesTheFormat();
    void namedDocumentIsSavedInPlace();
    void closeLeavesAnEmptyUntitledDocument();
    void unchangedDocumentIsReplacedWithoutAQuestion();
    void yesThenCancelledDialogKeepsTheDocument();
    void failedLoadChangesNothing();
    void projectFileIsNotOpenedAsADocument();
    void cursorPositionIsShownInTheFirstPanel();
};

void TestDocuments::untitledSaveGoesThroughTheDialog() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QTest::keyClicks(form.ui().editor, QStringLiteral("Question"));
    QVERIFY(form.editorActions().saveFile->isEnabled());
    fixture.prompts.answerFile(fixture.inputDir() + QStringLiteral("UntitledFile"));
    form.editorActions().saveFile->trigger();
    const FileDialogState& shown = fixture.prompts.dialogs.constLast();
    QCOMPARE(shown.fileName, QStringLiteral("UntitledFile"));
    QCOMPARE(shown.filterIndex, 2);
    QCOMPARE(shown.initialDir, fixture.appDir() + QStringLiteral("InputFile"));
    const QString written = fixture.inputDir() + QStringLiteral("UntitledFile.vop");
    QVERIFY(FileFixtures::readBytes(written).startsWith("{\\rtf1"));
    QCOMPARE(form.workspace().document().fileName(), written);
    QVERIFY(!form.workspace().document().isModified());
    // Saving a document does not enter it into the project.
    QCOMPARE(form.ui().fileList->model()->rowCount(), 0);
}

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

void TestDocuments::namedDocumentIsSavedInPlace() {
    MainWindowFixture fixture;
    const QString file = fixture.writeQuestions(QStringLiteral("q.txt"), {"один"});
    MainWindow& form = fixture.start();
    fixture.prompts.answerFile(file);
    form.editorActions().openFile->trigger();
    QTextCursor end(form.ui().editor->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("\nдва"));
    QVERIFY(form.workspace().document().isModified());
    form.editorActions().saveFile->trigger();
    QCOMPARE(FileFixtures::readBytes(file), Cp1251::encode(QStringLiteral("один\r\nдва")).bytes);
    QVERIFY(!form.workspace().document().isModified());
    QCOMPARE(fixture.prompts.dialogs.size(), 1); // only the open dialog
}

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

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
