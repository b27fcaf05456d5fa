/*
 * Presses the find and replace dialog's buttons and keys, then checks the editor's text and
 * selection, the messages shown and the stored settings. Five tests run on a small harness around
 * a bare QTextEdit; the last two start the whole main window, because they check its find actions
 * as well. In both set-ups the prompts are scripted and log what they are asked to show in a list,
 * which tests compare and clear between steps. Settings flow both ways: they fill the dialog when
 * it opens, and a press writes the typed texts back to them.
 */
#include "app/MainWindow.h"
#include "editor/EditorSearch.h"
#include "editor/FindReplaceDialog.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

// The macro has to stand in the global namespace, so the types carry their full names.
// SearchLanguage is then used as a column type in the caption table.
Q_DECLARE_METATYPE(Quorvandel::SearchAction)
Q_DECLARE_METATYPE(Quorvandel::SearchLanguage)

using namespace Quorvandel;

namespace {

// Looks through all descendants for one that has both the object name and the type T, and gives
// null when there is none. Callers use the result unchecked, so the names passed in must match the
// dialog's object names exactly.
template <typename T>
T* child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// The dialog over an editor of its own, answering from a script.
struct Search {
    // The order of the members matters: the command takes references to the editor's document and
    // to the prompts, and the search takes the editor and the command. Members are built from top
    // to bottom and destroyed in reverse, so nothing outlives what it refers to.
    QTextEdit editor;
    ScriptedPrompts prompts;
    FindReplaceCommand command{*editor.document(), prompts};
    EditorSearch search{editor, command, &editor};

    explicit Search(const QString& text) {
        // Fills the document the editor already has, so the reference the command took to it stays
        // good. It also empties the undo history, so a later undo can only take back what a test
        // did.
        editor.setPlainText(text);
        editor.show();
    }
    // Settings that the dialog should show on opening must be set before this call.
    FindReplaceDialog& dialog() {
        search.showDialog();
        return *search.dialog();
    }
    QString selected() const { return editor.textCursor().selectedText(); }
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only fills the
// table for the slot it is named after, which then runs once per row. Every test builds its own
// harness or window, so no search state passes from one to the next.
class TestFindReplaceDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsItsCaptionsAndTheSettings_data();
    void showsItsCaptionsAndTheSettings();
    void buttonsActAndItStaysOpen_data();
    void buttonsActAndItStaysOpen();
    void enterFindsAndEscCloses();
    void replaceShowsBeforeItReplaces();
    void replaceAllSaysHowMany();
    void findStepsThroughTheEditorAndKeepsItsSettings();
    void commandsWaitForText();
};

// The captions stand in the order in which the test collects them: two labels, two check boxes,
// then each group's title followed by its choices, and last the five buttons, 15 in all. A new
// widget of these kinds needs its caption at the matching place in both rows.
void TestFindReplaceDialog::showsItsCaptionsAndTheSettings_data() {
    QTest::addColumn<SearchLanguage>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("Russian")
        << SearchLanguage::Russian << "Найти и заменить"
        << QStringList{"Что",    "Чем",       "Слово целиком", "С учетом регистра", "Направление",
                       "Вперед", "Назад",     "Начать поиск",  "От курсора",        "От начала",
                       "Найти",  "Найти все", "Заменить",      "Заменить все",      "Закрыть"};
    QTest::newRow("English")
        << SearchLanguage::English << "Find and Replace"
        << QStringList{"Find what",   "Replace with",   "Whole word", "Match case",
                       "Direction",   "Forward",        "Backward",   "Start searching",
                       "From cursor", "From beginning", "Find",       "Find All",
                       "Replace",     "Replace All",    "Close"};
}

void TestFindReplaceDialog::showsItsCaptionsAndTheSettings() {
    Search s(QStringLiteral("текст"));
    // Filled before the dialog is shown, so the checks prove that it reads the settings on
    // opening. Forward and from the beginning are the first-use choices, so both are set to false
    // here; leaving them alone would prove nothing.
    SearchSettings& settings = s.command.settings();
    QFETCH(SearchLanguage, language);
    settings.language = language;
    settings.findText = QStringLiteral("вопрос");
    settings.replaceText = QStringLiteral("задание");
    settings.wholeWord = true;
    settings.forward = false;
    settings.fromStart = false;
    FindReplaceDialog& dialog = s.dialog();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A modal dialog would block typing in the editor between two presses.
    QVERIFY(!dialog.isModal());

    QTEST(dialog.windowTitle(), "title");
    // Found by type and not by name, so a label added to the dialog lands in the list too and the
    // comparison fails until the table has it.
    const auto labels = dialog.findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    for (const char* name : {"wholeWord", "matchCase"})
        texts << child<QCheckBox>(dialog, name)->text();
    const auto boxes = dialog.findChildren<QGroupBox*>();
    for (const QGroupBox* box : boxes) {
        texts << box->title();
        const auto choices = box->findChildren<QRadioButton*>();
        for (const QRadioButton* choice : choices)
            texts << choice->text();
    }
    for (const char* name :
         {"findButton", "findAllButton", "replaceButton", "replaceAllButton", "closeButton"}) {
        const QPushButton* button = child<QPushButton>(dialog, name);
        texts << button->text();
        // "Найти" alone is the default button.
        QCOMPARE(button->isDefault(), QByteArray(name) == "findButton");
    }
    QTEST(texts, "texts");

    QCOMPARE(child<QLineEdit>(dialog, "findText")->text(), QStringLiteral("вопрос"));
    QCOMPARE(child<QLineEdit>(dialog, "replaceText")->text(), QStringLiteral("задание"));
    QVERIFY(child<QCheckBox>(dialog, "wholeWord")->isChecked());
    // Left alone above, so it shows its default: case is ignored until the box is ticked.
    QVERIFY(!child<QCheckBox>(dialog, "matchCase")->isChecked());
    QVERIFY(child<QRadioButton>(dialog, "backward")->isChecked());
    QVERIFY(child<QRadioButton>(dialog, "fromCaret")->isChecked());
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(dialog, "findText"));
    // Every text fits: nothing is cut.
    for (QWidget* w : dialog.findChildren<QWidget*>())
        QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));
}

// Each button carries out its action on the editor at once, with what the dialog shows, and the
// dialog stays open; the teacher may type in the editor between two presses.
void TestFindReplaceDialog::buttonsActAndItStaysOpen_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("fromCaret"); // a search found something: it goes on from the caret

    QTest::newRow("Найти") << "findButton"
                           << "кот и кот"
                           << "кот" << QStringList{} << true;
    // Counting moves nothing: no occurrence is selected and the starting point stays at the
    // beginning, unlike in the other three rows.
    QTest::newRow("Найти все") << "findAllButton"
                               << "кот и кот"
                               << "" << QStringList{"message: Текст \"кот\" найден 2 раза."}
                               << false;
    // The same outcome as a plain find: with no occurrence selected yet, the first press only
    // selects one, and "кит" does not appear in the text.
    QTest::newRow("Заменить") << "replaceButton"
                              << "кот и кот"
                              << "кот" << QStringList{} << true;
    QTest::newRow("Заменить все") << "replaceAllButton"
                                  << "кит и кит"
                                  << "" << QStringList{"message: Заменено: 2"} << true;
}

void TestFindReplaceDialog::buttonsActAndItStaysOpen() {
    QFETCH(QString, button);
    Search s(QStringLiteral("кот и кот"));
    FindReplaceDialog& dialog = s.dialog();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    child<QLineEdit>(dialog, "findText")->setText(QStringLiteral("кот"));
    child<QLineEdit>(dialog, "replaceText")->setText(QStringLiteral("кит"));
    child<QPushButton>(dialog, qPrintable(button))->click();
    QVERIFY(dialog.isVisible());
    QTEST(s.editor.toPlainText(), "text");
    QTEST(s.selected(), "selected");
    QTEST(s.prompts.shown, "shown");
    // Both texts are stored by the press itself, while the dialog is still open, so F3 can use
    // them without waiting for it to close.
    QCOMPARE(s.command.settings().findText, QStringLiteral("кот"));
    QCOMPARE(s.command.settings().replaceText, QStringLiteral("кит"));
    QTEST(child<QRadioButton>(dialog, "fromCaret")->isChecked(), "fromCaret");

    // The teacher types in the editor; the next press works on the text as it is now.
    s.editor.moveCursor(QTextCursor::Start);
    // The move to the start has dropped the selection, so this inserts before the text instead of
    // typing over the word just found.
    s.editor.insertPlainText(QStringLiteral("кот, "));
    // Inserting left the caret at 5, after "кот, ". A search from there would pass over the new
    // word: in the first row the text is now "кот, кот и кот" and it would select the one at 5,
    // not the one at 0.
    s.editor.moveCursor(QTextCursor::Start);
    s.prompts.shown.clear();
    child<QPushButton>(dialog, "findButton")->click();
    QCOMPARE(s.editor.textCursor().selectionStart(), 0);
    QCOMPARE(s.selected(), QStringLiteral("кот"));
}

void TestFindReplaceDialog::enterFindsAndEscCloses() {
    Search s(QStringLiteral("Кот и кот.\nЕщё кот"));
    FindReplaceDialog& dialog = s.dialog();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* edit = child<QLineEdit>(dialog, "findText");
    edit->setText(QStringLiteral("кот"));
    // Return presses the default button, which is the find button. It finds "Кот" at 0 although
    // "кот" was typed, since case is ignored.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(s.editor.textCursor().selectionStart(), 0);
    // The keypad's Enter is a separate key code and has to work as well. The search now goes on
    // from the caret, to the second word at 6.
    QTest::keyClick(edit, Qt::Key_Enter);
    QCOMPARE(s.editor.textCursor().selectionStart(), 6);
    // F3 repeats it inside the dialog as in the editor.
    QTest::keyClick(edit, Qt::Key_F3);
    QCOMPARE(s.editor.textCursor().selectionStart(), 15);
    QVERIFY(dialog.isVisible());
    // Moved off the spot where it first opened, so that reopening at the default place could not
    // pass for remembering the last one.
    dialog.move(dialog.pos() + QPoint(10, 20));
    const QPoint place = dialog.pos();
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(s.command.settings().findText, QStringLiteral("кот"));
    QCOMPARE(s.command.settings().windowPlace, place);
    // It opens again where it stood, showing what it showed.
    s.search.showDialog();
    // Closing only hides the dialog. The same object comes back, which is why the references taken
    // before Escape can still be used.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.pos(), place);
    QCOMPARE(edit->text(), QStringLiteral("кот"));
    QVERIFY(s.prompts.shown.isEmpty());
}

// "Заменить" replaces only an occurrence the editor shows: with none shown it shows the first, and
// each press after that replaces the one shown and shows the next.
void TestFindReplaceDialog::replaceShowsBeforeItReplaces() {
    Search s(QStringLiteral("кот и кот"));
    FindReplaceDialog& dialog = s.dialog();
    child<QLineEdit>(dialog, "findText")->setText(QStringLiteral("кот"));
    child<QLineEdit>(dialog, "replaceText")->setText(QStringLiteral("пёс"));
    QPushButton* replace = child<QPushButton>(dialog, "replaceButton");
    replace->click();
    QCOMPARE(s.editor.toPlainText(), QStringLiteral("кот и кот"));
    QCOMPARE(s.editor.textCursor().selectionStart(), 0);
    replace->click();
    QCOMPARE(s.editor.toPlainText(), QStringLiteral("пёс и кот"));
    // One press did two things: it replaced the word at 0, then selected the next at 6. The new
    // word is as long as the old one, so the offsets do not shift.
    QCOMPARE(s.editor.textCursor().selectionStart(), 6);
    QCOMPARE(s.selected(), QStringLiteral("кот"));
    replace->click();
    QCOMPARE(s.editor.toPlainText(), QStringLiteral("пёс и пёс"));
    // The press replaced the last occurrence and then looked for another. Finding none, it leaves
    // no selection and says so, though the replacement itself was made.
    QVERIFY(!s.editor.textCursor().hasSelection());
    QCOMPARE(s.prompts.shown, QStringList{"message: Текст \"кот\" не найден."});
    // One more press finds none and replaces nothing.
    s.prompts.shown.clear();
    replace->click();
    QCOMPARE(s.editor.toPlainText(), QStringLiteral("пёс и пёс"));
    QCOMPARE(s.prompts.shown, QStringList{"message: Текст \"кот\" не найден."});
}

void TestFindReplaceDialog::replaceAllSaysHowMany() {
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("%1. Вопрос про кота").arg(i + 1);
    Search s(lines.join(u'\n'));
    FindReplaceDialog& dialog = s.dialog();
    child<QRadioButton>(dialog, "fromStart")->click();
    child<QLineEdit>(dialog, "findText")->setText(QStringLiteral("кота"));
    child<QLineEdit>(dialog, "replaceText")->setText(QStringLiteral("пса"));
    child<QPushButton>(dialog, "replaceAllButton")->click();
    QCOMPARE(s.prompts.shown, QStringList{"message: Заменено: 12"});
    QVERIFY(!s.editor.toPlainText().contains(QStringLiteral("кота")));
    // None left: now it is not found.
    s.prompts.shown.clear();
    // The first run found something and so switched the start to the caret. Without this click the
    // second run would cover only the text after the last replacement and prove little.
    child<QRadioButton>(dialog, "fromStart")->click();
    child<QPushButton>(dialog, "replaceAllButton")->click();
    QCOMPARE(s.prompts.shown, QStringList{"message: Текст \"кота\" не найден."});
    // Every replacement is one step back.
    s.editor.undo();
    // A single undo brings all 12 lines back, which also shows that the second run, having found
    // nothing, added no undo step of its own.
    QCOMPARE(s.editor.toPlainText(), lines.join(u'\n'));
}

void TestFindReplaceDialog::findStepsThroughTheEditorAndKeepsItsSettings() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QTextEdit* editor = form.ui().editor;
    form.workspace().document().textDocument()->setPlainText(QStringLiteral("Кот и кот.\nЕщё кот"));
    // A fresh cursor on the document stands at 0 with nothing selected.
    editor->setTextCursor(QTextCursor(editor->document()));
    QAction* find = form.editorActions().find;
    QAction* findNext = form.editorActions().findNext;

    // First use: forward from the beginning.
    find->trigger();
    auto* dialog = form.findChild<FindReplaceDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(child<QRadioButton>(*dialog, "fromStart")->isChecked());
    QVERIFY(child<QRadioButton>(*dialog, "forward")->isChecked());
    child<QLineEdit>(*dialog, "findText")->setText(QStringLiteral("кот"));
    child<QPushButton>(*dialog, "findButton")->click();
    QCOMPARE(editor->textCursor().selectionStart(), 0);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("Кот"));
    dialog->close();

    // The next use shows the find text and goes on from the caret.
    find->trigger();
    // The same pointer: the window keeps one dialog and shows it again.
    QCOMPARE(form.findChild<FindReplaceDialog*>(), dialog);
    QCOMPARE(child<QLineEdit>(*dialog, "findText")->text(), QStringLiteral("кот"));
    QVERIFY(child<QRadioButton>(*dialog, "fromCaret")->isChecked());
    child<QPushButton>(*dialog, "findButton")->click();
    QCOMPARE(editor->textCursor().selectionStart(), 6);
    dialog->close();

    // F3 repeats it without the dialog, across the line break, up to the last one.
    form.activateWindow();
    // F3 is here the shortcut of a window action, which Qt delivers only while that window is
    // active, so the test waits for the focus to return from the closed dialog.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(editor, Qt::Key_F3);
    QCOMPARE(editor->textCursor().selectionStart(), 15);
    QVERIFY(fixture.prompts.shown.isEmpty());
    findNext->trigger();
    // The search does not wrap round to the first word. The last occurrence, at 15, stays selected
    // and only the message is new.
    QCOMPARE(editor->textCursor().selectionStart(), 15);
    QCOMPARE(fixture.prompts.shown, QStringList{"message: Текст \"кот\" не найден."});
    QVERIFY(!dialog->isVisible());

    // Replacing all from the beginning leaves the caret after the last one.
    find->trigger();
    child<QRadioButton>(*dialog, "fromStart")->click();
    child<QLineEdit>(*dialog, "replaceText")->setText(QStringLiteral("пёс"));
    child<QPushButton>(*dialog, "replaceAllButton")->click();
    QCOMPARE(editor->toPlainText(), QStringLiteral("пёс и пёс.\nЕщё пёс"));
    // The text is 18 characters long, counting the line break as one, and the last word takes 15
    // to 17, so the caret stands just behind it at the end.
    QCOMPARE(editor->textCursor().position(), 18);
    editor->undo();
    QCOMPARE(editor->toPlainText(), QStringLiteral("Кот и кот.\nЕщё кот"));
}

void TestFindReplaceDialog::commandsWaitForText() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QAction* find = form.editorActions().find;
    QAction* findNext = form.editorActions().findNext;
    // The editor is still empty here; both actions become available with the first text typed.
    QVERIFY(!find->isEnabled() && !findNext->isEnabled());
    QCOMPARE(find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QCOMPARE(findNext->shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(findNext->text(), QStringLiteral("Найти далее"));
    QTest::keyClicks(form.ui().editor, QStringLiteral("cat"));
    QVERIFY(find->isEnabled() && findNext->isEnabled());

    // With nothing searched for yet, F3 asks what to find.
    findNext->trigger();
    auto* dialog = form.findChild<FindReplaceDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    child<QLineEdit>(*dialog, "findText")->setText(QStringLiteral("cat"));
    QTest::keyClick(child<QLineEdit>(*dialog, "findText"), Qt::Key_Return);
    // The caret stood at 3, after the typed word, so a forward search from it would find nothing.
    // The word is selected because a first search starts at the beginning.
    QCOMPARE(form.ui().editor->textCursor().selectedText(), QStringLiteral("cat"));
}

QTEST_MAIN(TestFindReplaceDialog)
#include "tst_findreplacedialog.moc"
