#include "text/plain/PlainText.h"

#include "text/FormattedLines.h"
#include "text/plain/Cp1251.h"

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

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF) holding at least one character of more than one byte. Windows-1251 text is hardly
// ever so: its letters are bytes 0xC0 to 0xFF, and a lead byte of UTF-8 followed by exactly the
// right number of bytes 0x80 to 0xBF (punctuation and rare letters in Windows-1251) does not
// happen in Russian words, let alone throughout a file.
bool isMultiByteUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    bool multiByte = false;
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        // The range the first byte after the lead may take, and how many bytes follow in all.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        int following = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - p <= following || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= following; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        p += following + 1;
        multiByte = true;
    }
    return multiByte;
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
    // Editors today save UTF-8 without a mark.
    if (isMultiByteUtf8(bytes))
        return normalized(QString::fromUtf8(bytes));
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
