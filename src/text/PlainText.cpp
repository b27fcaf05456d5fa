#include "text/PlainText.h"

#include "text/Cp1251.h"
#include "text/FormattedLines.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace Quorvandel {

namespace PlainText {
namespace {

// Line ends become '\n'; a vertical tab becomes the line separator the editor shows as a break
// inside a paragraph; characters a QTextDocument reserves for its own structure are dropped.
QString normalized(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\r':
            out += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            break;
        case 0x2029:
            out += u'\n';
            break;
        case 0x000B:
            out += QChar(QChar::LineSeparator);
            break;
        case 0xFFFC:
        case 0xFDD0:
        case 0xFDD1:
        case 0xFEFF:
            break;
        default:
            out += QChar(c);
            break;
        }
    }
    return out;
}

} // namespace

std::optional<QString> decode(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const auto encoding =
            bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        QStringDecoder decoder(encoding);
        QString text = decoder(bytes.sliced(2));
        if (text.contains(QChar(0)))
            return std::nullopt;
        return normalized(text);
    }
    // In UTF-8 as in Windows-1251 a zero byte is a zero character, which no text holds.
    if (bytes.contains('\0'))
        return std::nullopt;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return normalized(QString::fromUtf8(bytes.sliced(3)));
    return normalized(Cp1251::decode(bytes));
}

bool fromPlainText(QByteArrayView bytes, QTextDocument& document) {
    const std::optional<QString> text = decode(bytes);
    if (!text)
        return false;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock(); // places the cursor once, not after every line
    cursor.insertText(*text);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
    return true;
}

bool fromPlainText(QByteArrayView bytes, FormattedLines& lines) {
    const std::optional<QString> text = decode(bytes);
    if (!text)
        return false;
    lines.clear();
    // The document's text takes the format of an empty document's first line: none of its own.
    const QTextCharFormat format;
    qsizetype start = 0;
    for (qsizetype end; (end = text->indexOf(u'\n', start)) >= 0; start = end + 1) {
        lines.appendText(QStringView(*text).sliced(start, end - start), format);
        lines.endLine();
    }
    lines.appendText(QStringView(*text).sliced(start), format);
    return true;
}

int countLines(QByteArrayView bytes) {
    const std::optional<QString> text = decode(bytes);
    if (!text)
        return -1;
    if (text->isEmpty())
        return 0;
    const int breaks = int(text->count(u'\n'));
    return text->endsWith(u'\n') ? breaks : breaks + 1;
}

QByteArray encode(const QTextDocument& document) {
    QString text;
    text.reserve(document.characterCount() + document.blockCount());
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b != document.begin())
            text += QStringLiteral("\r\n");
        for (const QChar c : b.text()) {
            if (c == QChar::ObjectReplacementCharacter)
                continue;
            text += c == QChar::LineSeparator ? QChar(u'\x0B') : c;
        }
    }
    Cp1251::Encoded bytes = Cp1251::encode(text);
    if (bytes.ok())
        return std::move(bytes.bytes);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace PlainText

} // namespace Quorvandel
