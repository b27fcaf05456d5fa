#include "app/MainWindow.h"
#include "editor/FindReplaceDialog.h"
#include "support/MainWindowFixture.h"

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
#include <QTimer>

#include <functional>

Q_DECLARE_METATYPE(Quorvandel::SearchAction)
Q_DECLARE_METATYPE(Quorvandel::SearchLanguage)

using namespace Quorvandel;

namespace {

template <typename T>
T* child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// Works the find dialog the command is about to show, once it shows; `shown` tells whether it
// did.
struct DialogScript {
    bool shown = false;

    void expect(QWidget& owner, const std::function<void(FindReplaceDialog&)>& step) {
        QTimer::singleShot(0, &owner, [this, &owner, step] {
            auto* dialog = owner.findChild<FindReplaceDialog*>();
            if (!dialog || !dialog->isVisible())
                return;
            shown = true;
            step(*dialog);
        });
    }
};

// Types the find text, sets the direction and where to start, and presses a button.
void answer(FindReplaceDialog& dialog, const QString& findText, const char* button) {
    child<QLineEdit>(dialog, "findText")->setText(findText);
    child<QPushButton>(dialog, button)->click();
}

} // namespace

class TestFindReplaceDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsItsCaptionsAndTheSettings_data();
    void showsItsCaptionsAndTheSettings();
    void buttonsCloseItWithTheirAction_data();
    void buttonsCloseItWithTheirAction();
    void enterAndEscPressNoButton();
    void findStepsThroughTheEditorAndKeepsItsSettings();
    void commandsWaitForText();
};

void TestFindReplaceDialog::showsItsCaptionsAndTheSettings_data() {
    QTest::addColumn<SearchLanguage>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("Russian")
        << SearchLanguage::Russian << "Найти и заменить"
        << QStringList{"Что",    "Чем",       "Слово целиком", "С учетом регистра", "Направление",
                       "Вперед", "Назад",     "Начать поиск",  "От курсора",        "От начала",
                       "Найти",  "Найти все", "Заменить",      "Заменить все",      "Отмена"};
    QTest::newRow("English")
        << SearchLanguage::English << "Find and Replace"
        << QStringList{"Find what",   "Replace with",   "Whole word", "Match case",
                       "Direction",   "Forward",        "Backward",   "Start searching",
                       "From cursor", "From beginning", "Find",       "Find All",
                       "Replace",     "Replace All",    "Cancel"};
}

void TestFindReplaceDialog::showsItsCaptionsAndTheSettings() {
    SearchSettings settings;
    QFETCH(SearchLanguage, language);
    settings.language = language;
    settings.findText = QStringLiteral("вопрос");
    settings.replaceText = QStringLiteral("задание");
    settings.wholeWord = true;
    settings.forward = false;
    settings.fromStart = false;
    FindReplaceDialog dialog(settings);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTEST(dialog.windowTitle(), "title");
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
         {"findButton", "findAllButton", "replaceButton", "replaceAllButton", "cancelButton"}) {
        const QPushButton* button = child<QPushButton>(dialog, name);
        texts << button->text();
        QVERIFY(!button->isDefault() && !button->autoDefault());
    }
    QTEST(texts, "texts");

    QCOMPARE(child<QLineEdit>(dialog, "findText")->text(), QStringLiteral("вопрос"));
    QCOMPARE(child<QLineEdit>(dialog, "replaceText")->text(), QStringLiteral("задание"));
    QVERIFY(child<QCheckBox>(dialog, "wholeWord")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "matchCase")->isChecked());
    QVERIFY(child<QRadioButton>(dialog, "backward")->isChecked());
    QVERIFY(child<QRadioButton>(dialog, "fromCaret")->isChecked());
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(dialog, "findText"));
    // Every text fits: nothing is cut.
    for (QWidget* w : dialog.findChildren<QWidget*>())
        QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));
}

void TestFindReplaceDialog::buttonsCloseItWithTheirAction_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<SearchAction>("action");

    QTest::newRow("Найти") << "findButton" << true << SearchAction::Find;
    QTest::newRow("Найти все") << "findAllButton" << true << SearchAction::FindAll;
    QTest::newRow("Заменить") << "replaceButton" << true << SearchAction::Replace;
    QTest::newRow("Заменить все") << "replaceAllButton" << true << SearchAction::ReplaceAll;
    QTest::newRow("Отмена") << "cancelButton" << false << SearchAction::Find;
}

void TestFindReplaceDialog::buttonsCloseItWithTheirAction() {
    QFETCH(QString, button);
    QFETCH(bool, accepted);
    QWidget owner;
    SearchSettings settings;
    settings.findText = QStringLiteral("старый");
    // The user moves the dialog and sets every switch, then presses the button.
    QTimer::singleShot(0, &owner, [&owner] {
        auto* dialog = owner.findChild<FindReplaceDialog*>();
        if (!dialog)
            return;
        dialog->move(dialog->pos() + QPoint(10, 20));
        child<QLineEdit>(*dialog, "replaceText")->setText(QStringLiteral("кит"));
        child<QCheckBox>(*dialog, "wholeWord")->click();
        child<QCheckBox>(*dialog, "matchCase")->click();
        child<QRadioButton>(*dialog, "backward")->click();
        child<QRadioButton>(*dialog, "fromCaret")->click();
    });
    DialogScript script;
    script.expect(owner, [&button](FindReplaceDialog& dialog) {
        answer(dialog, QStringLiteral("кот"), qPrintable(button));
    });
    const std::optional<SearchAction> action = FindReplaceDialog::ask(&owner, settings);
    QVERIFY(script.shown);
    QCOMPARE(action.has_value(), accepted);
    if (!accepted) {
        QCOMPARE(settings.findText, QStringLiteral("старый"));
        QVERIFY(settings.forward && settings.fromStart && !settings.windowPlace);
        return;
    }
    QTEST(*action, "action");
    QCOMPARE(settings.findText, QStringLiteral("кот"));
    QCOMPARE(settings.replaceText, QStringLiteral("кит"));
    QVERIFY(settings.wholeWord && settings.matchCase);
    QVERIFY(!settings.forward && !settings.fromStart);
    QVERIFY(settings.windowPlace);

    // The next use opens where the user left it.
    QPoint openedAt;
    QTimer::singleShot(0, &owner, [&owner, &openedAt] {
        if (auto* dialog = owner.findChild<FindReplaceDialog*>()) {
            openedAt = dialog->pos();
            dialog->reject();
        }
    });
    FindReplaceDialog::ask(&owner, settings);
    QCOMPARE(openedAt, *settings.windowPlace);
}

void TestFindReplaceDialog::enterAndEscPressNoButton() {
    FindReplaceDialog dialog(SearchSettings{});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* edit = child<QLineEdit>(dialog, "findText");
    QTest::keyClicks(edit, QStringLiteral("cat"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.chosenAction());
}

void TestFindReplaceDialog::findStepsThroughTheEditorAndKeepsItsSettings() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QTextEdit* editor = form.ui().editor;
    form.workspace().document().textDocument()->setPlainText(QStringLiteral("Кот и кот.\nЕщё кот"));
    editor->setTextCursor(QTextCursor(editor->document()));
    QAction* find = form.editorActions().find;
    QAction* findNext = form.editorActions().findNext;

    // First use: forward from the beginning.
    DialogScript script;
    script.expect(form, [](FindReplaceDialog& dialog) {
        QVERIFY(child<QRadioButton>(dialog, "fromStart")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "forward")->isChecked());
        answer(dialog, QStringLiteral("кот"), "findButton");
    });
    find->trigger();
    QVERIFY(script.shown);
    QCOMPARE(editor->textCursor().selectionStart(), 0);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("Кот"));

    // The next use shows the find text and goes on from the caret.
    DialogScript again;
    again.expect(form, [](FindReplaceDialog& dialog) {
        QCOMPARE(child<QLineEdit>(dialog, "findText")->text(), QStringLiteral("кот"));
        QVERIFY(child<QRadioButton>(dialog, "fromCaret")->isChecked());
        child<QPushButton>(dialog, "findButton")->click();
    });
    find->trigger();
    QVERIFY(again.shown);
    QCOMPARE(editor->textCursor().selectionStart(), 6);

    // F3 repeats it without the dialog, across the line break, up to the last one.
    DialogScript none;
    none.expect(form, [](FindReplaceDialog& dialog) { dialog.reject(); });
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(editor, Qt::Key_F3);
    QCOMPARE(editor->textCursor().selectionStart(), 15);
    QVERIFY(fixture.prompts.shown.isEmpty());
    findNext->trigger();
    QCOMPARE(editor->textCursor().selectionStart(), 15);
    QCOMPARE(fixture.prompts.shown, QStringList{"message: Текст \"кот\" не найден."});
    QCoreApplication::processEvents();
    QVERIFY(!none.shown);

    // Replacing all from the beginning leaves the caret after the last one.
    DialogScript replaceAll;
    replaceAll.expect(form, [](FindReplaceDialog& dialog) {
        child<QRadioButton>(dialog, "fromStart")->click();
        child<QLineEdit>(dialog, "replaceText")->setText(QStringLiteral("пёс"));
        child<QPushButton>(dialog, "replaceAllButton")->click();
    });
    find->trigger();
    QVERIFY(replaceAll.shown);
    QCOMPARE(editor->toPlainText(), QStringLiteral("пёс и пёс.\nЕщё пёс"));
    QCOMPARE(editor->textCursor().position(), 18);
    editor->undo();
    QCOMPARE(editor->toPlainText(), QStringLiteral("Кот и кот.\nЕщё кот"));

    // Cancel changes nothing, the settings neither.
    DialogScript cancel;
    cancel.expect(form, [](FindReplaceDialog& dialog) {
        answer(dialog, QStringLiteral("другое"), "cancelButton");
    });
    find->trigger();
    QVERIFY(cancel.shown);
    QCOMPARE(form.workspace().search().settings().findText, QStringLiteral("кот"));
}

void TestFindReplaceDialog::commandsWaitForText() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QAction* find = form.editorActions().find;
    QAction* findNext = form.editorActions().findNext;
    QVERIFY(!find->isEnabled() && !findNext->isEnabled());
    QCOMPARE(find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QCOMPARE(findNext->shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(findNext->text(), QStringLiteral("Найти далее"));
    QTest::keyClicks(form.ui().editor, QStringLiteral("cat"));
    QVERIFY(find->isEnabled() && findNext->isEnabled());

    // With nothing searched for yet, F3 asks what to find.
    DialogScript script;
    script.expect(form, [](FindReplaceDialog& dialog) {
        answer(dialog, QStringLiteral("cat"), "findButton");
    });
    findNext->trigger();
    QVERIFY(script.shown);
    QCOMPARE(form.ui().editor->textCursor().selectedText(), QStringLiteral("cat"));
}

QTEST_MAIN(TestFindReplaceDialog)
#include "tst_findreplacedialog.moc"
