#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <vector>

class QTextBlock;
class QTextDocument;

namespace Quorvandel {

class FormattedLines;
enum class LineKind : quint8;

// The question-file format: one question per line. A line is a paragraph, or a part of one that a
// manual line break (Shift+Enter: RTF's \line, Word's w:br, U+2028) ends, as teachers see their
// lines; but in an item of an automatically numbered or bulleted list and in a table cell a break
// goes on with the item's or the cell's question, which has one number. Lines of blanks only are
// not questions; a question's own numbering, if it has one, is not part of its text, since
// tickets number their questions afresh.
namespace QuestionFile {

// A question of a file read as lines.
struct Question {
    int line = 0;   // the line (paragraph or table row) of the file that holds it
    int from = 0;   // where its text starts in the line, past its own numbering
    int to = 0;     // where it ends: at a line break or at the line's end, before its weight mark
    int weight = 1; // its difficulty or points, 1-9, from its weight mark; 1 without one
    bool marked = false;
};

// The weight mark a question may end with, which is no part of its text: "{N}" with N a digit 1-9
// at the end of its line (blanks around it allowed), or, in a table row, a last cell holding only
// such a digit. `textEnd` is where the question's text ends before the mark and the blanks before
// it (the part's end when there is none).
struct WeightMark {
    int weight = 1;
    qsizetype textEnd = 0;
    bool present = false;
};
WeightMark weightMark(QStringView part, LineKind kind);

// How many characters stand before the question's text: the leading blanks, then a numbering
// prefix with the blanks after it. A numbering prefix is one of
//   - groups of digits each closed by "." or ")": "12)", "3.", "1.2."; a digit right after the
//     last group makes the line a decimal or a date ("1.5 литра", "12.04.1961"), kept whole;
//   - digits, optional blanks, then a dash (-, –, —) or a colon that a blank or the line's end
//     follows: "7 - ", "7:"; when a digit comes next the line is kept whole, as it reads as a
//     subtraction, a span or a division ("7 - 3 = ?", "1941 – 1945 годы", "6 : 2 = ?");
//   - a bullet: • or ·, or -, –, —, *, ◦, ▪, ●, ■, □, ►, ➢, ✓ followed by a blank (without the
//     blank the dashes and the asterisk start a negative number, a dialogue or a footnote mark:
//     "-5 °C");
//   - a list item's marker as word processors write it: a run of characters that are neither
//     letters nor digits, nor blanks, nor an opening quote or bracket, followed by a tab ("◦\t",
//     "→\t", "✓\t", a Wingdings bullet U+F0A7 then a tab).
// Anything else is text, whatever its first character: "1812 год" (digits then a blank),
// "2+2=?", "(a+b)²", "«Онегин»", "−5 °C", "№ 5", "Ёмкость", "а) ..." (letters do not number).
int questionStart(QStringView line);

// The line from questionStart() on.
QString questionText(QStringView line);

// A line of blanks only, or an empty one: no question.
bool isBlank(QStringView line);

// Whether a line break ends a question in a line of this kind (a plain paragraph) or goes on
// with it (a list item, a table row).
bool breaksEndQuestions(LineKind kind);
// The same for a block of a document: a block of a list or of a table cell goes on.
bool breaksEndQuestions(const QTextBlock& block);

// Where the line that starts at `from` in a paragraph's text ends: at the next line break when
// breaks end questions there, else at the text's end.
qsizetype lineEnd(QStringView text, qsizetype from, bool breaksEnd);

// The questions of the file, in order: its lines that are not blank.
std::vector<Question> questions(const FormattedLines& lines);
QString questionText(const FormattedLines& lines, const Question& question);

// The line of the document that holds `position`: its number counted from 0 over the document
// (blank lines and those of tables count), and where it starts and ends.
struct DocumentLine {
    int number = 0;
    int start = 0;
    int end = 0;
};
DocumentLine lineAt(const QTextDocument& document, int position);

// The blanks and the characters of Windows-1251 bytes 65 to 122 and 192 to 255 among
// all but the last character of a project-list entry, in order ("Физика 2\t15" gives "Физика ").
QString lettersAndBlanks(QStringView entry);

// The number of lines a reader builds into the document, a final empty line not counted (what
// DocumentIo::lineCount finds in the file). Blank lines count here, though they are no questions.
int questionCount(const QTextDocument& document);

// False, with the lines unchanged, when no file exists at the path. Otherwise reads the
// file (DocumentIo's format rule; its errors propagate) and gives the whole text the font face
// and size (a size below 1 or an empty name leaves that attribute as the file has it). A run only
// copies lines out of a question file, so it reads them as lines, not as a whole document.
bool readQuestions(FormattedLines& lines, const QString& path, const QString& fontName,
                   int fontSize);

// The number of questions of the file, 0 when it does not exist; always what a run finds in it.
int countInFile(const QString& path);

// What a file's questions come to: how many, and their weights when any carries a mark.
struct Census {
    int count = 0;
    bool weighed = false; // some question has a weight mark
    int lightest = 1;     // unmarked questions weigh 1
    int heaviest = 1;
};
Census censusOfFile(const QString& path); // as countInFile reads it

} // namespace QuestionFile

} // namespace Quorvandel
