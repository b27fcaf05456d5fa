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

} // namespace

bool isLetter(QChar c) {
    return c == u'"' || isLetterByte(c);
}

int questionStart(QStringView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (isLetter(line[i]))
            return int(i);
    }
    return int(line.size());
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

int questionCount(const FormattedLines& lines) {
    const int count = lines.lineCount();
    return lines.lineText(count - 1).isEmpty() ? count - 1 : count;
}

QString questionText(QStringView line) {
    return line.sliced(questionStart(line)).toString();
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
    return fileExists(path) ? DocumentIo::lineCount(path) : 0;
}

} // namespace QuestionFile

} // namespace Quorvandel
