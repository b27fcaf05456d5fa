#include "text/QuestionFile.h"

#include "text/Cp1251.h"
#include "text/DocumentIo.h"
#include "text/FormattedLines.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

namespace Quorvandel {

namespace QuestionFile {
namespace {

bool isLetterByte(QChar c) {
    const std::optional<char> byte = Cp1251::encodeChar(c.unicode());
    if (!byte)
        return false;
    const auto b = static_cast<unsigned char>(*byte);
    return (b >= 65 && b <= 122) || b >= 192;
}

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isDash(QChar c) {
    return c == u'-' || c == u'–' || c == u'—';
}

qsizetype skipBlanks(QStringView line, qsizetype i) {
    while (i < line.size() && line[i].isSpace())
        ++i;
    return i;
}

qsizetype skipDigits(QStringView line, qsizetype i) {
    while (i < line.size() && isDigit(line[i]))
        ++i;
    return i;
}

bool blankOrEndAt(QStringView line, qsizetype i) {
    return i == line.size() || line[i].isSpace();
}

// Where the numbering prefix that starts at `i` ends (before the blanks after it), or -1 when
// none starts there.
qsizetype numberingEnd(QStringView line, qsizetype i) {
    // "12)", "3.", "1.2."
    qsizetype end = i;
    for (;;) {
        const qsizetype digits = skipDigits(line, end);
        if (digits == end || digits == line.size() ||
            (line[digits] != u'.' && line[digits] != u')'))
            break;
        end = digits + 1;
    }
    if (end > i)
        return end < line.size() && isDigit(line[end]) ? -1 : end;

    // "7 - ", "7:"
    const qsizetype digits = skipDigits(line, i);
    if (digits > i) {
        const qsizetype mark = skipBlanks(line, digits);
        if (mark == line.size() || !(isDash(line[mark]) || line[mark] == u':') ||
            !blankOrEndAt(line, mark + 1))
            return -1;
        const qsizetype text = skipBlanks(line, mark + 1);
        return text < line.size() && isDigit(line[text]) ? -1 : mark + 1;
    }

    // Bullets
    if (i < line.size() && (line[i] == u'•' || line[i] == u'·'))
        return i + 1;
    if (i < line.size() && (isDash(line[i]) || line[i] == u'*') && blankOrEndAt(line, i + 1))
        return i + 1;
    return -1;
}

} // namespace

int questionStart(QStringView line) {
    const qsizetype start = skipBlanks(line, 0);
    const qsizetype numbering = numberingEnd(line, start);
    return int(numbering < 0 ? start : skipBlanks(line, numbering));
}

QString questionText(QStringView line) {
    return line.sliced(questionStart(line)).toString();
}

bool isBlank(QStringView line) {
    return skipBlanks(line, 0) == line.size();
}

std::vector<int> questionLines(const FormattedLines& lines) {
    std::vector<int> questions;
    for (int line = 0; line < lines.lineCount(); ++line) {
        if (!isBlank(lines.lineText(line)))
            questions.push_back(line);
    }
    return questions;
}

QString lettersAndBlanks(QStringView entry) {
    QString result;
    for (qsizetype i = 0; i + 1 < entry.size(); ++i) {
        const QChar c = entry[i];
        if (c == u' ' || isLetterByte(c))
            result += c;
    }
    return result;
}

int questionCount(const QTextDocument& document) {
    const int blocks = document.blockCount();
    return document.lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

bool readQuestions(FormattedLines& lines, const QString& path, const QString& fontName,
                   int fontSize) {
    if (!fileExists(path))
        return false;
    DocumentIo::load(path, lines);
    QTextCharFormat font;
    if (!fontName.isEmpty())
        font.setFontFamilies(QStringList{fontName});
    if (fontSize > 0)
        font.setFontPointSize(fontSize);
    lines.mergeCharFormat(font);
    return true;
}

int countInFile(const QString& path) {
    if (!fileExists(path))
        return 0;
    // Which lines are blank shows only in their text, so the file is read as the run reads it.
    FormattedLines lines;
    DocumentIo::load(path, lines);
    return int(questionLines(lines).size());
}

} // namespace QuestionFile

} // namespace Quorvandel
