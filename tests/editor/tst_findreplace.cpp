/*
 * Checks the find and replace command directly on a QTextDocument, without an editor window. A row
 * gives a text with its selection marked in it; parse() turns that into text and positions, Editor
 * builds the document and runs one action from that selection, and marked() writes the result back
 * in the same notation for comparison. The command takes its options from settings(), returns the
 * new selection and reports through ScriptedPrompts, whose shown list is checked beside the text.
 * A run can change the settings too: a hit in Find, Replace or ReplaceAll switches fromStart off.
 */
#include "editor/FindReplaceCommand.h"
#include "support/ScriptedPrompts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// Lets SearchAction travel in a QVariant, which addColumn and QFETCH need. The macro has to stand
// outside any namespace and before the first such use.
Q_DECLARE_METATYPE(Quorvandel::SearchAction)

using namespace Quorvandel;

namespace {

// Texts with the editor's selection marked: "{…}" around a selection, "|" at a caret with
// nothing selected; "\n" between lines.
struct Marked {
    // The positions count in the text without its marks: "a {b}" gives "a b" with anchor 2 and
    // position 3. With a caret both are equal, and with no mark at all both stay 0.
    QString text;
    int anchor = 0;
    int position = 0;
};

// A mark records the length of the text collected so far, which is the position of the next
// character. The three mark characters never reach the text, so a row cannot search for them.
Marked parse(const QString& marked) {
    Marked m;
    for (const QChar c : marked) {
        if (c == u'|')
            m.anchor = m.position = int(m.text.size());
        else if (c == u'{')
            m.anchor = int(m.text.size());
        else if (c == u'}')
            m.position = int(m.text.size());
        else
            m.text += c;
    }
    return m;
}

// The reverse of parse(). Raw text holds one character per document position, a paragraph
// separator included, so cursor positions can be used as string indexes directly.
QString marked(const QTextCursor& cursor) {
    QString text = cursor.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    if (!cursor.hasSelection())
        return text.insert(cursor.position(), u'|');
    // The end goes in first; inserting the opening mark first would move the end by one. The marks
    // show the range only, not which side the anchor is on.
    text.insert(cursor.selectionEnd(), u'}');
    return text.insert(cursor.selectionStart(), u'{');
}

// A document with its selection, the command over it and the prompts it talks to.
struct Editor {
    // The order of these members matters: the command is constructed from the document and the
    // prompts, so they must exist before it and be destroyed after it.
    QTextDocument document;
    ScriptedPrompts prompts;
    FindReplaceCommand command{document, prompts};
    QTextCursor selection{&document};

    explicit Editor(const QString& markedText) {
        const Marked m = parse(markedText);
        // Each \n in the text starts a new block here. The selection is set afterwards, because
        // its positions exist only once the text is in place.
        QTextCursor(&document).insertText(m.text);
        selection.setPosition(m.anchor);
        selection.setPosition(m.position, QTextCursor::KeepAnchor);
    }
    // The returned cursor is kept as the selection, so a second run continues where the first
    // ended, as repeated commands in an editor would.
    QString run(SearchAction action) {
        selection = command.run(action, selection);
        return marked(selection);
    }
};

// How a row sets the search: the letters F (forward), B (backward), S (from the beginning),
// C (from the caret), W (whole word) and M (match case), in any order.
void applyOptions(SearchSettings& settings, const QString& options) {
    // Only B, S, W and M are looked for. F and C are there for the reader: a row without B
    // searches forward, and one without S starts from the caret. All four settings are
    // overwritten, whatever they were.
    settings.forward = !options.contains(u'B');
    settings.fromStart = options.contains(u'S');
    settings.wholeWord = options.contains(u'W');
    settings.matchCase = options.contains(u'M');
}

// The prefix "message: " is part of the recorded entry, so an error or a confirmation with the
// same words would not match.
QString notFound(const char* findText) {
    return QStringLiteral("message: Текст \"%1\" не найден.").arg(QString::fromUtf8(findText));
}

} // namespace

// Every row gets a fresh Editor, so settings changed by one run do not reach the next.
class TestFindReplace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void find_data();
    void find();
    void replace_data();
    void replace();
    void replaceAll_data();
    void replaceAll();
    void findAllCountsWithoutMovingTheSelection_data();
    void findAllCountsWithoutMovingTheSelection();
    void refusalsSayWhatIsMissing_data();
    void refusalsSayWhatIsMissing();
    void aHitTurnsFromTheBeginningIntoFromTheCaret_data();
    void aHitTurnsFromTheBeginningIntoFromTheCaret();
    void replacementsAreOneUndoStepInTheReplacedFormat();
    void theClipboardIsLeftAlone();
    void replaceAllOfAWholeQuestionFile();
};

void TestFindReplace::find_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("after"); // the same as before when nothing is found

    const auto row = [](const char* name, const char* before, const char* findText,
                        const char* options, const char* after) {
        QTest::newRow(name) << QString::fromUtf8(before) << QString::fromUtf8(findText)
                            << QString::fromLatin1(options) << QString::fromUtf8(after);
    };
    // With S the position is ignored: the caret stands before the second occurrence, yet the first
    // is selected.
    row("from the beginning", "вопрос |вопрос", "вопрос", "FS", "{вопрос} вопрос");
    row("the occurrence at the caret", "Ответ: |вопрос вопрос", "вопрос", "FC",
        "Ответ: {вопрос} вопрос");
    // A forward search starts at the end of the selection, so repeating Find moves on instead of
    // hitting the same occurrence again.
    row("after the selected occurrence", "{вопрос} вопрос", "вопрос", "FC", "вопрос {вопрос}");
    // This holds for a selection of other text too: the occurrence inside it is passed over.
    row("after a selection of other text", "{Ответ: вопрос} вопрос", "вопрос", "FC",
        "Ответ: вопрос {вопрос}");
    // Nothing follows the selected occurrence and the search does not start over, so the selection
    // stays and the message is shown.
    row("no wrap-around", "вопрос {вопрос}", "вопрос", "FC", "вопрос {вопрос}");
    row("Cyrillic capitals", "Ответ: |вопрос", "ВОПРОС", "FC", "Ответ: {вопрос}");
    row("Latin capitals", "|Test", "tEST", "FC", "{Test}");
    row("ё and Ё", "|ВСЁ", "всё", "FC", "{ВСЁ}");
    row("case kept", "|ВОПРОС вопрос", "вопрос", "FCM", "ВОПРОС {вопрос}");
    row("case kept, none", "|ВОПРОС", "вопрос", "FCM", "|ВОПРОС");
    row("line breaks count one position", "Первый\nвторой |вопрос", "вопрос", "FC",
        "Первый\nвторой {вопрос}");
    row("on the next line", "Первый вопрос|\nвторой вопрос", "вопрос", "FC",
        "Первый вопрос\nвторой {вопрос}");

    // In whole word mode the characters on both sides of a hit must not belong to a word. These
    // rows show that letters of any alphabet, digits and the underscore do belong to one, while
    // punctuation, line breaks and the ends of the text do not.
    row("whole word: not in a longer word", "|вопросы вопрос", "вопрос", "FCW", "вопросы {вопрос}");
    row("whole word: underscore", "|вопрос_1 вопрос", "вопрос", "FCW", "вопрос_1 {вопрос}");
    row("whole word: digit", "|вопрос1 вопрос", "вопрос", "FCW", "вопрос1 {вопрос}");
    row("whole word: ё", "|вопросё вопрос", "вопрос", "FCW", "вопросё {вопрос}");
    row("whole word: в inside всё", "|всё вс", "вс", "FCW", "всё {вс}");
    row("whole word: other alphabets", "|Ωток ток", "ток", "FCW", "Ωток {ток}");
    row("whole word: text start", "вопрос, |вопрос", "вопрос", "FSW", "{вопрос}, вопрос");
    row("whole word: text end", "|Ответ на вопрос", "вопрос", "FCW", "Ответ на {вопрос}");
    row("whole word: punctuation", "|«вопрос».", "вопрос", "FCW", "«{вопрос}».");
    row("whole word: line ends", "a\n|вопрос\nb", "вопрос", "FCW", "a\n{вопрос}\nb");
    // The character before the caret still counts: ток follows ис directly, so it is no whole word
    // although the search begins exactly there.
    row("whole word: the caret is no boundary", "ис|ток", "ток", "FCW", "ис|ток");
    // 105 also begins with 10, but the 5 after it makes it a longer word. The next row starts
    // behind the real hit and so finds nothing.
    row("whole word: digits", "В 10 классе 105 страниц", "10", "FSW", "В {10} классе 105 страниц");
    row("whole word: digits, after the first", "В {10} классе 105 страниц", "10", "FCW",
        "В {10} классе 105 страниц");

    row("backward: just after an occurrence", "вопрос вопрос|", "вопрос", "BC", "вопрос {вопрос}");
    row("backward: before the selection", "вопрос {вопрос}", "вопрос", "BC", "{вопрос} вопрос");
    // A backward hit must end at or before the caret. Here the caret is at 10 and the second
    // occurrence spans 7 to 13, so the first one, 0 to 6, is selected.
    row("backward: the caret inside", "вопрос воп|рос", "вопрос", "BC", "{вопрос} вопрос");
    row("backward: none", "|вопрос", "вопрос", "BC", "|вопрос");
    row("backward: the caret is no boundary", "вопрос|ы", "вопрос", "BCW", "вопрос|ы");
    // Nothing lies before the beginning, so S overrides the direction and the first occurrence is
    // found.
    row("backward from the beginning runs forward", "вопрос |вопрос", "вопрос", "BS",
        "{вопрос} вопрос");
}

void TestFindReplace::find() {
    QFETCH(QString, before);
    QFETCH(QString, findText);
    QFETCH(QString, options);
    QFETCH(QString, after);
    Editor editor(before);
    editor.command.settings().findText = findText;
    applyOptions(editor.command.settings(), options);
    QCOMPARE(editor.run(SearchAction::Find), after);
    // An unchanged selection is read as "not found" and must come with the message. A row whose
    // hit is exactly the text already selected would therefore be judged wrongly.
    const QStringList message =
        before == after ? QStringList{notFound(qPrintable(findText))} : QStringList{};
    QCOMPARE(editor.prompts.shown, message);
}

// Replace works in two steps: it replaces the selection only if that is itself an occurrence, then
// selects the next one. The last column says whether that second step finds anything.
void TestFindReplace::replace_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("nextFound");

    QTest::newRow("the selected occurrence, then the next selected") << "{кот} и кот"
                                                                     << "FC"
                                                                     << "кит и {кот}" << true;
    // The replacement is made although no further occurrence follows, so the message can appear
    // after a successful replacement. The caret is left behind the new text.
    QTest::newRow("the second selected: the first stays") << "кот и {кот}"
                                                          << "FC"
                                                          << "кот и кит|" << false;
    // Without a selected occurrence the first call changes no text; it only shows what the next
    // call would replace.
    QTest::newRow("nothing selected: the next is only selected") << "|кот и кот"
                                                                 << "FC"
                                                                 << "{кот} и кот" << true;
    QTest::newRow("other text selected: the next is only selected") << "{и} кот"
                                                                    << "FC"
                                                                    << "и {кот}" << true;
    QTest::newRow("from the beginning") << "кот |кот"
                                        << "FS"
                                        << "{кот} кот" << true;
    QTest::newRow("backward: the previous is selected next") << "кот и {кот}"
                                                             << "BC"
                                                             << "{кот} и кит" << true;
    QTest::newRow("backward: none before") << "{кот}"
                                           << "BC"
                                           << "кит|" << false;
    QTest::newRow("case ignored") << "{КОТ} кот"
                                  << "FC"
                                  << "кит {кот}" << true;
    // The selected letters match, but ик follows them, so they are no whole word and stay as they
    // are.
    QTest::newRow("whole word: a part of a word is no occurrence") << "{кот}ик кот"
                                                                   << "FCW"
                                                                   << "котик {кот}" << true;
}

void TestFindReplace::replace() {
    QFETCH(QString, before);
    QFETCH(QString, options);
    Editor editor(before);
    editor.command.settings().findText = QStringLiteral("кот");
    editor.command.settings().replaceText = QStringLiteral("кит");
    applyOptions(editor.command.settings(), options);
    // QTEST fetches the expected value from the named column itself, so after needs no QFETCH.
    QTEST(editor.run(SearchAction::Replace), "after");
    QFETCH(bool, nextFound);
    QCOMPARE(editor.prompts.shown, nextFound ? QStringList{} : QStringList{notFound("кот")});
}

void TestFindReplace::replaceAll_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("replaceText");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("count");

    const auto row = [](const char* name, const char* before, const char* findText,
                        const char* replaceText, const char* options, const char* after,
                        int count) {
        QTest::newRow(name) << QString::fromUtf8(before) << QString::fromUtf8(findText)
                            << QString::fromUtf8(replaceText) << QString::fromLatin1(options)
                            << QString::fromUtf8(after) << count;
    };
    row("every occurrence from the beginning", "aa|aa", "a", "b", "FS", "bbbb|", 4);
    row("whole numbers", "|В 10 классе 105 страниц", "10", "12", "FSW", "В 12| классе 105 страниц",
        1);
    row("whole words", "|ток исток", "ток", "I", "FSW", "I| исток", 1);
    row("forward from the caret", "a |a a", "a", "b", "FC", "a b b|", 2);
    // A selected occurrence is included, so the run starts at the start of the selection: two are
    // replaced, not one.
    row("forward from a selected occurrence", "a {a} a", "a", "b", "FC", "a b b|", 2);
    // A selection that is no occurrence is skipped whole, including the two a inside it, and only
    // the one after it is replaced.
    row("forward after other selected text", "{a a} a", "a", "b", "FC", "a a b|", 1);
    // Replacing runs from right to left here, so the last replacement is the leftmost one and the
    // caret stays behind it.
    row("backward from the caret", "a a| a", "a", "b", "BC", "b| b a", 2);
    row("backward from a selected occurrence", "a {a} a", "a", "b", "BC", "b| b a", 2);
    // New text is never searched again. Otherwise the a in each inserted aa would match and the
    // run would not end.
    row("backward: the replacement holds the find text", "ab ab|", "a", "aa", "BC", "aa|b aab", 2);
    row("forward: the replacement holds the find text", "|a a", "a", "aa", "FS", "aa aa|", 2);
    // The last a ends at position 5 and three replacements add two characters each, so the caret
    // belongs at 5 + 6 = 11, the end of the new text.
    row("a longer replacement shifts the caret", "|a\na\na", "a", "три", "FS", "три\nтри\nтри|", 3);
    row("a shorter replacement shifts the caret", "|кот\nкот", "кот", "к", "FS", "к\nк|", 2);
    row("Cyrillic case", "|Кот кот КОТ", "кот", "пёс", "FS", "пёс пёс пёс|", 3);
    // Hits do not share characters, so the direction decides the outcome: from the left, positions
    // 0 to 2 are replaced and an a remains behind; from the right, 1 to 3 are and an a remains in
    // front.
    row("overlapping occurrences, left to right", "|aaa", "aa", "b", "FS", "b|a", 1);
    row("overlapping occurrences, right to left", "aaa|", "aa", "b", "BC", "ab|", 1);
    row("twelve", "|кот кот кот кот кот кот кот кот кот кот кот кот", "кот", "пёс", "FS",
        "пёс пёс пёс пёс пёс пёс пёс пёс пёс пёс пёс пёс|", 12);
    row("none", "|xyz", "a", "b", "FS", "|xyz", 0);
}

void TestFindReplace::replaceAll() {
    QFETCH(QString, before);
    QFETCH(QString, findText);
    QFETCH(QString, options);
    QFETCH(QString, after);
    Editor editor(before);
    editor.command.settings().findText = findText;
    QFETCH(QString, replaceText);
    editor.command.settings().replaceText = replaceText;
    applyOptions(editor.command.settings(), options);
    QCOMPARE(editor.run(SearchAction::ReplaceAll), after);
    // It says how many it replaced; "not found" only when there was none.
    QFETCH(int, count);
    QCOMPARE(editor.prompts.shown,
             QStringList{count == 0 ? notFound(qPrintable(findText))
                                    : QStringLiteral("message: Заменено: %1").arg(count)});
}

void TestFindReplace::findAllCountsWithoutMovingTheSelection_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("message");

    // 21 occurrences, each with a space after it; the caret is appended to the end in the row
    // itself.
    const QString a21 = QStringLiteral("a ").repeated(21);
    QTest::newRow("none") << "|b"
                          << "FS" << false << "Текст \"a\" не найден.";
    // Russian chooses the form by number: 1, 5 and 21 take раз, 2 and 4 take раза. 21 shows that
    // the last digit counts and not just whether the number is above 4.
    QTest::newRow("1") << "|a"
                       << "FS" << false << "Текст \"a\" найден 1 раз.";
    QTest::newRow("2") << "a |a"
                       << "FS" << false << "Текст \"a\" найден 2 раза.";
    QTest::newRow("4") << "a a a |a"
                       << "FS" << false << "Текст \"a\" найден 4 раза.";
    QTest::newRow("5") << "a a a a |a"
                       << "FS" << false << "Текст \"a\" найден 5 раз.";
    QTest::newRow("21") << a21 + u'|' << "FS" << false << "Текст \"a\" найден 21 раз.";
    QTest::newRow("forward from the caret") << "a a |a a"
                                            << "FC" << false << "Текст \"a\" найден 2 раза.";
    // The selected occurrence is counted as well, as in ReplaceAll, so the count tells how many a
    // replacement of all would change.
    QTest::newRow("forward from a selected occurrence")
        << "a {a} a"
        << "FC" << false << "Текст \"a\" найден 2 раза.";
    QTest::newRow("backward from the caret") << "a a |a a a"
                                             << "BC" << false << "Текст \"a\" найден 2 раза.";
    QTest::newRow("whole words") << "|a ab a"
                                 << "FSW" << false << "Текст \"a\" найден 2 раза.";
    QTest::newRow("English: one") << "|a"
                                  << "FS" << true << "Text \"a\" found 1 time.";
    QTest::newRow("English: three") << "|a a a"
                                    << "FS" << true << "Text \"a\" found 3 times.";
    QTest::newRow("English: none") << "|b"
                                   << "FS" << true << "Text \"a\" not found.";
}

void TestFindReplace::findAllCountsWithoutMovingTheSelection() {
    QFETCH(QString, before);
    QFETCH(QString, options);
    Editor editor(before);
    editor.command.settings().findText = QStringLiteral("a");
    applyOptions(editor.command.settings(), options);
    QFETCH(bool, english);
    // Russian is what the settings start with, as the other rows rely on it without setting it.
    if (english)
        editor.command.settings().language = SearchLanguage::English;
    QCOMPARE(editor.run(SearchAction::FindAll), before);
    QFETCH(QString, message);
    QCOMPARE(editor.prompts.shown, QStringList{QStringLiteral("message: ") + message});
    // Counting moves nothing, so it must not turn a search from the beginning into one from the
    // caret either.
    QCOMPARE(editor.command.settings().fromStart, options.contains(u'S'));
}

// Each row lacks one thing and expects the question that names it: where to search, what to search
// for or what to replace it with.
void TestFindReplace::refusalsSayWhatIsMissing_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("replaceText");
    QTest::addColumn<SearchAction>("action");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty document") << "|"
                                    << "a"
                                    << "b" << SearchAction::Find << "Где искать?";
    QTest::newRow("empty document, count") << "|"
                                           << "a"
                                           << "b" << SearchAction::FindAll << "Где искать?";
    QTest::newRow("empty find text") << "|a"
                                     << ""
                                     << "b" << SearchAction::Find << "Что искать?";
    QTest::newRow("empty find text, count") << "|a"
                                            << ""
                                            << "b" << SearchAction::FindAll << "Что искать?";
    // An empty replacement is refused, so this command cannot be used to delete text: the selected
    // a stays.
    QTest::newRow("empty replacement") << "{a}"
                                       << "a"
                                       << "" << SearchAction::Replace << "Чем заменить?";
    QTest::newRow("empty replacement, all") << "|a"
                                            << "a"
                                            << "" << SearchAction::ReplaceAll << "Чем заменить?";
}

void TestFindReplace::refusalsSayWhatIsMissing() {
    QFETCH(QString, before);
    QFETCH(SearchAction, action);
    Editor editor(before);
    QFETCH(QString, findText);
    QFETCH(QString, replaceText);
    editor.command.settings().findText = findText;
    editor.command.settings().replaceText = replaceText;
    QCOMPARE(editor.run(action), before);
    QFETCH(QString, message);
    QCOMPARE(editor.prompts.shown, QStringList{QStringLiteral("message: ") + message});
    // Settings start with fromStart on, and a refused run leaves it so.
    QVERIFY(editor.command.settings().fromStart);
}

// After a hit the search has to go on from there; with fromStart still on, every further Find
// would select the first occurrence again. Without a hit, or when only counting, the setting
// stays.
void TestFindReplace::aHitTurnsFromTheBeginningIntoFromTheCaret_data() {
    QTest::addColumn<SearchAction>("action");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<bool>("fromStartAfter");

    QTest::newRow("find") << SearchAction::Find << "a" << false;
    QTest::newRow("find, none") << SearchAction::Find << "x" << true;
    QTest::newRow("replace") << SearchAction::Replace << "a" << false;
    QTest::newRow("replace all") << SearchAction::ReplaceAll << "a" << false;
    QTest::newRow("replace all, none") << SearchAction::ReplaceAll << "x" << true;
    QTest::newRow("count") << SearchAction::FindAll << "a" << true;
}

void TestFindReplace::aHitTurnsFromTheBeginningIntoFromTheCaret() {
    QFETCH(SearchAction, action);
    // Nothing is selected, so the Replace row only finds the a; that alone is enough to switch
    // fromStart off.
    Editor editor(QStringLiteral("b a|"));
    SearchSettings& settings = editor.command.settings();
    QFETCH(QString, findText);
    settings.findText = findText;
    settings.replaceText = QStringLiteral("c");
    settings.forward = false; // backward with from the beginning: the search runs forward
    editor.run(action);
    QTEST(settings.fromStart, "fromStartAfter");
    // The forward run was forced by fromStart, so the chosen direction must survive it and apply
    // to the next search.
    QVERIFY(!settings.forward);
}

void TestFindReplace::replacementsAreOneUndoStepInTheReplacedFormat() {
    Editor editor(QStringLiteral("|"));
    QTextCursor writer(&editor.document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Builds "кот и кот" with the second word bold, then a second line with кот in the default
    // format.
    writer.insertText(QStringLiteral("кот и "));
    writer.insertText(QStringLiteral("кот"), bold);
    writer.insertBlock();
    writer.insertText(QStringLiteral("кот"));
    const QString original = editor.document.toRawText();
    // The writer's insertions carried the old cursor along to the end, so the selection is set up
    // again at the start.
    editor.selection = QTextCursor(&editor.document);
    editor.command.settings().findText = QStringLiteral("кот");
    editor.command.settings().replaceText = QStringLiteral("котёнок");
    QCOMPARE(editor.run(SearchAction::ReplaceAll), QStringLiteral("котёнок и котёнок\nкотёнок|"));

    const QTextBlock first = editor.document.firstBlock();
    QTextCursor at(&editor.document);
    // After the replacement the bold word covers positions 10 to 17. charFormat() describes the
    // character before the cursor, so 12 looks inside that word and 3 inside the plain first one.
    at.setPosition(first.position() + 12);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold)); // in the bold word
    at.setPosition(first.position() + 3);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Normal));

    // A single undo has to take back all three replacements, in both lines.
    editor.document.undo();
    QCOMPARE(editor.document.toRawText(), original);

    // Redo brings the long words back, and positions 0 to 7 select the first котёнок, so Replace
    // has an occurrence to replace.
    editor.document.redo();
    editor.selection.setPosition(0);
    editor.selection.setPosition(7, QTextCursor::KeepAnchor);
    editor.command.settings().findText = QStringLiteral("котёнок");
    editor.command.settings().replaceText = QStringLiteral("кот");
    editor.command.settings().fromStart = false;
    QCOMPARE(editor.run(SearchAction::Replace), QStringLiteral("кот и {котёнок}\nкотёнок"));
    // Replace also selected the next occurrence, but that is no edit, so one undo restores the
    // text before it.
    editor.document.undo();
    QCOMPARE(editor.document.toRawText(), QStringLiteral("котёнок и котёнок") +
                                              QChar::ParagraphSeparator +
                                              QStringLiteral("котёнок"));
}

// Replacing by way of copy and paste would give the same document but overwrite what the user had
// copied. Both Replace and ReplaceAll are run to cover that.
void TestFindReplace::theClipboardIsLeftAlone() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("что было в буфере"));
    Editor editor(QStringLiteral("{a} a a"));
    editor.command.settings().findText = QStringLiteral("a");
    editor.command.settings().replaceText = QStringLiteral("b");
    editor.command.settings().fromStart = false;
    QCOMPARE(editor.run(SearchAction::Replace), QStringLiteral("b {a} a"));
    QCOMPARE(editor.run(SearchAction::ReplaceAll), QStringLiteral("b b b|"));
    QCOMPARE(clipboard->text(), QStringLiteral("что было в буфере"));
}

void TestFindReplace::replaceAllOfAWholeQuestionFile() {
    // Every line holds the find text once and its neighbours, so that a wrong shift of
    // positions between replacements shows in the result.
    QStringList lines;
    QStringList expected;
    for (int i = 1; i <= 2000; ++i) {
        // The word stands twice in a line, once capitalised and once in brackets, so 2000 lines
        // give 4000 replacements. Each is one letter longer than the word it replaces, so an error
        // in the shift adds up towards the end. arg() fills both %1 with the same number.
        lines << QStringLiteral("%1. Вопрос %1 о законе (вопрос)").arg(i);
        expected << QStringLiteral("%1. Задание %1 о законе (Задание)").arg(i);
    }
    Editor editor(QStringLiteral("|") + lines.join(u'\n'));
    editor.command.settings().findText = QStringLiteral("вопрос");
    editor.command.settings().replaceText = QStringLiteral("Задание");
    // The remaining settings keep their initial values: case is ignored, which is why the
    // capitalised word is replaced too, and the search runs from the beginning.
    editor.command.settings().wholeWord = true;
    // The caret stands after the last replacement, before the closing bracket.
    QString after = expected.join(u'\n');
    // The text ends with the bracket, so the place before its last character is right behind the
    // last replacement.
    after.insert(after.size() - 1, u'|');
    QCOMPARE(editor.run(SearchAction::ReplaceAll), after);
    // All 4000 replacements must again come back with one undo.
    editor.document.undo();
    QCOMPARE(editor.document.toPlainText(), lines.join(u'\n'));
}

// The main() made by this macro creates the application object before any test runs; the clipboard
// test depends on it.
QTEST_MAIN(TestFindReplace)
#include "tst_findreplace.moc"
