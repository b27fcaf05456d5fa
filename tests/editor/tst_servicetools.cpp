#include "editor/EditorActions.h"
#include "editor/InsertionTools.h"
#include "editor/KeyboardLayout.h"
#include "editor/SymbolTableWindow.h"
#include "platform/ActionIcons.h"
#include "platform/Calculator.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace Quorvandel;

using State = KeyboardLayout::State;

namespace {

// The tools over an editor of their own, answering from a script.
struct Tools {
    QObject owner;
    EditorActions actions{&owner};
    QTextEdit editor;
    ScriptedPrompts prompts;
    QWidget window;
    InsertionTools tools{actions, &editor, prompts, &window};
};

} // namespace

class TestServiceTools : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutTurnsTheKeys_data();
    void layoutTurnsTheKeys();
    void layoutCommandAlternatesFromEnglish();
    void calculatorIsTheFirstProgramFound();
    void pictureCommandAsksAndInserts();
};

void TestServiceTools::layoutTurnsTheKeys_data() {
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("pass") << State::Pass << "ghbdtn, мир"
                          << "ghbdtn, мир";
    QTest::newRow("Russian letters") << State::Russian << "ghbdtn"
                                     << "привет";
    QTest::newRow("Russian capitals") << State::Russian << "Vjcrdf"
                                      << "Москва";
    QTest::newRow("Russian punctuation keys") << State::Russian << "[];',.`"
                                              << "хъжэбюё";
    QTest::newRow("Russian shifted punctuation keys") << State::Russian << "{}:\"<>~"
                                                      << "ХЪЖЭБЮЁ";
    QTest::newRow("Russian stops and marks") << State::Russian << "/?@#$^&"
                                             << ".,\"№;:?";
    QTest::newRow("Russian keeps Cyrillic and digits") << State::Russian << "мир 2024"
                                                       << "мир 2024";
    QTest::newRow("English letters") << State::English << "руддщ"
                                     << "hello";
    QTest::newRow("English capitals and keys") << State::English << "ЁЪхъжэбю"
                                               << "~}[];',.";
    QTest::newRow("English keeps Latin") << State::English << "abc, d."
                                         << "abc, d.";
}

void TestServiceTools::layoutTurnsTheKeys() {
    QFETCH(State, state);
    QFETCH(QString, typed);
    QTEST(KeyboardLayout::translate(typed, state), "result");

    // Typed into an editor, key by key.
    KeyboardLayout layout;
    if (state == State::Russian)
        layout.switchLayout();
    if (state != State::Pass)
        layout.switchLayout();
    QCOMPARE(layout.state(), state);
    QTextEdit editor;
    editor.installEventFilter(&layout);
    for (const QChar c : typed) {
        // As the system's layout delivers the key: its character in the event's text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&editor, &press);
    }
    QTEST(editor.toPlainText(), "result");
}

void TestServiceTools::layoutCommandAlternatesFromEnglish() {
    Tools t;
    const auto picture = [&t] {
        return t.actions.keyboardLayout->icon().pixmap(16).toImage();
    };
    const QImage russian = ActionIcons::russianLayout().pixmap(16).toImage();
    const QImage english = ActionIcons::englishLayout().pixmap(16).toImage();
    QVERIFY(russian != english);
    QCOMPARE(t.tools.keyboardLayout().state(), State::Pass);
    QCOMPARE(picture(), russian);
    QTest::keyClicks(&t.editor, QStringLiteral("d"));
    t.actions.keyboardLayout->trigger();
    QCOMPARE(t.tools.keyboardLayout().state(), State::English);
    QCOMPARE(picture(), english);
    t.actions.keyboardLayout->trigger();
    QCOMPARE(t.tools.keyboardLayout().state(), State::Russian);
    QCOMPARE(picture(), russian);
    QTest::keyClicks(&t.editor, QStringLiteral("f"));
    // Shortcuts keep their keys.
    QTest::keyClick(&t.editor, 'a', Qt::ControlModifier);
    QTest::keyClicks(&t.editor, QStringLiteral("l"));
    QCOMPARE(t.editor.toPlainText(), QStringLiteral("д"));
    t.actions.keyboardLayout->trigger();
    QCOMPARE(t.tools.keyboardLayout().state(), State::English);
}

void TestServiceTools::calculatorIsTheFirstProgramFound() {
    QTemporaryDir first;
    QTemporaryDir second;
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
    QCOMPARE(Calculator::find(candidates, paths), second.filePath(QStringLiteral("kcalc")));
    QCOMPARE(Calculator::find({"gnome-calculator"}, paths), QString());

    Tools t;
    t.tools.findCalculator({"gnome-calculator", "mate-calc"}, paths);
    QVERIFY(!t.actions.calculator->isEnabled());
    QCOMPARE(t.actions.calculator->statusTip(),
             QStringLiteral("Калькулятор не найден: установите одну из программ "
                            "gnome-calculator, mate-calc"));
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
    file.close();

    Tools t;
    t.prompts.cancelFile();
    t.tools.insertPicture();
    QVERIFY(t.editor.document()->isEmpty());
    t.prompts.answerFile(path);
    t.tools.insertPicture();
    QCOMPARE(t.editor.toPlainText(), QString(QChar(QChar::ObjectReplacementCharacter)));
    QCOMPARE(t.prompts.dialogs.size(), 2);
    QVERIFY(t.prompts.dialogs[0].filter.startsWith(QStringLiteral("Все рисунки|")));
    QVERIFY(t.prompts.unexpected.isEmpty());

    // The symbol table is made once and kept.
    t.actions.insertSymbol->trigger();
    SymbolTableWindow* table = t.tools.symbolTable();
    QVERIFY(table && table->isVisible());
    table->hide();
    t.actions.insertSymbol->trigger();
    QCOMPARE(t.tools.symbolTable(), table);
    QVERIFY(table->isVisible());
}

QTEST_MAIN(TestServiceTools)
#include "tst_servicetools.moc"
