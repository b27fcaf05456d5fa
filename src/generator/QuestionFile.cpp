/*
 * Reads files of questions, one per line, and picks the wording out of a line. The text functions
 * test characters by their Windows-1251 byte, and the file functions treat a missing file as an
 * ordinary case, returning false or 0.
 */
#include "generator/QuestionFile.h"

#include "text/Cp1251.h"
#include "text/DocumentIo.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace QuestionFile {
namespace {

bool isLetterByte(QChar c) {
    const std::optional<char> byte = Cp1251::encodeChar(c.unicode());
    if (!byte)
        return false;
    const auto b = static_cast<unsigned char>(*byte);
    // Covers the Latin letters, the six signs between Z and a, and А to я from 192 on.
    return (b >= 65 && b <= 122) || b >= 192;
}

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

bool isLetter(QChar c) {
    return c == u'"' || isLetterByte(c);
}

int charStr(QStringView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (isLetter(line[i]))
            return int(i);
    }
    return int(line.size());
}

// Drops the last character unseen, then everything but spaces and letters, quotes included: "Тема
// 1;" gives "Тема ".
QString clearStr(QStringView entry) {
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
    // A block's length counts its separator, so 1 means an empty last line, as a final line break
    // leaves; an empty document gives 0.
    return document.lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QString questionText(QStringView line) {
    // "12. Что" starts at index 4 and gives "Что"; a line without letters gives an empty string.
    return line.sliced(charStr(line)).toString();
}

bool resLoad(QTextDocument& document, const QString& path, const QString& fontName, int fontSize) {
    if (!fileExists(path))
        return false;
    DocumentIo::load(path, document);
    QTextCharFormat font;
    if (!fontName.isEmpty())
        font.setFontFamilies(QStringList{fontName});
    if (fontSize > 0)
        font.setFontPointSize(fontSize);
    if (font.propertyCount() > 0) {
        const bool undo = document.isUndoRedoEnabled();
        // Keeps the formatting from becoming a step that can be undone.
        document.setUndoRedoEnabled(false);
        QTextCursor all(&document);
        all.select(QTextCursor::Document);
        all.mergeCharFormat(font);
        // Empty lines take their height, and typing at a line's end its format, from the block.
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
            QTextCursor(b).mergeBlockCharFormat(font);
        document.setUndoRedoEnabled(undo);
        document.setModified(false);
    }
    return true;
}

int getStringCount(const QString& path) {
    return fileExists(path) ? DocumentIo::lineCount(path) : 0;
}

} // namespace QuestionFile
