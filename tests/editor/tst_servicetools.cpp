/*
 * Tests the editor's service commands: the keyboard layout button, the calculator, picture
 * insertion and the symbol table. The layout is tested from the bottom up: first the tables that
 * turn a native code into a key and a key into a character, then typing with key codes in the main
 * window, then typing where only the characters are known. Tests that need no main window use
 * Tools, a small set of actions, editor and scripted prompts. Prompt answers have to be queued
 * before the command that asks for them.
 */
#include "editor/EditorActions.h"
#include "editor/InsertionTools.h"
#include "editor/KeyboardLayout.h"
#include "editor/SymbolTableWindow.h"
#include "options/ProjectOptionsDialog.h"
#include "platform/ActionIcons.h"
#include "platform/Calculator.h"
#include "platform/KeyboardKeys.h"
#include "support/MainWindowFixture.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

using namespace Quorvandel;

using State = KeyboardLayout::State;

namespace {

// The tools over an editor of their own, answering from a script.
struct Tools {
    // Members are built in this order and destroyed in reverse. The last one, tools, is given the
    // actions, editor, prompts and window, so it must stay below them.
    QObject owner;
    EditorActions actions{&owner};
    QTextEdit editor;
    ScriptedPrompts prompts;
    QWidget window;
    InsertionTools tools{actions, &editor, prompts, &window};
};

// A key as the system's layout delivers it: its X11 keycode, whether Shift was down, and the
// character that layout types on it.
struct Press {
    // 0 stands for a platform that gives no code; typeCharacters() sends that.
    quint32 keycode;
    bool shift;
    QChar typed;
};

// The keys of "Тест. Да, нет?" on a PC keyboard (ЙЦУКЕН positions), with what the Russian and
// the US layout type on each.
struct KeyOfPhrase {
    quint32 keycode;
    bool shift;
    QChar russian;
    QChar english;
};
// The same key can appear twice with a different Shift: 61 gives "." or "/" without it, "," or "?"
// with it. Read down, the Russian column spells the phrase and the English one "Ntcn/ Lf? ytn&".
const KeyOfPhrase kPhrase[] = {
    {57, true, u'Т', u'N'},  {28, false, u'е', u't'}, {54, false, u'с', u'c'},
    {57, false, u'т', u'n'}, {61, false, u'.', u'/'}, {65, false, u' ', u' '},
    {46, true, u'Д', u'L'},  {41, false, u'а', u'f'}, {61, true, u',', u'?'},
    {65, false, u' ', u' '}, {29, false, u'н', u'y'}, {28, false, u'е', u't'},
    {57, false, u'т', u'n'}, {16, true, u'?', u'&'},
};

// The keys of the phrase as typed under the system's layout.
QList<Press> phraseTypedIn(KeyboardKeys::Layout system) {
    // Code and Shift are the same for both systems and only the typed character differs, so a
    // translation by key must give one result for both.
    QList<Press> presses;
    for (const KeyOfPhrase& key : kPhrase)
        presses.append({key.keycode, key.shift,
                        system == KeyboardKeys::Layout::Russian ? key.russian : key.english});
    return presses;
}

// One key pressed and released, its event carrying the native keycode as the X11 platform gives
// it. (QTest::keyClick gives no native codes.)
void clickNative(QWidget* widget, const Press& press) {
    const Qt::KeyboardModifiers modifiers = press.shift ? Qt::ShiftModifier : Qt::NoModifier;
    // Qt numbers a letter key by its capital, so "t" is sent as the code of "T"; other characters
    // stand for themselves.
    const int key =
        press.typed.isLetter() ? press.typed.toUpper().unicode() : press.typed.unicode();
    // The keycode goes in as the native scan code; the native virtual key and native modifiers
    // stay 0.
    QKeyEvent down(QEvent::KeyPress, key, modifiers, press.keycode, 0, 0, QString(press.typed));
    // sendEvent() delivers at once, so the event can live on the stack and the editor's text is up
    // to date on return.
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, press.keycode, 0, 0, QString(press.typed));
    QApplication::sendEvent(widget, &up);
}

// Characters typed as a platform without key codes delivers them (QTest::keyClicks takes Latin-1
// alone).
void typeCharacters(QWidget* widget, const QString& text) {
    // Shift is set for capitals alone. A character such as "{" or "?" arrives without it, so the
    // translation has to work from the character itself.
    for (const QChar c : text)
        clickNative(widget, {0, c.isUpper(), c});
}

} // namespace

// QTest runs a slot once for each row that the slot of the same name ending in _data adds, and
// does not run the _data slots as tests.
class TestServiceTools : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysOfTheBoard_data();
    void keysOfTheBoard();
    void layoutTypesByKey_data();
    void layoutTypesByKey();
    void layoutWithoutKeyCodes_data();
    void layoutWithoutKeyCodes();
    void layoutCommandAlternatesFromEnglish();
    void layoutChosenFromItsMenu();
    void calculatorIsTheFirstProgramFound();
    void pictureCommandAsksAndInserts();
};

using KeyboardKeys::Layout;
using KeyboardKeys::NativeCodes;

// Every platform's code of a few keys across the board, and what each layout types there.
void TestServiceTools::keysOfTheBoard_data() {
    // The value types must match the columns exactly, hence the u suffix on the numbers in the
    // rows; a plain literal would be an int and QTest would stop on it.
    QTest::addColumn<quint32>("xkb");
    QTest::addColumn<quint32>("windows");
    QTest::addColumn<quint32>("mac");
    QTest::addColumn<QString>("russian"); // without and with Shift
    QTest::addColumn<QString>("english");
    QTest::newRow("grave") << 49u << 0x29u << 0x32u << "ёЁ"
                           << "`~";
    QTest::newRow("2") << 11u << 0x03u << 0x13u << "2\""
                       << "2@";
    QTest::newRow("3") << 12u << 0x04u << 0x14u << "3№"
                       << "3#";
    QTest::newRow("7") << 16u << 0x08u << 0x1Au << "7?"
                       << "7&";
    QTest::newRow("q") << 24u << 0x10u << 0x0Cu << "йЙ"
                       << "qQ";
    QTest::newRow("left bracket") << 34u << 0x1Au << 0x21u << "хХ"
                                  << "[{";
    QTest::newRow("backslash") << 51u << 0x2Bu << 0x2Au << "\\/"
                               << "\\|";
    QTest::newRow("semicolon") << 47u << 0x27u << 0x29u << "жЖ"
                               << ";:";
    QTest::newRow("apostrophe") << 48u << 0x28u << 0x27u << "эЭ"
                                << "'\"";
    QTest::newRow("z") << 52u << 0x2Cu << 0x06u << "яЯ"
                       << "zZ";
    QTest::newRow("comma") << 59u << 0x33u << 0x2Bu << "бБ"
                           << ",<";
    QTest::newRow("period") << 60u << 0x34u << 0x2Fu << "юЮ"
                            << ".>";
    QTest::newRow("slash") << 61u << 0x35u << 0x2Cu << ".,"
                           << "/?";
}

void TestServiceTools::keysOfTheBoard() {
    QFETCH(quint32, xkb);
    QFETCH(quint32, windows);
    QFETCH(quint32, mac);
    QFETCH(QString, russian);
    QFETCH(QString, english);
    // The code of one platform picks the key, and the other platforms' codes are then compared
    // with it.
    const auto key = KeyboardKeys::keyAt(NativeCodes::XkbKeycode, xkb, 0);
    // Must come before the loop, which dereferences the result.
    QVERIFY(key);
    // On Windows the scan code decides: the 0x41 given as virtual key is the same for every row
    // and must have no influence.
    QCOMPARE(KeyboardKeys::keyAt(NativeCodes::WindowsScan, windows, 0x41), key);
    // On the Mac it is the other way round: the virtual key decides and the scan code is passed as
    // 0.
    QCOMPARE(KeyboardKeys::keyAt(NativeCodes::MacVirtualKey, 0, mac), key);
    // With no kind of code known, no key is found even though both numbers are filled in.
    QCOMPARE(KeyboardKeys::keyAt(NativeCodes::None, xkb, mac), std::nullopt);
    // The flag also serves as the index into the two-character strings: false is 0, the plain
    // character, and true is 1, the shifted one.
    for (const bool shifted : {false, true}) {
        const KeyboardKeys::Stroke stroke{*key, shifted};
        QCOMPARE(KeyboardKeys::character(Layout::Russian, stroke), russian.at(shifted));
        QCOMPARE(KeyboardKeys::character(Layout::English, stroke), english.at(shifted));
        // The way back: a Russian character must lead to the same key and Shift state, for example
        // "?" to key 16 with Shift.
        QCOMPARE(KeyboardKeys::strokeOf(Layout::Russian, russian.at(shifted)), stroke);
    }
    // Keys that type no character of a layout: space, Enter, a digit of the numeric pad.
    for (const quint32 other : {65u, 36u, 87u})
        QCOMPARE(KeyboardKeys::keyAt(NativeCodes::XkbKeycode, other, 0), std::nullopt);
    QCOMPARE(KeyboardKeys::codesOf(u"xcb"), NativeCodes::XkbKeycode);
    // A platform name with a suffix is recognised too.
    QCOMPARE(KeyboardKeys::codesOf(u"wayland-egl"), NativeCodes::XkbKeycode);
    QCOMPARE(KeyboardKeys::codesOf(u"windows"), NativeCodes::WindowsScan);
    QCOMPARE(KeyboardKeys::codesOf(u"cocoa"), NativeCodes::MacVirtualKey);
    // A platform without usable codes gives None, so the tests below set the kind of code
    // themselves and do not depend on where they run.
    QCOMPARE(KeyboardKeys::codesOf(u"offscreen"), NativeCodes::None);
}

// The keys of a phrase typed into the main editor under each system layout with each state of
// the button: the button's layout gives every key its character, letters and punctuation alike.
void TestServiceTools::layoutTypesByKey_data() {
    // Two system layouts by three button states. Pass returns what the system typed, while the
    // other two give the same text under both systems.
    QTest::addColumn<Layout>("system");
    QTest::addColumn<State>("button");
    QTest::addColumn<QString>("result");
    const QString russian = QStringLiteral("Тест. Да, нет?");
    const QString english = QStringLiteral("Ntcn/ Lf? ytn&");
    QTest::newRow("Russian system, RU") << Layout::Russian << State::Russian << russian;
    QTest::newRow("Russian system, as the system") << Layout::Russian << State::Pass << russian;
    QTest::newRow("Russian system, EN") << Layout::Russian << State::English << english;
    QTest::newRow("English system, RU") << Layout::English << State::Russian << russian;
    QTest::newRow("English system, as the system") << Layout::English << State::Pass << english;
    QTest::newRow("English system, EN") << Layout::English << State::English << english;
}

void TestServiceTools::layoutTypesByKey() {
    QFETCH(Layout, system);
    QFETCH(State, button);
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    KeyboardLayout& layout = form.insertion().keyboardLayout();
    // The events sent below carry X11 keycodes whatever platform the test runs on, so the layout
    // must be told to read them as such.
    layout.setNativeCodes(NativeCodes::XkbKeycode);
    QCOMPARE(layout.state(), State::Pass); // as the program starts
    // The state is chosen through the actions and not by setState(), so their connection to the
    // layout is tested as well.
    const EditorActions& a = form.editorActions();
    (button == State::Russian   ? a.russianLayout
     : button == State::English ? a.englishLayout
                                : a.systemLayout)
        ->trigger();
    QCOMPARE(layout.state(), button);
    QTextEdit* editor = form.ui().editor;
    // Focus goes to the main editor before the keys are sent to it directly.
    editor->setFocus();
    for (const Press& press : phraseTypedIn(system))
        clickNative(editor, press);
    QTEST(editor->toPlainText(), "result");

    // Caps Lock: a letter typed without Shift comes as a capital, and stays one.
    editor->clear();
    // What the system types on key 24 with Caps Lock on: a capital, though Shift is up.
    const QChar capital = system == Layout::Russian ? u'Й' : u'Q';
    clickNative(editor, {24, false, capital});
    // Pass keeps the system's capital, the other states give the button's own. With a Russian
    // system and EN, "Й" without Shift has to become "Q", although the key alone would give "q".
    const QChar expected = button == State::Pass ? capital : button == State::Russian ? u'Й' : u'Q';
    QCOMPARE(editor->toPlainText(), QString(expected));
    // Shortcuts keep their keys: Ctrl+A on the Russian layout's "ф" selects all.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, 38, 0, 0,
                        QStringLiteral("\x01"));
    // Key 38 is the one that types "ф" or "f", so translating it by key would put a letter in the
    // text in place of the shortcut.
    QApplication::sendEvent(editor, &selectAll);
    // The capital typed above is still there to be selected; in an empty editor this check would
    // fail.
    QVERIFY(editor->textCursor().hasSelection());
}

// Where the platform gives no key codes, the key is told by the character the system typed; a
// character both layouts type is changed only once letters have shown the system's layout.
void TestServiceTools::layoutWithoutKeyCodes_data() {
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // Pass leaves mixed text alone, Latin and Cyrillic together.
    QTest::newRow("as the system") << State::Pass << "ghbdtn, мир"
                                   << "ghbdtn, мир";
    QTest::newRow("Russian letters") << State::Russian << "ghbdtn"
                                     << "привет";
    QTest::newRow("Russian capitals") << State::Russian << "Vjcrdf"
                                      << "Москва";
    // The leading "x" is a letter that only the US layout types. After it "," and "." are known to
    // come from that layout and become "б" and "ю".
    QTest::newRow("Russian punctuation keys") << State::Russian << "x[];',.`"
                                              << "чхъжэбюё";
    QTest::newRow("Russian shifted punctuation keys") << State::Russian << "X{}:\"<>~"
                                                      << "ЧХЪЖЭБЮЁ";
    // Again "x" comes first: "/" and "?" exist in both layouts and would be ambiguous without it.
    // After it "/" gives ".", "?" gives "," and "&" gives "?".
    QTest::newRow("Russian stops and marks") << State::Russian << "x/?@#$^&"
                                             << "ч.,\"№;:?";
    // The same stops after Russian letters show a system that is Russian already, so nothing
    // changes.
    QTest::newRow("Russian typed in Russian") << State::Russian << "Тест. Да, нет?"
                                              << "Тест. Да, нет?";
    QTest::newRow("Russian keeps digits") << State::Russian << "мир 2024"
                                          << "мир 2024";
    QTest::newRow("English letters") << State::English << "руддщ"
                                     << "hello";
    // The opposite direction: after Cyrillic letters "." becomes "/", "," becomes "?" and "?"
    // becomes "&".
    QTest::newRow("English punctuation from Russian") << State::English << "Тест. Да, нет?"
                                                      << "Ntcn/ Lf? ytn&";
    // Latin letters come first here, so the brackets and stops are English already and stay.
    QTest::newRow("English typed in English") << State::English << "abc, d. [x]?"
                                              << "abc, d. [x]?";
}

void TestServiceTools::layoutWithoutKeyCodes() {
    QFETCH(State, state);
    QFETCH(QString, typed);
    // The whole string is translated in one call here and typed one character at a time below;
    // both ways must give the same text.
    QTEST(KeyboardLayout::translate(typed, state), "result");

    // A new set for each row, so that what the letters of one row showed about the system cannot
    // affect the next.
    Tools t;
    t.tools.keyboardLayout().setNativeCodes(NativeCodes::None);
    t.tools.keyboardLayout().setState(state);
    // Each event holds a single character, so the layout has to remember between events what the
    // earlier letters showed.
    typeCharacters(&t.editor, typed);
    QTEST(t.editor.toPlainText(), "result");
}

void TestServiceTools::layoutCommandAlternatesFromEnglish() {
    Tools t;
    // Icons have no comparison of their own, so they are compared as 16-pixel images.
    const auto picture = [&t] {
        return t.actions.keyboardLayout->icon().pixmap(16).toImage();
    };
    const QImage system = ActionIcons::systemLayout().pixmap(16).toImage();
    const QImage russian = ActionIcons::russianLayout().pixmap(16).toImage();
    const QImage english = ActionIcons::englishLayout().pixmap(16).toImage();
    // If two of the pictures were equal, the checks below could not tell the states apart.
    QVERIFY(russian != english && system != russian && system != english);
    QCOMPARE(t.tools.keyboardLayout().state(), State::Pass);
    QCOMPARE(picture(), system);
    QVERIFY(t.actions.systemLayout->isChecked());
    QTest::keyClicks(&t.editor, QStringLiteral("d"));
    // From Pass the command goes to English, then to Russian and back to English. It does not
    // return to Pass, which the menu offers.
    t.actions.keyboardLayout->trigger();
    QCOMPARE(t.tools.keyboardLayout().state(), State::English);
    QCOMPARE(picture(), english);
    QCOMPARE(t.actions.keyboardLayout->toolTip(),
             QStringLiteral("Раскладка клавиатуры: английская"));
    t.actions.keyboardLayout->trigger();
    QCOMPARE(t.tools.keyboardLayout().state(), State::Russian);
    QCOMPARE(picture(), russian);
    QVERIFY(t.actions.russianLayout->isChecked());
    // Typed as "а" in the Russian state, next to the "d" from before.
    QTest::keyClicks(&t.editor, QStringLiteral("f"));
    // Shortcuts keep their keys.
    QTest::keyClick(&t.editor, 'a', Qt::ControlModifier);
    // Ctrl+A has selected both characters, so the "д" typed by this key replaces them and is the
    // whole text. Had the shortcut been translated, the earlier characters would remain.
    QTest::keyClicks(&t.editor, QStringLiteral("l"));
    QCOMPARE(t.editor.toPlainText(), QStringLiteral("д"));
    t.actions.keyboardLayout->trigger();
    QCOMPARE(t.tools.keyboardLayout().state(), State::English);
}

// The button's menu chooses a state outright, the system's among them; the template editor of
// the options dialog types in the same layout.
void TestServiceTools::layoutChosenFromItsMenu() {
    MainWindowFixture fixture;
    MainWindow& form = fixture.start();
    const EditorActions& a = form.editorActions();
    // The cast gives null when the toolbar shows no tool button for the action, so it is verified
    // before use.
    auto* button =
        qobject_cast<QToolButton*>(form.ui().fileToolBar->widgetForAction(a.keyboardLayout));
    QVERIFY(button);
    // In this mode a click on the button runs the command and only its arrow opens the menu, so
    // alternating and choosing are both at hand.
    QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(a.keyboardLayout->menu<QMenu*>());
    // The order in the menu counts too, as the lists are compared element by element.
    QCOMPARE(a.keyboardLayout->menu<QMenu*>()->actions(),
             (QList<QAction*>{a.systemLayout, a.russianLayout, a.englishLayout}));
    a.englishLayout->trigger();
    QCOMPARE(form.insertion().keyboardLayout().state(), State::English);
    // The state was set through the main window's action alone; that the dialog's editor follows
    // shows it is served by the same layout.
    QTextEdit* templateEditor = form.optionsDialog()->templateEditor();
    templateEditor->clear();
    typeCharacters(templateEditor, QStringLiteral("руддщ"));
    QCOMPARE(templateEditor->toPlainText(), QStringLiteral("hello"));
    a.systemLayout->trigger();
    QCOMPARE(form.insertion().keyboardLayout().state(), State::Pass);
    QCOMPARE(a.keyboardLayout->toolTip(), QStringLiteral("Раскладка клавиатуры: как в системе"));
    // The same letters are typed again after the switch to Pass and must now come through
    // unchanged.
    templateEditor->clear();
    typeCharacters(templateEditor, QStringLiteral("руддщ"));
    QCOMPARE(templateEditor->toPlainText(), QStringLiteral("руддщ"));
}

void TestServiceTools::calculatorIsTheFirstProgramFound() {
    QTemporaryDir first;
    QTemporaryDir second;
    // Puts a small script with the execute permission into the directory, to pass for an installed
    // program.
    const auto program = [](const QTemporaryDir& dir, const QString& name) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    };
    program(first, QStringLiteral("xcalc"));
    program(second, QStringLiteral("kcalc"));
    const QStringList candidates{"gnome-calculator", "kcalc", "xcalc"};
    const QStringList paths{first.path(), second.path()};
    // The order of the candidates outweighs the order of the directories: "xcalc" lies in the
    // first directory, but "kcalc" is named earlier and wins from the second.
    QCOMPARE(Calculator::find(candidates, paths), second.filePath(QStringLiteral("kcalc")));
    // Finding none gives an empty path.
    QCOMPARE(Calculator::find({"gnome-calculator"}, paths), QString());

    Tools t;
    // With no program found the command is disabled and its status tip names the candidates, in
    // the order given.
    t.tools.findCalculator({"gnome-calculator", "mate-calc"}, paths);
    QVERIFY(!t.actions.calculator->isEnabled());
    QCOMPARE(t.actions.calculator->statusTip(),
             QStringLiteral("Калькулятор не найден: установите одну из программ "
                            "gnome-calculator, mate-calc"));
    // The search can be repeated: a later success enables the command and restores its usual tip.
    t.tools.findCalculator(candidates, paths);
    QVERIFY(t.actions.calculator->isEnabled());
    QCOMPARE(t.tools.calculatorProgram(), second.filePath(QStringLiteral("kcalc")));
    QCOMPARE(t.actions.calculator->statusTip(), QStringLiteral("Калькулятор"));
}

void TestServiceTools::pictureCommandAsksAndInserts() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("схема.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    file.write(imageBytes(image));
    // Closing writes out the buffered bytes, so the command finds a complete picture.
    file.close();

    Tools t;
    // The answer is queued first, since insertPicture() asks for it before it returns.
    t.prompts.cancelFile();
    t.tools.insertPicture();
    QVERIFY(t.editor.document()->isEmpty());
    t.prompts.answerFile(path);
    t.tools.insertPicture();
    // A picture counts as one character in a document and reads back as U+FFFC.
    QCOMPARE(t.editor.toPlainText(), QString(QChar(QChar::ObjectReplacementCharacter)));
    // The cancelled dialog is recorded as well, so the accepted one has index 1.
    QCOMPARE(t.prompts.dialogs.size(), 2);
    QVERIFY(t.prompts.dialogs[0].filter.startsWith(QStringLiteral("Все рисунки|")));
    // The first time in the user's documents (never "Компьютер"), then where the last one was.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents directory may not exist on the machine; the home directory is then expected.
    QCOMPARE(t.prompts.dialogs[0].initialDir,
             QFileInfo(documents).isDir() ? documents : QDir::homePath());
    // Cancelling gives no new directory to remember.
    QCOMPARE(t.prompts.dialogs[1].initialDir, t.prompts.dialogs[0].initialDir);
    t.prompts.cancelFile();
    t.tools.insertPicture();
    // Only the accepted file moved the starting directory to its own.
    QCOMPARE(t.prompts.dialogs[2].initialDir, dir.path());
    QVERIFY(t.prompts.unexpected.isEmpty());

    // The symbol table is made once and kept.
    t.actions.insertSymbol->trigger();
    SymbolTableWindow* table = t.tools.symbolTable();
    QVERIFY(table && table->isVisible());
    table->hide();
    t.actions.insertSymbol->trigger();
    // Hiding must not destroy the window: the second trigger shows the same object again.
    QCOMPARE(t.tools.symbolTable(), table);
    QVERIFY(table->isVisible());
}

// The tests create widgets, so they need a full QApplication.
QTEST_MAIN(TestServiceTools)
#include "tst_servicetools.moc"
