/*
 * Runs the application's main window end to end and checks what a user would see: actions, menus,
 * captions, prompts, panel widths and the settings file. Each test builds its own
 * MainWindowFixture, which starts and closes the window, supplies folders and sample files, and
 * records prompts as text such as "error: ..." in prompts.shown. Answers have to be queued in the
 * fixture before the step that raises the question. Settings are checked as raw bytes after close,
 * or written before start to set up a run. Most checks compare exact Russian texts, so changing a
 * caption, hint or message means changing the expected value here.
 */
#include "app/MainWindow.h"
#include "platform/HelpViewer.h"
#include "platform/PanelStatusBar.h"
#include "platform/UserError.h"
#include "project/ProjectListView.h"
#include "support/FileFixtures.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QtEndian>

using namespace Quorvandel;

namespace {

// Searches the form's action list in order and returns the first action with that object name, or
// null when there is none, so the caller has to check the result before using it.
QAction* actionNamed(MainWindow& form, const QString& name) {
    for (QAction* a : form.allActions()) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

// The texts of a menu's entries, "-" for a separator and "Title>" for a submenu.
QStringList entriesOf(const QMenu* menu) {
    // The menu is dereferenced at once and must not be null. Separators are entries too, so
    // positions in the result match positions in menu->actions().
    QStringList entries;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            entries << QStringLiteral("-");
        else if (a->menu())
            entries << a->text() + QLatin1Char('>');
        else
            entries << a->text();
    }
    return entries;
}

// Reads four bytes as a little-endian number on any host. There is no bounds check: offset + 4
// must not exceed the size, so in a 98-byte file the last usable offset is 94.
qint32 int32At(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

} // namespace

// Qt Test runs the private slots in declaration order and pairs a slot with the one of the same
// name plus "_data", which fills its table; the test slot then runs once per row. A slot renamed
// without its partner loses its rows.
class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void actionsHaveTheirTextsKeysAndStartingStates_data();
    void actionsHaveTheirTextsKeysAndStartingStates();
    void commandsOfLaterPartsWaitDisabled();
    void menusListTheirEntriesInOrder();
    void firstStartThenCloseWritesDefaultSettings();
    void closeAsksForDocumentThenProjectAndCancelKeepsWindow_data();
    void closeAsksForDocumentThenProjectAndCancelKeepsWindow();
    void failedSettingsWriteIsReportedAndWindowCloses();
    void handOffDispatchesByExtension_data();
    void handOffDispatchesByExtension();
    void commandLineFileJoinsTheReloadedProject();
    void handOffWaitsUntilNoPromptIsOpen();
    void switchesAreReadAtStartAndTakeEffectAsDocumented();
    void damagedSettingsFileIsReportedAndStartGoesOn();
    void statusPanelsFollowThePanelWidths();
    void expandingTheEditorTwiceRestoresTheLayout();
    void hintReplacesAndRestoresTheEditorPanels();
    void errorsOfACommandShowInTheErrorBox();
    void helpShowsItsContentsPage();
    void shortcutsReachOnlyEnabledCommands();
    void exitCommandMakesTheCloseRequest();
};

void TestMainWindow::actionsHaveTheirTextsKeysAndStartingStates_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("enabled");
    // The object name doubles as the row's tag, so it is plain Latin-1, while the other texts hold
    // Cyrillic and are read as UTF-8. They are compared character for character: the "&" of a
    // mnemonic and the space at the end of closeFile's hint both count.
    const auto row = [](const char* name, const char* category, const char* caption,
                        const char* hint, QKeySequence key, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(category)
                            << QString::fromUtf8(caption) << QString::fromUtf8(hint) << key
                            << enabled;
    };
    // An empty key sequence equals the shortcut of an action that has none, so these rows also
    // check that no key was assigned.
    const QKeySequence none;
    row("cut", "Правка", "Вырезать", "Вырезать", QKeySequence(Qt::CTRL | Qt::Key_X), true);
    row("deleteSelection", "Правка", "Удалить", "Удалить", QKeySequence(Qt::Key_Delete), true);
    row("openProject", "Проект", "Открыть проект", "Открыть проект",
        QKeySequence(Qt::CTRL | Qt::Key_P), true);
    row("saveProject", "Проект", "Сохранить проект", "Сохранить проект",
        QKeySequence(Qt::CTRL | Qt::Key_L), false);
    row("saveProjectAs", "Проект", "Сохранить проект как..", "Сохранить проект как...", none, true);
    row("closeProject", "Проект", "Закрыть проект", "Закрыть проект", none, false);
    row("projectOptions", "Проект", "Параметры Проекта", "Параметры проекта",
        QKeySequence(Qt::Key_F2), false);
    row("run", "Проект", "Зорвик билетов", "Зорвик билетов", QKeySequence(Qt::Key_F9), false);
    row("openFile", "Файл", "&Открыть файл", "Открыть файл", QKeySequence(Qt::CTRL | Qt::Key_O),
        true);
    row("saveFile", "Файл", "Сохранить файл", "Сохранить файл", QKeySequence(Qt::CTRL | Qt::Key_S),
        false);
    row("closeFile", "Файл", "Закрыть файл", "Закрыть файл ", none, true);
    row("preview", "Файл", "Предпросмотр", "Предпросмотр", none, false);
    row("exit", "Файл", "Выход", "Выход", QKeySequence(Qt::CTRL | Qt::Key_Q), true);
    row("addFile", "Список", "Добавить файл к проекту", "Добавить файл к проекту", none, true);
    row("removeFile", "Список", "Удалить файл из проекта", "Удалить файл из проекта", none, false);
    row("renameFile", "Список", "Переименовать файл", "Переименовать файл", none, false);
    row("moveFileDown", "Список", "Переместить файл вниз", "Переместить файл вниз", none, true);
    row("alignCenter", "Формат", "Центр", "По центру", none, true);
    row("subscript", "Шрифт", "Нижний индекс", "Нижний индекс", none, true);
    row("newPage", "Вставка", "Новая страница", "Новая страница", none, true);
    row("find", "Сервис", "Найти", "Найти", QKeySequence(Qt::CTRL | Qt::Key_F), false);
    row("findNext", "Сервис", "Найти далее", "Найти далее", QKeySequence(Qt::Key_F3), false);
    row("xpMenus", "Сервис", "Стиль ХР", "", none, true);
    row("expandEditor", "Сервис", "ResizeRed", "Развернуть редактор", none, true);
    row("helpContents", "Помощь", "&Справка", "Справка", QKeySequence(Qt::Key_F1), true);
}

void TestMainWindow::actionsHaveTheirTextsKeysAndStartingStates() {
    QFETCH(QString, name);
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QAction* action = actionNamed(form, name);
    // QVERIFY leaves the function on failure, so a name that matches no action fails its row here
    // instead of dereferencing null below.
    QVERIFY(action);
    QFETCH(QString, category);
    QCOMPARE(action->property("category").toString(), category);
    // QTEST compares with the named column of the current row, so these four columns need no
    // QFETCH of their own.
    QTEST(action->text(), "caption");
    QTEST(action->statusTip(), "hint");
    QTEST(action->shortcut(), "key");
    QTEST(action->isEnabled(), "enabled");
    const bool switchAction = name == QLatin1String("xpMenus");
    // Works in both directions: xpMenus must have no icon, and every other action in the table
    // must have one.
    QCOMPARE(action->icon().isNull(), switchAction);
}

void TestMainWindow::commandsOfLaterPartsWaitDisabled() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QStringList names;
    // Joins the waiting lists of both action groups. An action in either list has to be disabled,
    // and its name is collected for the comparison below.
    for (QAction* a : form.editorActions().awaiting() + form.windowActions().awaiting()) {
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        names << a->objectName();
    }
    // Both lists have to be empty, so a single action still waiting fails the test even if it is
    // correctly disabled.
    QCOMPARE(names, QStringList());
    // The options wait for a project with files.
    QVERIFY(!form.projectActions().projectOptions->isEnabled());
    // Every action but the three switches has a picture.
    for (QAction* a : form.allActions()) {
        const bool isSwitch = a == form.windowActions().xpMenus ||
                              a == form.windowActions().reloadLastProject ||
                              a == form.windowActions().shortPathInTitle;
        // Comparing the two conditions for equality catches a switch that gained an icon as well
        // as a command that lacks one.
        QVERIFY2(a->icon().isNull() == isSwitch, qPrintable(a->objectName()));
    }
}

void TestMainWindow::menusListTheirEntriesInOrder() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QStringList titles;
    QList<QStringList> menus;
    for (QAction* a : form.menuBar()->actions()) {
        titles << a->text();
        // Each entry of the menu bar has to own a menu, since entriesOf dereferences it. Titles
        // and entry lists grow together, so menus.at(i) belongs to titles.at(i).
        menus << entriesOf(a->menu());
    }
    // Each menu opens with Alt and a letter of its own.
    QCOMPARE(titles,
             (QStringList{"&Файл", "&Правка", "&Вставка", "&Билеты", "&Сервис", "П&омощь"}));
    QCOMPARE(
        menus.at(0),
        (QStringList{"&Открыть файл", "Открыть проект", "-", "Сохранить файл", "Сохранить проект",
                     "-", "Сохранить файл как..", "Сохранить проект как..", "-", "Закрыть файл",
                     "Закрыть проект", "-", "Общие установки>", "Предпросмотр", "Выход"}));
    QCOMPARE(menus.at(1), (QStringList{"Вырезать", "Копировать", "Вставить", "Удалить", "Вернуть",
                                       "Повторить", "Выделить все"}));
    QCOMPARE(menus.at(2),
             (QStringList{"Параметры абзаца", "Шрифт", "-", "Автонумерация", "Новая страница",
                          "Сложность вопроса…", "-", "Вставка рисунка", "Вставка символа"}));
    QCOMPARE(menus.at(3),
             (QStringList{"Параметры Проекта", "Зорвик билетов", "-", "Ведомость билетов",
                          "Ведомость экзамена", "Журнал запусков…"}));
    QCOMPARE(menus.at(4), (QStringList{"Найти и заменить", "Найти далее", "Калькулятор",
                                       "Раскладка клавиатуры>"}));
    QCOMPARE(entriesOf(form.ui().layoutMenu),
             (QStringList{"Как в системе", "Русская", "Английская"}));
    QCOMPARE(menus.at(5), (QStringList{"О программе", "&Справка", "Сайт программы", "Форум"}));
    // Index 12 counts the separators: the first eleven entries with their three separators, at 2,
    // 5 and 8, fill 0 to 10, the fourth separator is 11, and "Общие установки>" follows. Adding an
    // entry above it shifts this number.
    const QMenu* general = form.menuBar()->actions().at(0)->menu()->actions().at(12)->menu();
    QCOMPARE(entriesOf(general), (QStringList{"Загружать последний проект",
                                              "Короткое имя файла в заголовке", "Стиль ХР"}));
    QCOMPARE(entriesOf(form.ui().editorContextMenu),
             (QStringList{"Копировать", "Вырезать", "Удалить", "Вставить", "Выделить все",
                          "Вернуть", "Жирный", "Курсив", "Подчеркнутый", "Шрифт",
                          "Вставить метку - разделитель", "Раскладка клавиатуры>"}));
    // An entry under a caption of its own follows its action's state.
    QAction* find = form.menuBar()->actions().at(4)->menu()->actions().at(0);
    // The entry reads "Найти и заменить" while the find action's own text is "Найти", so they are
    // checked as two things: enabling the action must enable the entry as well.
    QVERIFY(!find->isEnabled());
    form.editorActions().find->setEnabled(true);
    QVERIFY(find->isEnabled());
}

void TestMainWindow::firstStartThenCloseWritesDefaultSettings() {
    MainWindowFixture fixture;
    fixture.start();
    QCOMPARE(fixture.caption(), QStringLiteral("Новый проект - Quorvandel 1.5"));
    QVERIFY(fixture.close());
    const QByteArray bytes = FileFixtures::readBytes(fixture.optionsFile());
    // The size follows from the fields checked below: the last group is six 4-byte numbers from
    // offset 74, and 74 + 24 = 98.
    QCOMPARE(bytes.size(), 98);
    QCOMPARE(bytes.at(0), '\0');
    QCOMPARE(bytes.at(1), '\0');
    QCOMPARE(bytes.at(67), '\0');
    // The name is stored with its length in front: 0x0f is 15, the number of letters in
    // "UntitledProject", so 16 bytes are compared. The hex escape ends at "U", which is not a hex
    // digit.
    QCOMPARE(bytes.mid(2, 16), QByteArray("\x0fUntitledProject"));
    QCOMPARE(int32At(bytes, 68), 1);
    QCOMPARE(bytes.at(72), '\0');
    QCOMPARE(bytes.at(73), '\0');
    // The offsets step by 4, one per stored number, and the last one, 94, reads bytes 94 to 97,
    // the end of the file.
    for (const auto& [offset, value] :
         {std::pair{74, 1}, {78, 1}, {82, 10}, {86, 10}, {90, 10}, {94, 10}})
        QCOMPARE(int32At(bytes, offset), value);
    // Nothing was edited, so closing must not ask about the document or the project.
    QVERIFY(fixture.prompts.shown.isEmpty());
}

void TestMainWindow::closeAsksForDocumentThenProjectAndCancelKeepsWindow_data() {
    QTest::addColumn<QList<int>>("answers"); // Prompts::Answer values, in order
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("closes");
    // The %1 stays open because the file's path is known only once the test has created its
    // fixture; the test fills it in.
    const QString document = QStringLiteral("confirm: Сохранить изменения в файле «%1»?");
    const QString project = QStringLiteral("confirm: Сохранить изменения в проекте «%1»?");
    // Cancelling the first question ends the close, so the project's question must not appear at
    // all.
    QTest::newRow("cancel at the document")
        << QList<int>{int(Prompts::Answer::Cancel)} << QStringList{document} << false;
    // "No" at the document moves on to the project, and "Cancel" there still keeps the window
    // open. Both questions are expected, in this order.
    QTest::newRow("cancel at the project")
        << QList<int>{int(Prompts::Answer::No), int(Prompts::Answer::Cancel)}
        << QStringList{document, project} << false;
    QTest::newRow("no to both") << QList<int>{int(Prompts::Answer::No), int(Prompts::Answer::No)}
                                << QStringList{document, project} << true;
}

void TestMainWindow::closeAsksForDocumentThenProjectAndCancelKeepsWindow() {
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, expected);
    MainWindowFixture fixture;
    const QString file = fixture.writeQuestions(QStringLiteral("Алгебра.vop"), {"1", "2"});
    MainWindow& form = fixture.start(file);
    QCOMPARE(form.ui().fileList->model()->rowCount(), 1);
    QTest::keyClicks(form.ui().editor, QStringLiteral("new"));
    // Both have to be modified before the close, otherwise one of the two expected questions would
    // have no cause.
    QVERIFY(form.workspace().document().isModified());
    QVERIFY(form.workspace().project().isModified());
    // Answers travel through the table as plain ints and are turned back into the enum here. They
    // have to be queued before close() runs the prompts.
    for (int answer : answers)
        fixture.prompts.confirmAnswers << Prompts::Answer(answer);
    QFETCH(bool, closes);
    QCOMPARE(fixture.close(), closes);
    // The word "файле" occurs only in the document's question, so it decides whether the file's
    // path or the untitled project's caption replaces %1.
    for (QString& text : expected)
        text = text.arg(text.contains(QStringLiteral("файле")) ? file
                                                               : QStringLiteral("Новый проект"));
    QCOMPARE(fixture.prompts.shown, expected);
    // The settings are written whatever the answers.
    QCOMPARE(FileFixtures::readBytes(fixture.optionsFile()).size(), 98);
    QVERIFY(fixture.prompts.unexpected.isEmpty());
}

void TestMainWindow::failedSettingsWriteIsReportedAndWindowCloses() {
    MainWindowFixture fixture;
    fixture.start();
    // A folder where the settings file should be: it cannot be written.
    QVERIFY(QDir().mkpath(fixture.optionsFile()));
    // The folder was created after the start, so only the write at close meets it. A failed write
    // must not stop the window from closing.
    QVERIFY(fixture.close());
    QCOMPARE(fixture.prompts.shown.size(), 1);
    // Only the kind of prompt and the closing full stop are checked; the wording between them is
    // left open.
    QVERIFY(fixture.prompts.shown.at(0).startsWith(QLatin1String("error: ")));
    QVERIFY(fixture.prompts.shown.at(0).endsWith(QLatin1Char('.')));
}

void TestMainWindow::handOffDispatchesByExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opensDocument");
    QTest::addColumn<bool>("opensProject");
    const auto row = [](const char* tag, const char* name, bool document, bool project) {
        QTest::newRow(tag) << QString::fromLatin1(name) << document << project;
    };
    // The rows mix upper and lower case because the extension has to match regardless of case.
    row(".vop", "a.vop", true, false);
    row(".VOP", "b.VOP", true, false);
    row(".Rtf", "c.Rtf", true, false);
    row(".kvb", "p.kvb", false, true);
    row(".KVB", "q.KVB", false, true);
    row(".txt ignored", "list.txt", false, false);
    row("no extension ignored", "questions", false, false);
    // The only dot is in the folder's name, so taking everything after the last dot of the whole
    // path would give "vop/questions". The extension has to come from the file name alone.
    row("dot in the folder only", "dir.vop/questions", false, false);
}

void TestMainWindow::handOffDispatchesByExtension() {
    QFETCH(QString, name);
    QFETCH(bool, opensDocument);
    QFETCH(bool, opensProject);
    MainWindowFixture fixture;
    // This file serves as the content of the project rows. Its two questions give the count
    // expected in the list further down.
    const QString questions = fixture.writeQuestions(QStringLiteral("inner.vop"), {"x", "y"});
    QString path = fixture.inputDir() + name;
    if (opensProject) {
        path = fixture.writeProject(name, {questions});
    } else {
        // The name may contain a folder, as in "dir.vop/questions", so the folder is created first
        // and the path is split into file name and folder for writeQuestions.
        QDir().mkpath(QFileInfo(path).absolutePath());
        fixture.writeQuestions(QFileInfo(path).fileName(), {"один", "два", "три"},
                               QFileInfo(path).absolutePath());
    }
    MainWindow& form = fixture.start();
    // Minimised on purpose: the hand-off has to bring the window back even when the file is then
    // ignored, since the check comes before the three cases are told apart.
    form.showMinimized();
    form.openHandedOverFile(path);
    QVERIFY(!form.isMinimized());
    if (opensDocument) {
        // A handed-over document is opened in the editor, one question per line, and also becomes
        // the first file of the untitled project.
        QCOMPARE(form.workspace().document().fileName(), path);
        QCOMPARE(form.ui().editor->toPlainText(), QStringLiteral("один\nдва\nтри"));
        QCOMPARE(form.ui().fileList->model()->rowCount(), 1);
        QCOMPARE(form.workspace().project().record().file(0), path);
    } else if (opensProject) {
        // Opening a project makes it the last project in the settings and loads its file into the
        // editor. The list shows "inner", a tab and 2, the file's number of questions.
        QCOMPARE(form.workspace().settings().lastProject(), path);
        QCOMPARE(form.workspace().document().fileName(), questions);
        QCOMPARE(form.ui().fileList->model()->index(0, 0).data().toString(),
                 QStringLiteral("inner\t2"));
    } else {
        // An ignored file leaves the untitled document and the empty list as they were at start,
        // and the check after this shows that no message appears.
        QCOMPARE(form.workspace().document().fileName(), QStringLiteral("UntitledFile"));
        QCOMPARE(form.ui().fileList->model()->rowCount(), 0);
    }
    QVERIFY(fixture.prompts.shown.isEmpty());
}

void TestMainWindow::commandLineFileJoinsTheReloadedProject() {
    MainWindowFixture fixture;
    const QString first = fixture.writeQuestions(QStringLiteral("first.vop"), {"a"});
    const QString second = fixture.writeQuestions(QStringLiteral("second.vop"), {"b", "c"});
    const QString project = fixture.writeProject(QStringLiteral("p.kvb"), {first});
    // The settings file is written before the start, so the window finds the reload switch on and
    // p.kvb as last project. The print settings are reset first so that the new record has them
    // filled in.
    SettingsRecord options;
    options.resetPrintSettings();
    options.setReloadsLastProject(true);
    options.setLastProject(project);
    options.writeFile(fixture.optionsFile());

    MainWindow& form = fixture.start(second);
    QCOMPARE(form.workspace().settings().lastProject(), project);
    // The reloaded project brings first.vop at index 0, and the command line file is appended at
    // index 1 instead of replacing the project.
    QCOMPARE(form.ui().fileList->model()->rowCount(), 2);
    QCOMPARE(form.workspace().project().record().fileCount(), 2);
    QCOMPARE(form.workspace().project().record().file(1), second);
    QCOMPARE(form.workspace().document().fileName(), second);
    QVERIFY(!form.workspace().document().isModified());
}

void TestMainWindow::handOffWaitsUntilNoPromptIsOpen() {
    MainWindowFixture fixture;
    const QString first = fixture.writeQuestions(QStringLiteral("first.vop"), {"a"});
    const QString handed = fixture.writeQuestions(QStringLiteral("handed.vop"), {"b", "c"});
    MainWindow& form = fixture.start(first);
    // Typing makes the first file modified, without which closing it would raise no question and
    // the callback would have no prompt to run in.
    QTest::keyClicks(form.ui().editor, QStringLiteral("x"));
    // The file arrives while the teacher is asked about her changes to the first file.
    fixture.prompts.whileShowing = [&] {
        form.openHandedOverFile(handed);
        // The first file must still be open while its question is on screen. A failure here leaves
        // only the lambda, but Qt Test still marks the test as failed.
        QCOMPARE(form.workspace().document().fileName(), first);
    };
    fixture.prompts.confirmAnswers << Prompts::Answer::No;
    form.editorActions().closeFile->trigger();
    QCOMPARE(fixture.prompts.shown,
             QStringList{QStringLiteral("confirm: Сохранить изменения в файле «%1»?").arg(first)});
    // The waiting file opens only after the prompt is gone, so this check keeps running the event
    // loop until the name changes or the time runs out.
    QTRY_COMPARE(form.workspace().document().fileName(), handed);
    QCOMPARE(form.ui().editor->toPlainText(), QStringLiteral("b\nc"));
    QVERIFY(fixture.prompts.unexpected.isEmpty());
}

void TestMainWindow::switchesAreReadAtStartAndTakeEffectAsDocumented() {
    MainWindowFixture fixture;
    const QString questions = fixture.writeQuestions(QStringLiteral("q.vop"), {"a"});
    const QString project = fixture.writeProject(QStringLiteral("p.kvb"), {questions});
    {
        // The reference is kept inside this block so that nothing below uses the form of the first
        // run once it has been closed.
        MainWindow& form = fixture.start(project);
        QVERIFY(!form.xpMenusOn());
        form.windowActions().xpMenus->trigger();
        QVERIFY(form.xpMenusOn());
        QVERIFY(!form.menuBar()->styleSheet().isEmpty());
        form.windowActions().reloadLastProject->trigger();
        form.windowActions().shortPathInTitle->trigger();
        // The caption changes only when the project name is next set.
        QCOMPARE(fixture.caption(), project + QStringLiteral(" - Quorvandel 1.5"));
        QVERIFY(fixture.close());
    }
    const QByteArray bytes = FileFixtures::readBytes(fixture.optionsFile());
    // These are the three bytes that are 0 after a first start with default settings; with all
    // three switches on, each of them is 1.
    QCOMPARE(bytes.at(0), '\1');
    QCOMPARE(bytes.at(1), '\1');
    QCOMPARE(bytes.at(67), '\1');

    // Started without a file: the project has to come from the settings alone. The caption then
    // shows "p.kvb" without its folder, because the short name switch was on when the name was
    // set.
    MainWindow& again = fixture.start();
    QVERIFY(again.windowActions().xpMenus->isChecked());
    QVERIFY(again.windowActions().reloadLastProject->isChecked());
    QVERIFY(again.windowActions().shortPathInTitle->isChecked());
    QVERIFY(again.xpMenusOn());
    QCOMPARE(fixture.caption(), QStringLiteral("p.kvb - Quorvandel 1.5"));
    QCOMPARE(again.ui().fileList->model()->rowCount(), 1);

    // A last project that was deleted meanwhile gives the untitled project, without a word.
    again.windowActions().shortPathInTitle->trigger();
    // The reload switch is still on at this close, so the settings go on naming p.kvb. The file is
    // removed only afterwards, to be missing at the third start.
    QVERIFY(fixture.close());
    QFile::remove(project);
    MainWindow& third = fixture.start();
    QCOMPARE(fixture.caption(), QStringLiteral("Новый проект - Quorvandel 1.5"));
    QCOMPARE(third.ui().fileList->model()->rowCount(), 0);
    QVERIFY(fixture.prompts.shown.isEmpty());
}

void TestMainWindow::damagedSettingsFileIsReportedAndStartGoesOn() {
    MainWindowFixture fixture;
    FileFixtures::writeBytes(fixture.optionsFile(), QByteArray("\1", 1));
    MainWindow& form = fixture.start();
    // The file holds one byte, so reading fails right after it. That byte is kept, which turns the
    // first switch on, and the rest falls back to the untitled project.
    QCOMPARE(fixture.prompts.shown,
             QStringList{QStringLiteral("error: Чтение за окончанием файла.")});
    QVERIFY(form.xpMenusOn());
    QCOMPARE(fixture.caption(), QStringLiteral("Новый проект - Quorvandel 1.5"));
}

void TestMainWindow::statusPanelsFollowThePanelWidths() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QSplitter* middle = form.ui().sideSplitter;
    // The handle takes part of the splitter's width. With it left out, the two sizes add up to
    // exactly what is available and the splitter has nothing to rescale.
    const int total = middle->width() - middle->handleWidth();
    middle->setSizes({total - 301, 301});
    // Lets the pending resize events run, since the panel widths are checked against the new
    // layout.
    QCoreApplication::processEvents();
    QCOMPARE(form.ui().editorPanel->width(), 301);
    // 301 does not divide by 3: 301 / 3 is 100 with 1 left over, so this shows that the widths are
    // rounded down.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(form.ui().editorStatusBar->panelWidth(i), 100);
    QCOMPARE(form.ui().projectStatusBar->panelWidth(0), form.ui().projectPanel->width() / 2);
}

void TestMainWindow::expandingTheEditorTwiceRestoresTheLayout() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    // Taken before the editor is expanded, to compare with the width after both switches of the
    // layout.
    const int projectPanels = form.ui().projectStatusBar->panelWidth(0);
    form.windowActions().expandEditor->trigger();
    QVERIFY(form.ui().projectPanel->isHidden());
    // With the project panel hidden, project commands that were enabled at the start are switched
    // off along with the tickets menu.
    QVERIFY(!form.projectActions().openProject->isEnabled());
    QVERIFY(!form.projectActions().saveProjectAs->isEnabled());
    QVERIFY(!form.ui().ticketsMenu->menuAction()->isEnabled());
    QCOMPARE(form.windowActions().expandEditor->statusTip(), QStringLiteral("Свернуть редактор"));
    QCoreApplication::processEvents();
    QCOMPARE(form.ui().editorStatusBar->panelWidth(0), form.ui().editorPanel->width() / 3);

    form.windowActions().expandEditor->trigger();
    QVERIFY(!form.ui().projectPanel->isHidden());
    QVERIFY(form.projectActions().openProject->isEnabled());
    // These follow the project again: it has no files.
    QVERIFY(!form.projectActions().saveProject->isEnabled());
    QVERIFY(!form.projectActions().closeProject->isEnabled());
    QVERIFY(form.ui().ticketsMenu->menuAction()->isEnabled());
    QCOMPARE(form.windowActions().expandEditor->statusTip(), QStringLiteral("Развернуть редактор"));
    QCoreApplication::processEvents();
    QCOMPARE(form.ui().projectStatusBar->panelWidth(0), projectPanels);
}

void TestMainWindow::hintReplacesAndRestoresTheEditorPanels() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    PanelStatusBar* bar = form.ui().editorStatusBar;
    bar->setPanelText(1, QStringLiteral("вторая"));
    QStatusTipEvent tip(QStringLiteral("Открыть файл"));
    // Qt passes a status tip event from the tool bar up through its parents, so the hint reaches
    // the bar the same way as when the mouse rests on a button.
    QCoreApplication::sendEvent(form.ui().fileToolBar, &tip);
    QVERIFY(bar->showsHint());
    QCOMPARE(bar->currentMessage(), QStringLiteral("Открыть файл"));
    // An empty tip is what Qt sends when the mouse leaves. The braces matter: with round ones the
    // line would declare a function.
    QStatusTipEvent none{QString()};
    QCoreApplication::sendEvent(form.ui().fileToolBar, &none);
    QVERIFY(!bar->showsHint());
    QCOMPARE(bar->panelText(1), QStringLiteral("вторая"));
}

void TestMainWindow::errorsOfACommandShowInTheErrorBox() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    // command() returns false for a UserError and shows its text with a full stop added. A
    // SilentAbort also gives false but shows nothing, so the three calls leave one prompt.
    QVERIFY(!form.command([] { throw UserError(QStringLiteral("Сбой при Load Stream")); }));
    QVERIFY(!form.command([] { throw SilentAbort(); }));
    QVERIFY(form.command([] {}));
    QCOMPARE(fixture.prompts.shown, QStringList{QStringLiteral("error: Сбой при Load Stream.")});
}

void TestMainWindow::helpShowsItsContentsPage() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    form.windowActions().helpContents->trigger();
    QCOMPARE(fixture.prompts.shown.size(), 1); // no help pages in this folder
    QVERIFY(fixture.prompts.shown.at(0).startsWith(QLatin1String("error: ")));
    FileFixtures::writeBytes(fixture.appDir() + QStringLiteral("Help/QUORVANDEL.html"),
                             "<html><body><h1>Справка</h1></body></html>");
    // The page now exists and the same command opens it without a restart. The prompt count stays
    // at 1, the one from the failed attempt.
    form.windowActions().helpContents->trigger();
    QCOMPARE(fixture.prompts.shown.size(), 1);
    // A guarded pointer, because closing the viewer may delete it. It then turns null, and the
    // last check accepts either a deleted or a hidden viewer.
    QPointer<HelpViewer> viewer = form.findChild<HelpViewer*>();
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(viewer->browser()->toPlainText().contains(QStringLiteral("Справка")));
    // Esc closes it.
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer->browser(), Qt::Key_Escape);
    QTRY_VERIFY(!viewer || !viewer->isVisible());
}

void TestMainWindow::shortcutsReachOnlyEnabledCommands() {
    MainWindowFixture fixture;
    const QString file = fixture.writeQuestions(QStringLiteral("q.vop"), {"a"});
    MainWindow& form = fixture.start();
    // Qt matches a window's shortcuts only while that window is active, so without this the key
    // presses could do nothing for the wrong reason.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // No entry selected: "Сохранить проект" is disabled and Ctrl+L does nothing.
    QTest::keyClick(form.ui().fileList, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(fixture.prompts.shown.isEmpty());
    form.openHandedOverFile(file);
    QVERIFY(form.projectActions().saveProject->isEnabled());
    // Queued before the key press, because the untitled project has no file yet and saving it asks
    // for a name. Cancelling is enough: the prompt itself proves that the shortcut arrived.
    fixture.prompts.cancelFile();
    QTest::keyClick(form.ui().fileList, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(fixture.prompts.shown.size(), 1);
    QVERIFY(fixture.prompts.shown.at(0).startsWith(QLatin1String("save: ")));
}

void TestMainWindow::exitCommandMakesTheCloseRequest() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    QTest::keyClicks(form.ui().editor, QStringLiteral("x"));
    fixture.prompts.confirmAnswers << Prompts::Answer::Cancel;
    form.windowActions().exit->trigger();
    // Cancel has to leave the window open, so the exit command goes through the same questions as
    // closing the window.
    QVERIFY(form.isVisible());
    fixture.prompts.confirmAnswers << Prompts::Answer::No;
    form.windowActions().exit->trigger();
    QVERIFY(!form.isVisible());
    // One question per request: the first answered with Cancel, the second with No. The text was
    // typed into the untitled document, and the project is not asked about.
    QCOMPARE(fixture.prompts.shown.size(), 2);
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
