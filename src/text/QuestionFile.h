#pragma once

#include <QString>
#include <QStringView>

#include <vector>

class QTextDocument;

namespace Quorvandel {

class FormattedLines;

// The question-file format: one question per line (a paragraph). Lines of blanks only are not
// questions; a question's own numbering, if it has one, is not part of its text, since tickets
// number their questions afresh.
namespace QuestionFile {

// How many characters stand before the question's text: the leading blanks, then a numbering
// prefix with the blanks after it. A numbering prefix is one of
//   - groups of digits each closed by "." or ")": "12)", "3.", "1.2."; a digit right after the
//     last group makes the line a decimal or a date ("1.5 литра", "12.04.1961"), kept whole;
//   - digits, optional blanks, then a dash (-, –, —) or a colon that a blank or the line's end
//     follows: "7 - ", "7:"; when a digit comes next the line is kept whole, as it reads as a
//     subtraction, a span or a division ("7 - 3 = ?", "1941 – 1945 годы", "6 : 2 = ?");
//   - a bullet: • or ·, or -, –, —, * followed by a blank (without the blank these start a
//     negative number, a dialogue or a footnote mark: "-5 °C").
// Anything else is text, whatever its first character: "1812 год" (digits then a blank),
// "2+2=?", "(a+b)²", "«Онегин»", "Ёмкость", "а) ..." (letters do not number).
int questionStart(QStringView line);

// The line from questionStart() on.
QString questionText(QStringView line);

// A line of blanks only, or an empty one: no question.
bool isBlank(QStringView line);

// The numbers of the lines that are questions (not blank), in order: question i of the file is
// line questionLines(lines)[i].
std::vector<int> questionLines(const FormattedLines& lines);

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

} // namespace QuestionFile

} // namespace Quorvandel
