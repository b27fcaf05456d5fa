#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

class QTextDocument;

namespace Quorvandel {

class FormattedLines;

// The question-file format: one question per line (a paragraph), the question's text starting at
// the line's first letter or double quote.
namespace QuestionFile {

// A double quote, or a character whose Windows-1251 byte is 65 to 122 (Latin letters and the six
// signs between Z and a) or 192 to 255 (А to я). Ё and ё are not letters.
bool isLetter(QChar c);

// How many characters stand before the first letter; the length when there is none.
int questionStart(QStringView line);

// The blanks and the characters of Windows-1251 bytes 65 to 122 and 192 to 255 among
// all but the last character of a project-list entry, in order ("Физика 2\t15" gives "Физика ").
QString lettersAndBlanks(QStringView entry);

// N: the number of lines, a final empty line not counted; 0 for an empty document.
int questionCount(const QTextDocument& document);
int questionCount(const FormattedLines& lines);

// The line from its first letter or double quote on; empty when it has none.
QString questionText(QStringView line);

// False, with the lines unchanged, when no file exists at the path. Otherwise reads the
// file (DocumentIo's format rule; its errors propagate) and gives the whole text the font face
// and size (a size below 1 or an empty name leaves that attribute as the file has it). A run only
// copies lines out of a question file, so it reads them as lines, not as a whole document.
bool readQuestions(FormattedLines& lines, const QString& path, const QString& fontName,
                   int fontSize);

// The question count of the file, 0 when it does not exist. Counts without
// building a document, and always agrees with readQuestions followed by questionCount.
int countInFile(const QString& path);

} // namespace QuestionFile

} // namespace Quorvandel
