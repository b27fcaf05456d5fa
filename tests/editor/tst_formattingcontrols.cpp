/*
 * Checks that the main window's formatting controls show the look of the text at the caret and
 * write the user's choice back into the document. Most tests fill the editor with the same two
 * lines, move the caret or selection by offset, trigger an action or a field, and then read the
 * character formats or the buttons. Where nothing may change, the document is written out as RTF
 * before and after and the bytes are compared. Prompts are scripted, and the modal paragraph
 * dialog is answered by a timer set before it opens. Later tests hand the commands to a second
 * editor, number lines while typing and insert page marks.
 */
#include "app/MainWindow.h"
#include "editor/CurrentText.h"
#include "editor/FormattingControls.h"
#include "editor/LineTools.h"
#include "editor/ParagraphDialog.h"
#include "editor/ParagraphMeasures.h"
#include "platform/OverrideCursor.h"
#include "project/ProjectModel.h"
#include "project/ProjectRecord.h"
#include "support/MainWindowFixture.h"
#include "text/PageMark.h"
#include "text/rtf/RtfWriter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

using namespace Quorvandel;

namespace {

// A window whose editor holds a small document: "обычный жирный мелкий" (the second word
// bold, the third in 8 points and red) and a second line, justified, "выровненный".
struct Window {
    // The tests count on these offsets: "обычный" takes 0 to 6, "жирный" 8 to 13, "мелкий" 15 to
    // 20, the paragraph break 21 and "выровненный" 22 to 32. Changing a word here moves the
    // numbers used throughout the tests.
    Window() {
        form = &fixture.start();
        editor = form->ui().editor;
        QTextCursor cursor(editor->document());
        QTextCharFormat plain;
        plain.setFontPointSize(12);
        plain.setFontFamilies({QStringLiteral("Liberation Serif")});
        QTextCharFormat bold = plain;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat small = plain;
        small.setFontPointSize(8);
        small.setForeground(QColor(255, 0, 0));
        cursor.insertText(QStringLiteral("обычный "), plain);
        cursor.insertText(QStringLiteral("жирный"), bold);
        cursor.insertText(QStringLiteral(" "), plain);
        cursor.insertText(QStringLiteral("мелкий"), small);
        QTextBlockFormat justified;
        justified.setAlignment(Qt::AlignJustify);
        cursor.insertBlock(justified, plain);
        cursor.insertText(QStringLiteral("выровненный"), plain);
        // Filling the document is itself undoable. With the history emptied, an undo takes back
        // only what the test did, and isUndoAvailable() tells whether a test has edited anything.
        editor->document()->clearUndoRedoStacks();
        select(0, 0);
    }
    // The selection keeps its direction: with an anchor of 20 and a position of 16 the caret
    // stands at its front. Equal numbers give a plain caret.
    void select(int anchor, int position) {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }
    // Gives the format of the character at this offset. A cursor reports the character before it,
    // hence the step of one: for offset 8, the first letter of "жирный", it stands at 9.
    QTextCharFormat formatAt(int position) const {
        QTextCursor cursor(editor->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
    const EditorActions& actions() const { return form->editorActions(); }
    QSpinBox* size() const { return form->ui().fontSize; }
    QFontComboBox* name() const { return form->ui().fontName; }
    QComboBox* colour() const { return form->ui().fontColor; }

    // Owns the window; the two pointers below it are borrowed and set in the constructor once the
    // window has started.
    MainWindowFixture fixture;
    MainWindow* form;
    QTextEdit* editor;
};

// Answers the next modal dialog: OK after `change` ran on it, or Отмена.
void answerParagraphDialog(const std::function<void(ParagraphDialog&)>& change, bool ok) {
    // Must be called before the action that opens the dialog, because that action does not return
    // until the dialog is closed. The zero timer fires in the dialog's own event loop. The
    // arguments are captured by value, since this function has returned by then.
    QTimer::singleShot(0, [change, ok] {
        auto* dialog = qobject_cast<ParagraphDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        change(*dialog);
        if (ok)
            dialog->accept();
        else
            dialog->reject();
    });
}

} // namespace

// Except for the page mark test, which builds one window per pass, each test run makes a single
// window with a fresh document, so offsets and undo history start the same.
class TestFormattingControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toolBarShowsTheCaret_data();
    void toolBarShowsTheCaret();
    void colourStaysWhileTheWaitCursorShows();
    void showingAMixedSelectionChangesNothing();
    void boldFollowsTheFirstCharacter();
    void scriptPositionsExcludeEachOther();
    void alignmentButtonsSetTheParagraph();
    void sizeAppliesOnConfirmOnly();
    void colourAppliesThePick();
    void colourListShowsItsLongestName();
    void standardEditingKeys_data();
    void standardEditingKeys();
    void buttonsFollowTheCaretAfterUndo();
    void missingFaceIsShownByItsName();
    void fontDialogKeepsAMissingFace();
    void otherEditorTakesTheCharacterCommands();
    void paragraphDialogWritesBackWhatItRead();
    void numberingWhileTyping();
    void newPageKeepsTheClipboardAndTheTypingFormat();
};

void TestFormattingControls::toolBarShowsTheCaret_data() {
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("centred");
    QTest::newRow("plain word") << 3 << 3 << false << 12 << "Черный" << true;
    QTest::newRow("bold word") << 11 << 11 << true << 12 << "Черный" << true;
    QTest::newRow("small red word") << 18 << 18 << false << 8 << "Красный" << true;
    // The controls follow the first selected character, not the caret: the caret is at 20 in the
    // small red word, yet offset 10 is bold, black and in 12 points.
    QTest::newRow("selection from the bold word") << 10 << 20 << true << 12 << "Черный" << true;
    // Selected backwards, the range still starts at 16, inside the red word, so red and 8 points
    // are shown.
    QTest::newRow("selection from the red word") << 20 << 16 << false << 8 << "Красный" << true;
    // A justified paragraph leaves the buttons as the previous caret place set them.
    QTest::newRow("justified line") << 26 << 26 << false << 12 << "Черный" << false;
}

void TestFormattingControls::toolBarShowsTheCaret() {
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(bool, bold);
    QFETCH(int, size);
    QFETCH(QString, colour);
    QFETCH(bool, centred);
    Window w;
    // This cursor stands at 0, so only the first line is centred; the second stays justified for
    // the last row.
    QTextCursor first(w.editor->document());
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    first.mergeBlockFormat(centre);
    // No row uses offset 2, so the select() after this one is a real caret move in each row and
    // makes the controls read the text again.
    w.select(2, 2);
    QVERIFY(w.actions().alignCenter->isChecked());
    // As a right-aligned place would have left the buttons.
    w.actions().alignRight->setChecked(true);
    // Checking the right button by code did not send triggered(), so the paragraph is still
    // centred. The first five rows must therefore correct the buttons, while the justified one
    // leaves them as they are.
    w.select(anchor, position);
    QCOMPARE(w.actions().bold->isChecked(), bold);
    QCOMPARE(w.size()->value(), size);
    QCOMPARE(w.name()->currentText(), u"Liberation Serif");
    QCOMPARE(w.colour()->currentText(), colour);
    QCOMPARE(w.actions().alignCenter->isChecked(), centred);
    QCOMPARE(w.actions().alignRight->isChecked(), !centred);
    QVERIFY(!w.actions().alignLeft->isChecked());
}

void TestFormattingControls::colourStaysWhileTheWaitCursorShows() {
    Window w;
    w.select(18, 18);
    QCOMPARE(w.colour()->currentText(), u"Красный");
    {
        // Lives to the end of this block; the colour list is expected to stand still for exactly
        // that long.
        OverrideCursor wait;
        w.select(3, 3);
        QCOMPARE(w.colour()->currentText(), u"Красный");
        // Only the colour waits. The size has already gone from 8 to 12 for the new place.
        QCOMPARE(w.size()->value(), 12);
    }
    // Offset 4 and not 3 again, so that the caret moves and the colour is read afresh; the end of
    // the wait alone is not relied on to refresh it.
    w.select(4, 4);
    QCOMPARE(w.colour()->currentText(), u"Черный");
}

void TestFormattingControls::showingAMixedSelectionChangesNothing() {
    Window w;
    const QByteArray before = RtfWriter::toRtf(*w.editor->document());
    w.select(0, w.editor->document()->characterCount() - 1);
    // Runs from the bold word into the red one, and the next line takes the same range backwards.
    // Filling the controls from mixed text must not be taken for a choice by the user and written
    // back.
    w.select(10, 20);
    w.select(20, 10);
    QCOMPARE(RtfWriter::toRtf(*w.editor->document()), before);
    // Catches what equal RTF would miss: an edit that changed nothing but still left an undo step.
    QVERIFY(!w.editor->document()->isUndoAvailable());
}

void TestFormattingControls::boldFollowsTheFirstCharacter() {
    Window w;
    // From the bold word into the plain one: bold goes from the whole selection.
    w.select(10, 17);
    QVERIFY(w.actions().bold->isChecked());
    // Offset 10 is bold, so the press means "off" and the range 10 to 16 loses it, including the
    // plain space and the two red letters that never had it.
    w.actions().bold->trigger();
    for (int i = 10; i < 17; ++i)
        QVERIFY(w.formatAt(i).fontWeight() < QFont::DemiBold);
    QVERIFY(!w.actions().bold->isChecked());
    // Caret inside a word: the whole word, in one undo step.
    w.select(2, 2);
    w.actions().bold->trigger();
    for (int i = 0; i < 7; ++i)
        QVERIFY(w.formatAt(i).fontWeight() >= QFont::DemiBold);
    // The space after the word is not part of it and stays as it was.
    QVERIFY(w.formatAt(7).fontWeight() < QFont::DemiBold);
    QVERIFY(w.actions().bold->isChecked());
    w.editor->undo();
    QVERIFY(w.formatAt(0).fontWeight() < QFont::DemiBold);
}

void TestFormattingControls::scriptPositionsExcludeEachOther() {
    Window w;
    w.select(2, 2);
    w.actions().superscript->trigger();
    QVERIFY(w.formatAt(0).verticalAlignment() == QTextCharFormat::AlignSuperScript);
    w.actions().subscript->trigger();
    QVERIFY(!w.actions().superscript->isChecked());
    QVERIFY(w.actions().subscript->isChecked());
    QVERIFY(w.formatAt(0).verticalAlignment() == QTextCharFormat::AlignSubScript);
    // Pressing the one that is on turns it off, so having neither checked is a valid state and
    // means normal text.
    w.actions().subscript->trigger();
    QVERIFY(!w.actions().superscript->isChecked());
    QVERIFY(!w.actions().subscript->isChecked());
    QVERIFY(w.formatAt(0).verticalAlignment() == QTextCharFormat::AlignNormal);
}

void TestFormattingControls::alignmentButtonsSetTheParagraph() {
    Window w;
    w.select(3, 25);
    w.actions().alignCenter->trigger();
    // The selection from 3 to 25 only touches both lines, yet each is centred whole. The mask
    // leaves out the vertical flags that share the same value.
    for (QTextBlock b = w.editor->document()->begin(); b.isValid(); b = b.next())
        QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(w.actions().alignCenter->isChecked());
    QVERIFY(!w.actions().alignLeft->isChecked());
    // A second click leaves it centred and checked.
    w.actions().alignCenter->trigger();
    QVERIFY(w.actions().alignCenter->isChecked());
}

void TestFormattingControls::sizeAppliesOnConfirmOnly() {
    Window w;
    w.select(2, 2);
    w.size()->setFocus();
    // With the old number selected, the typed "16" replaces it instead of being added to it.
    w.size()->selectAll();
    QTest::keyClicks(w.size(), QStringLiteral("16"));
    // Nothing while the number is typed.
    QCOMPARE(w.formatAt(0).fontPointSize(), 12.0);
    QTest::keyClick(w.size(), Qt::Key_Return);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(w.formatAt(i).fontPointSize(), 16.0);
    // Offset 8 starts the next word. With only a caret in the text, the new size covered the word
    // around it, 0 to 6, and no more.
    QCOMPARE(w.formatAt(8).fontPointSize(), 12.0);
    w.editor->undo();
    QCOMPARE(w.formatAt(0).fontPointSize(), 12.0);
    // 0 is no size at all.
    w.size()->setValue(0);
    QCOMPARE(w.formatAt(0).fontPointSize(), 12.0);
    // The one undo took back the whole size change, so an available step here could only come from
    // the 0.
    QVERIFY(!w.editor->document()->isUndoAvailable());
}

void TestFormattingControls::colourAppliesThePick() {
    Window w;
    // A selection from a black word into the red one shows black; nothing is recoloured.
    w.select(8, 20);
    QCOMPARE(w.colour()->currentText(), u"Черный");
    // Showing black for the mixed range must not write black into its red part.
    QCOMPARE(w.formatAt(18).foreground().color(), QColor(255, 0, 0));
    const int blue = w.colour()->findText(QStringLiteral("Синий"));
    QVERIFY(blue >= 0);
    w.colour()->setCurrentIndex(blue); // as a program would: not the user's pick
    QCOMPARE(w.formatAt(18).foreground().color(), QColor(255, 0, 0));
    // Qt sends activated() only for a pick by the user, never for setCurrentIndex(), so the signal
    // is sent by hand to stand for one.
    Q_EMIT w.colour()->activated(blue);
    for (int i = 8; i < 20; ++i)
        QCOMPARE(w.formatAt(i).foreground().color(), QColor(0, 0, 255));
}

// The list is wide enough for every colour's name beside its swatch: none is cut short.
void TestFormattingControls::colourListShowsItsLongestName() {
    Window w;
    QComboBox* colour = w.colour();
    colour->setCurrentIndex(colour->findText(QStringLiteral("Темно-красный")));
    // Filled by hand, since QComboBox keeps its own function for this protected. The style then
    // tells how much room is left for the swatch and the text beside the arrow.
    QStyleOptionComboBox option;
    option.initFrom(colour);
    option.currentText = colour->currentText();
    option.currentIcon = colour->itemIcon(colour->currentIndex());
    option.iconSize = colour->iconSize();
    const QRect field = colour->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxEditField, colour);
    // Goes through the whole list and not just the name chosen above, so a longer one added later
    // is measured too.
    for (const auto& [c, name] : FormattingControls::colours()) {
        const int needed =
            colour->iconSize().width() + 4 + colour->fontMetrics().horizontalAdvance(name);
        QVERIFY2(field.width() >= needed, qPrintable(name));
    }
}

// The keys of every editor: Ctrl+B, Ctrl+I, Ctrl+U switch the look of the text; Ctrl+A selects
// all; Ctrl+Y and Ctrl+Shift+Z take an undone step again.
void TestFormattingControls::standardEditingKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("property");
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << "bold";
    QTest::newRow("Ctrl+I") << int(Qt::Key_I) << "italic";
    QTest::newRow("Ctrl+U") << int(Qt::Key_U) << "underline";
}

void TestFormattingControls::standardEditingKeys() {
    QFETCH(int, key);
    QFETCH(QString, property);
    Window w;
    w.form->activateWindow();
    // The key combinations reach the actions as shortcuts, which need the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(w.form));
    w.editor->setFocus();
    const auto isSet = [&](int position) {
        const QTextCharFormat f = w.formatAt(position);
        return property == u"bold"     ? f.fontWeight() >= QFont::DemiBold
               : property == u"italic" ? f.fontItalic()
                                       : f.fontUnderline();
    };
    w.select(0, 7); // "обычный"
    QTest::keyClick(w.editor, Qt::Key(key), Qt::ControlModifier);
    for (int i = 0; i < 7; ++i)
        QVERIFY(isSet(i));
    // Offset 8 is in "жирный", which is bold from the start, so this check of the neighbouring
    // word has meaning only for italic and underline.
    QVERIFY(!isSet(8) || property == u"bold");
    QTest::keyClick(w.editor, Qt::Key(key), Qt::ControlModifier);
    QVERIFY(!isSet(3));
    // Undone and done again, by either key.
    QTest::keyClick(w.editor, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(isSet(3));
    QTest::keyClick(w.editor, Qt::Key_Y, Qt::ControlModifier);
    // Redo repeats the last undone step, and that was the second press, which took the look off.
    // So undo brings the look back and redo removes it again.
    QVERIFY(!isSet(3));
    QTest::keyClick(w.editor, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(isSet(3));
    QTest::keyClick(w.editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!isSet(3));
    QTest::keyClick(w.editor, Qt::Key_A, Qt::ControlModifier);
    // The paragraph break counts as one character in the selected text. The document's own count
    // has one more for its closing break, which cannot be selected, hence 34 - 1 = 33.
    QCOMPARE(w.editor->textCursor().selectedText().size(),
             w.editor->document()->characterCount() - 1);
}

// Undo brings the old look back under a caret that stays in the word: the buttons show it.
void TestFormattingControls::buttonsFollowTheCaretAfterUndo() {
    Window w;
    w.select(3, 3); // inside "обычный"
    QVERIFY(!w.actions().bold->isChecked());
    w.actions().bold->trigger();
    QVERIFY(w.actions().bold->isChecked());
    QVERIFY(w.formatAt(3).fontWeight() >= QFont::Bold);
    w.editor->undo();
    // Undo may shift the caret. From 1 to 7 the character before it is still a letter of
    // "обычный", so the buttons have to show that word.
    QVERIFY(w.editor->textCursor().position() > 0 && w.editor->textCursor().position() <= 7);
    QVERIFY(!w.editor->textCursor().hasSelection());
    // The QTRY macros run the event loop while they wait, so the controls may catch up a little
    // after undo() has returned.
    QTRY_VERIFY(!w.actions().bold->isChecked());
    w.editor->redo();
    QTRY_VERIFY(w.actions().bold->isChecked());
    // The size field follows too.
    w.select(3, 3);
    // A number set by code is applied at once; only a typed one waits for Return.
    w.size()->setValue(20);
    QCOMPARE(w.formatAt(3).fontPointSize(), 20.0);
    w.editor->undo();
    QTRY_COMPARE(w.size()->value(), 12);
}

void TestFormattingControls::missingFaceIsShownByItsName() {
    Window w;
    w.select(2, 2);
    w.name()->setFocus();
    w.name()->lineEdit()->selectAll();
    QTest::keyClicks(w.name()->lineEdit(), QStringLiteral("MS Sans Serif"));
    // The name is typed in full but not confirmed, so the text keeps its face.
    QCOMPARE(CurrentText::familyOf(w.formatAt(0)), u"Liberation Serif");
    QTest::keyClick(w.name()->lineEdit(), Qt::Key_Return);
    QCOMPARE(CurrentText::familyOf(w.formatAt(0)), u"MS Sans Serif");
    QCOMPARE(CurrentText::familyOf(w.formatAt(8)), u"Liberation Serif");
    w.editor->setFocus();
    // Another place in the same word makes the field read the name back from the text instead of
    // keeping what was typed. It must show the name as written there, whether or not such a font
    // is installed.
    w.select(1, 1);
    QCOMPARE(w.name()->currentText(), u"MS Sans Serif");
    // Passing through the field without typing writes nothing, whatever it shows.
    const QByteArray before = RtfWriter::toRtf(*w.editor->document());
    w.name()->setFocus();
    w.editor->setFocus();
    QCOMPARE(RtfWriter::toRtf(*w.editor->document()), before);
    // Makes sure the comparison above had something to lose: the typed name really is in the
    // output.
    QVERIFY(before.contains("MS Sans Serif"));
}

void TestFormattingControls::fontDialogKeepsAMissingFace() {
    Window w;
    w.select(2, 2);
    {
        QTextCursor cursor = w.editor->textCursor();
        // Writes the face straight into the format, not through the controls, so the name in the
        // text does not depend on the fonts installed.
        CurrentText(cursor).merge(CurrentText::familyChange(QStringLiteral("Tahoma")));
    }
    // The user confirms what the dialog showed (the substitute's name), only making it larger.
    QFont shown(QFontInfo(QFont(QStringLiteral("Tahoma"))).family(), 20);
    // The answer differs from the text in size and slant. Its family is whatever the system puts
    // in place of Tahoma, or Tahoma itself where that is installed; the checks hold either way.
    shown.setItalic(true);
    w.fixture.prompts.fontAnswers << shown;
    w.actions().font->trigger();
    // The dialog was asked with the name stored in the text and the old size, not with the
    // substitute's.
    QCOMPARE(w.fixture.prompts.shown.constLast(), u"font: Tahoma|12");
    // An answer naming just the substitute counts as no change of face, so Tahoma stays while the
    // size and the slant are taken over.
    QCOMPARE(CurrentText::familyOf(w.formatAt(0)), u"Tahoma");
    QCOMPARE(w.formatAt(0).fontPointSize(), 20.0);
    QVERIFY(w.formatAt(0).fontItalic());
    // Cancel changes nothing.
    w.fixture.prompts.fontAnswers << std::nullopt;
    // The empty answer queued above stands for a cancelled dialog.
    const QByteArray before = RtfWriter::toRtf(*w.editor->document());
    w.actions().font->trigger();
    QCOMPARE(RtfWriter::toRtf(*w.editor->document()), before);
}

void TestFormattingControls::otherEditorTakesTheCharacterCommands() {
    Window w;
    QTextEdit templateEditor;
    templateEditor.setPlainText(QStringLiteral("Шаблон билета"));
    QTextCursor inWord(templateEditor.document());
    inWord.setPosition(2);
    templateEditor.setTextCursor(inWord);
    // Chosen so that the two editors disagree: the main caret is in bold text, the template's in
    // plain. Which of them a command goes by can then be told from the result.
    w.select(11, 11); // the main editor's caret in its bold word
    QVERIFY(w.actions().bold->isChecked());
    QAction* markItem = nullptr;
    // The item is looked up by its caption, so a change of the wording has to be made here as
    // well.
    for (QAction* item : w.form->ui().editorContextMenu->actions())
        if (item->text() == u"Вставить метку - разделитель")
            markItem = item;
    QVERIFY(markItem && markItem->isEnabled());

    w.form->formatting().actOn(&templateEditor);
    // Page marks belong to the main editor only, so both ways to insert one are off while another
    // editor has the commands.
    QVERIFY(!w.actions().newPage->isEnabled());
    QVERIFY(!markItem->isEnabled());
    const QByteArray main = RtfWriter::toRtf(*w.editor->document());
    w.actions().italic->trigger();
    w.actions().bold->trigger();
    QCOMPARE(RtfWriter::toRtf(*w.editor->document()), main);
    // The buttons go on showing the main editor's bold word. Yet the press on a checked bold
    // button made the template's word bold, so a command decides from the text it acts on and not
    // from the button's state.
    QVERIFY(w.actions().bold->isChecked());
    QVERIFY(!w.actions().italic->isChecked());
    // The template's caret is at 2 inside "Шаблон", so its six letters, 0 to 5, take both looks.
    for (int i = 0; i < 6; ++i) {
        QTextCursor at(templateEditor.document());
        at.setPosition(i + 1);
        QVERIFY(at.charFormat().fontWeight() >= QFont::DemiBold);
        QVERIFY(at.charFormat().fontItalic());
    }
    // Bold again takes it off the template's word.
    w.actions().bold->trigger();
    QTextCursor at(templateEditor.document());
    at.setPosition(1);
    QVERIFY(at.charFormat().fontWeight() < QFont::DemiBold);

    // Null hands the commands back to the main editor.
    w.form->formatting().actOn(nullptr);
    QVERIFY(w.actions().newPage->isEnabled());
    QVERIFY(markItem->isEnabled());
    // An editor that goes away while it has the commands gives them back.
    {
        QTextEdit passing;
        w.form->formatting().actOn(&passing);
        // The commands have moved on before the first editor is destroyed at the end of the block.
        // Its end must not take them away from the editor that has them now.
        w.form->formatting().actOn(&templateEditor);
        QVERIFY(!w.actions().newPage->isEnabled());
    }
    QVERIFY(!w.actions().newPage->isEnabled());
    w.form->formatting().actOn(nullptr);
    QVERIFY(w.actions().newPage->isEnabled());
    {
        // Destroyed this time while it still has the commands. The controls must drop their
        // pointer to it by themselves, as no actOn(nullptr) follows.
        QTextEdit passing;
        w.form->formatting().actOn(&passing);
    }
    QVERIFY(!w.form->formatting().otherEditor());
    QVERIFY(w.actions().newPage->isEnabled());
    w.select(2, 2);
    w.actions().italic->trigger();
    QVERIFY(w.formatAt(0).fontItalic());
}

void TestFormattingControls::paragraphDialogWritesBackWhatItRead() {
    Window w;
    QTextCursor cursor(w.editor->document());
    ParagraphMeasures set;
    // The values all differ from one another, so two fields swapped on the way to the dialog or
    // back would show.
    set.firstIndent = 20;
    set.leftIndent = -10;
    set.rightIndent = 5;
    set.spaceBefore = 3;
    set.spaceAfter = 4;
    set.lineSpacing = 14;
    // The cursor is at 0, so only the first line gets these measures.
    set.applyTo(cursor);
    w.editor->document()->clearUndoRedoStacks();
    const QByteArray before = RtfWriter::toRtf(*w.editor->document());
    w.select(2, 2);

    // Queued before the trigger below. Capturing the measures by reference is sound because
    // trigger() returns only after the dialog has been answered, and they change later than that.
    answerParagraphDialog(
        [&set](ParagraphDialog& dialog) {
            QVERIFY(dialog.measures() == set);
            QCOMPARE(dialog.firstIndent->value(), 20);
            QCOMPARE(dialog.leftIndent->value(), -10);
            QCOMPARE(dialog.windowTitle(), u"Параметры абзаца");
        },
        true);
    w.actions().paragraph->trigger();
    // OK with nothing touched must give the same bytes, so no measure may be rounded or lost
    // between the text and the fields.
    QCOMPARE(RtfWriter::toRtf(*w.editor->document()), before);

    answerParagraphDialog([](ParagraphDialog& dialog) { dialog.spaceAfter->setValue(30); }, false);
    w.actions().paragraph->trigger();
    QCOMPARE(RtfWriter::toRtf(*w.editor->document()), before);

    // OK over both lines gives both the first line's values with the one change.
    w.select(3, 25);
    answerParagraphDialog([](ParagraphDialog& dialog) { dialog.spaceAfter->setValue(30); }, true);
    w.actions().paragraph->trigger();
    // Changed only after the dialog has closed; from here it is what both lines should have. The
    // second line had none of these measures before and takes them all from the first.
    set.spaceAfter = 30;
    for (QTextBlock b = w.editor->document()->begin(); b.isValid(); b = b.next())
        QVERIFY(ParagraphMeasures::of(b.blockFormat()) == set);
    w.editor->undo();
    // One undo clears both lines, so the change to several paragraphs is a single step.
    QCOMPARE(RtfWriter::toRtf(*w.editor->document()), before);
}

void TestFormattingControls::numberingWhileTyping() {
    Window w;
    QApplication::clipboard()->setText(QStringLiteral("что было у пользователя"));
    QAction* numbering = w.actions().autoNumber;
    // Kept so that the icon after switching on can be told apart from this one.
    const QString offIcon = numbering->icon().name();
    // The caret is in the second line, which becomes number 1: counting starts at the caret's
    // paragraph and not at the top of the document.
    w.select(26, 26);
    numbering->trigger();
    QVERIFY(numbering->isChecked());
    QCOMPARE(numbering->text(), u"Отключить автонумерацию");
    QCOMPARE(numbering->toolTip(), u"Отключить автонумерацию");
    // A picture of its own, one the theme has.
    QVERIFY(!numbering->icon().pixmap(22).isNull());
    QVERIFY(numbering->icon().name() != offIcon);
    QCOMPARE(w.editor->document()->lastBlock().text(), u"  1. выровненный");
    // Return in the middle of the line would split "выровненный"; at the end it opens a new line,
    // which gets the next number.
    w.editor->moveCursor(QTextCursor::End);
    QTest::keyClick(w.editor, Qt::Key_Return);
    QTest::keyClicks(w.editor, QStringLiteral("second"));
    QCOMPARE(w.editor->document()->lastBlock().text(), u"  2. second");
    numbering->trigger();
    QVERIFY(!numbering->isChecked());
    QCOMPARE(numbering->text(), u"Включить автонумерацию");
    QTest::keyClick(w.editor, Qt::Key_Return);
    // With numbering off, Return opens a line with nothing in it, while the lines numbered before
    // keep their numbers.
    QCOMPARE(w.editor->document()->lastBlock().text(), QString());
    // Neither the switch nor the numbers put in while typing may go through the clipboard, where
    // the user's own text would be lost.
    QCOMPARE(QApplication::clipboard()->text(), u"что было у пользователя");
}

void TestFormattingControls::newPageKeepsTheClipboardAndTheTypingFormat() {
    for (const bool hidden : {false, true}) {
        Window w;
        // The option is set before the mark is inserted, as it decides the colour the mark gets.
        w.form->workspace().project().editOptions(
            [hidden](ProjectRecord& rec) { rec.setHidesPageMark(hidden); });
        QApplication::clipboard()->setText(QStringLiteral("буфер"));
        w.select(8, 8);
        w.actions().newPage->trigger();
        // Blocks count from 0, so the mark is the third paragraph and the caret is expected in the
        // one after it.
        const QTextBlock mark = w.editor->document()->findBlockByNumber(2);
        QCOMPARE(mark.text(), PageMark::line());
        // At the start of a paragraph that has text, a cursor reports the character after it, here
        // the first one of the mark.
        const QTextCharFormat markFormat = QTextCursor(mark).charFormat();
        QCOMPARE(markFormat.fontPointSize(), 6.0);
        // White exactly when the option is on. The size of 6 points is the same in both passes.
        QCOMPARE(markFormat.foreground().color() == QColor(255, 255, 255), hidden);
        QCOMPARE(w.editor->textCursor().blockNumber(), 3);
        QTest::keyClicks(w.editor, QStringLiteral("Ticket"));
        // Reads the "e" of "Ticket", the last letter but one. What is typed after the mark has to
        // be in the 12 points of the text around it, not small or white like the mark.
        const QTextCharFormat typed = w.formatAt(w.editor->textCursor().position() - 2);
        QCOMPARE(typed.fontPointSize(), 12.0);
        QVERIFY(typed.foreground().color() != QColor(255, 255, 255));
        QCOMPARE(QApplication::clipboard()->text(), u"буфер");
    }
}

QTEST_MAIN(TestFormattingControls)
#include "tst_formattingcontrols.moc"
