/*
 * Tests the insertion of special characters, from the code tables to the window that offers them.
 * SymbolCharacters turns a code, a face and a charset number into a character and writes it at a
 * cursor; SymbolTableWindow lists the codes from 0x61 to 0xFF and inserts the chosen one into its
 * editor. The checks centre on what must stay untouched: the look of the surrounding text, the
 * clipboard, and edits made outside the window.
 */
#include "editor/CurrentText.h"
#include "editor/SymbolCharacters.h"
#include "editor/SymbolTableWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

using namespace Quorvandel;

namespace {

constexpr auto kClipboard = u"то, что учитель скопировал";

QTextCursor caretAt(QTextDocument& document, int position) {
    QTextCursor cursor(&document);
    // The character format read at a caret is that of the character before it, so position 3
    // describes the character at index 2.
    cursor.setPosition(position);
    return cursor;
}

QString familyAt(QTextDocument& document, int position) {
    return CurrentText::familyOf(caretAt(document, position).charFormat());
}

} // namespace

class TestSymbolTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codesGiveTheCharactersOfTheFace_data();
    void codesGiveTheCharactersOfTheFace();
    void insertionFormatsOnlyTheCharacter_data();
    void insertionFormatsOnlyTheCharacter();
    void insertionReplacesTheSelectionInOneStep();
    void windowListsTheCodesOfSymbol();
    void charsetAndSizeKeepTheItemsFontRefillsThem();
    void insertAndUndoInTheEditor();
};

void TestSymbolTable::codesGiveTheCharactersOfTheFace_data() {
    // The face "Symbol" or charset 2 selects the Symbol table, whichever comes with the other.
    // Otherwise charset 0 reads the code as Windows-1252 and 1 as Windows-1251, so 0xE9 is "é" or
    // "й".
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("charset");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("character");
    QTest::newRow("Symbol alpha") << "Symbol" << 2 << 0x61 << QStringLiteral("α");
    QTest::newRow("Symbol pi") << "Symbol" << 2 << 0x70 << QStringLiteral("π");
    QTest::newRow("Symbol at least") << "Symbol" << 2 << 0xB3 << QStringLiteral("≥");
    QTest::newRow("Symbol bullet") << "Symbol" << 2 << 0xB7 << QStringLiteral("•");
    QTest::newRow("Symbol whatever the charset") << "Symbol" << 0 << 0x70 << QStringLiteral("π");
    QTest::newRow("any face in charset 2") << "Arial" << 2 << 0x62 << QStringLiteral("β");
    QTest::newRow("Windows-1252") << "Arial" << 0 << 0xE9 << QStringLiteral("é");
    QTest::newRow("Windows-1252 euro") << "Arial" << 0 << 0x80 << QStringLiteral("€");
    QTest::newRow("Windows-1251") << "Arial" << 1 << 0xE9 << QStringLiteral("й");
    QTest::newRow("Windows-1251 yo") << "Arial" << 1 << 0xB8 << QStringLiteral("ё");
    QTest::newRow("Latin letter") << "Arial" << 1 << 0x61 << QStringLiteral("a");
}

void TestSymbolTable::codesGiveTheCharactersOfTheFace() {
    QFETCH(QString, face);
    QFETCH(int, charset);
    QFETCH(int, code);
    QTEST(QString(SymbolCharacters::character(code, face, charset)), "character");
}

void TestSymbolTable::insertionFormatsOnlyTheCharacter_data() {
    // For a Symbol character both the face and the size asked for give way to the text's: 20
    // points are requested and 11 expected.
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("charset");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("insertedFamily");
    QTest::addColumn<double>("insertedPoints");
    // A Symbol character is written in the face the text has at the caret.
    QTest::newRow("symbol") << "Symbol" << 2 << 20 << QStringLiteral("π")
                            << QStringLiteral("Liberation Serif") << 11.0;
    QTest::newRow("other face") << "Liberation Mono" << 1 << 20 << QStringLiteral("й")
                                << QStringLiteral("Liberation Mono") << 20.0;
    QTest::newRow("size 0 keeps the size") << "Liberation Mono" << 0 << 0 << QStringLiteral("é")
                                           << QStringLiteral("Liberation Mono") << 11.0;
}

void TestSymbolTable::insertionFormatsOnlyTheCharacter() {
    QFETCH(QString, face);
    QFETCH(int, charset);
    QFETCH(int, points);
    QTextDocument document;
    // A separate cursor writes the word with an explicit format, so later checks have a known face
    // and size to compare with.
    QTextCursor setup(&document);
    QTextCharFormat serif;
    serif.setFontFamilies({QStringLiteral("Liberation Serif")});
    serif.setFontPointSize(11);
    setup.insertText(QStringLiteral("слово"), serif);
    // The caret inside the word: the word keeps its look.
    QTextCursor cursor = caretAt(document, 2);
    // One code serves both other rows: 0xE9 is "й" in charset 1 and "é" in charset 0.
    const int code = face == QLatin1String("Symbol") ? 0x70 : 0xE9;
    SymbolCharacters::insert(cursor, code, face, charset, points);
    QString expected = QStringLiteral("слово");
    QFETCH(QString, character);
    expected.insert(2, character);
    QCOMPARE(document.toPlainText(), expected);
    // With the character at index 2, these carets follow the letters at 0, 1, 3 and 5. Position 3
    // is left out, as it reads the inserted character.
    for (int at : {1, 2, 4, 6})
        QCOMPARE(familyAt(document, at), QStringLiteral("Liberation Serif"));
    const QTextCharFormat inserted = caretAt(document, 3).charFormat();
    QTEST(CurrentText::familyOf(inserted), "insertedFamily");
    QTEST(inserted.fontPointSize(), "insertedPoints");
    // What is typed next continues the word's look.
    QCOMPARE(CurrentText::familyOf(cursor.charFormat()), QStringLiteral("Liberation Serif"));
    QCOMPARE(cursor.charFormat().fontPointSize(), 11.0);
}

void TestSymbolTable::insertionReplacesTheSelectionInOneStep() {
    QTextDocument document;
    document.setPlainText(QStringLiteral("угол x равен"));
    QTextCursor cursor = caretAt(document, 5);
    // Selects the "x" at index 5.
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    SymbolCharacters::insert(cursor, 0x61, QStringLiteral("Symbol"), 2, 12);
    QCOMPARE(document.toPlainText(), QStringLiteral("угол α равен"));
    // Removing the selection and inserting the character must form one undo step; otherwise "x"
    // would not be back after a single undo.
    document.undo();
    QCOMPARE(document.toPlainText(), QStringLiteral("угол x равен"));
}

void TestSymbolTable::windowListsTheCodesOfSymbol() {
    QTextEdit editor;
    SymbolTableWindow window(&editor);
    QCOMPARE(window.windowTitle(), QStringLiteral("Таблица символов"));
    QCOMPARE(window.face(), QStringLiteral("Symbol"));
    QCOMPARE(window.findChild<QFontComboBox*>()->currentText(), QStringLiteral("Symbol"));
    auto* size = window.findChild<QSpinBox*>(QStringLiteral("fontSize"));
    auto* charset = window.findChild<QSpinBox*>(QStringLiteral("charset"));
    QCOMPARE(size->value(), 12);
    QCOMPARE(size->maximum(), 48);
    QCOMPARE(charset->value(), 2);
    QCOMPARE(charset->maximum(), 2);
    auto* list = window.findChild<QListWidget*>();
    // The codes 0x61 to 0xFF, that is 255 - 97 + 1 = 159.
    QCOMPARE(list->count(), 159);
    QCOMPARE(list->item(0)->text(), QStringLiteral("α"));
    // Row 158 holds code 97 + 158 = 255, the last one.
    QCOMPARE(list->item(158)->text(), QString(QChar(SymbolCharacters::character(0xFF, {}, 2))));
    window.show();
    // Nothing is chosen and nothing has been inserted yet, so neither button has anything to act
    // on.
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("insert"))->isEnabled());
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("undo"))->isEnabled());
    QVERIFY(window.findChild<QPushButton*>(QStringLiteral("insert"))->isDefault());
}

void TestSymbolTable::charsetAndSizeKeepTheItemsFontRefillsThem() {
    QTextEdit editor;
    SymbolTableWindow window(&editor);
    auto* list = window.findChild<QListWidget*>();
    // A row is the code less 0x61, here 15.
    list->setCurrentRow(0x70 - 0x61);
    QCOMPARE(window.chosenCode(), 0x70);
    QListWidgetItem* item = list->item(0);
    window.findChild<QSpinBox*>(QStringLiteral("charset"))->setValue(1);
    window.findChild<QSpinBox*>(QStringLiteral("fontSize"))->setValue(30);
    // The same item object shows that the list was updated in place; refilling it would also have
    // lost the current row.
    QCOMPARE(list->item(0), item);
    QCOMPARE(window.chosenCode(), 0x70);
    QCOMPARE(list->font().pointSize(), 30);
    // Symbol stays Symbol whatever the character set.
    QCOMPARE(list->currentItem()->text(), QStringLiteral("π"));

    auto* fonts = window.findChild<QFontComboBox*>();
    // Only the text is set, so the test does not depend on the face being in the box's list.
    fonts->setEditText(QStringLiteral("Liberation Sans"));
    // Setting the text from code does not emit this signal, which stands for the user's choice, so
    // the test emits it.
    Q_EMIT fonts->textActivated(QStringLiteral("Liberation Sans"));
    QCOMPARE(window.face(), QStringLiteral("Liberation Sans"));
    QCOMPARE(list->count(), 159);
    // A new face refills the list and drops the choice; 0 means that no code is chosen.
    QCOMPARE(window.chosenCode(), 0);
    // Row 233 - 97 = 136. The charset is still the 1 set above, hence the Cyrillic letter.
    QCOMPARE(list->item(0xE9 - 0x61)->text(), QStringLiteral("й"));
    window.findChild<QSpinBox*>(QStringLiteral("charset"))->setValue(0);
    QCOMPARE(list->item(0xE9 - 0x61)->text(), QStringLiteral("é"));
}

void TestSymbolTable::insertAndUndoInTheEditor() {
    // A known text is put on the clipboard so that a later check can show that inserting does not
    // go through it.
    QApplication::clipboard()->setText(QString::fromUtf16(kClipboard));
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("угол  равен"));
    QTextCursor caret = editor.textCursor();
    // Between the two spaces.
    caret.setPosition(5);
    // textCursor() returns a copy, so a moved caret has to be handed back.
    editor.setTextCursor(caret);
    SymbolTableWindow window(&editor);
    window.show();
    auto* undo = window.findChild<QPushButton*>(QStringLiteral("undo"));
    auto* insert = window.findChild<QPushButton*>(QStringLiteral("insert"));
    // Before any insertion "Отмена" leaves the editor as it is.
    caret.insertText(QStringLiteral("!"));
    editor.setTextCursor(caret);
    window.undoInEditor();
    QCOMPARE(editor.toPlainText(), QStringLiteral("угол ! равен"));

    // Chosen with the mouse, as the user does.
    auto* list = window.findChild<QListWidget*>();
    // The rectangle is in viewport coordinates, so the click below goes to the viewport and not to
    // the list.
    const QRect beta = list->visualItemRect(list->item(0x62 - 0x61));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, beta.center());
    QCOMPARE(window.chosenCode(), 0x62);
    QVERIFY(insert->isEnabled());
    QTest::mouseClick(insert, Qt::LeftButton);
    // The second click shows that the choice survives an insertion, and that the next character
    // goes after the first.
    QTest::mouseClick(insert, Qt::LeftButton);
    QCOMPARE(editor.toPlainText(), QStringLiteral("угол !ββ равен"));
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf16(kClipboard));
    QVERIFY(undo->isEnabled());
    // Each click takes back one insertion, the latest first.
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(editor.toPlainText(), QStringLiteral("угол !β равен"));
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(editor.toPlainText(), QStringLiteral("угол ! равен"));

    // Shown again, the window has inserted nothing yet.
    window.hide();
    window.show();
    QVERIFY(!undo->isEnabled());
    // The "!" is now the next step in the editor's history, and it must survive because the window
    // did not insert it.
    window.undoInEditor();
    QCOMPARE(editor.toPlainText(), QStringLiteral("угол ! равен"));
}

// Widgets and the clipboard need a full QApplication.
QTEST_MAIN(TestSymbolTable)
#include "tst_symboltable.moc"
