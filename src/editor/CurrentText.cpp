#include "editor/CurrentText.h"

#include <QTextBlock>
#include <QTextDocument>

namespace Quorvandel {

namespace {

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

CurrentText::CurrentText(QTextCursor& cursor)
    : m_cursor(cursor) {}

QTextCharFormat CurrentText::format() const {
    QTextCharFormat format;
    // An editor whose text is being replaced has no cursor for a moment.
    if (m_cursor.isNull())
        return format;
    if (m_cursor.hasSelection()) {
        // The format of the character at the selection's start is the one before a caret just
        // after it.
        QTextCursor first(m_cursor.document());
        first.setPosition(m_cursor.selectionStart());
        if (first.atBlockEnd() && !first.atEnd())
            first.movePosition(QTextCursor::NextCharacter);
        first.movePosition(QTextCursor::NextCharacter);
        format = first.charFormat();
    } else {
        format = m_cursor.charFormat();
    }
    const QFont defaults = m_cursor.document()->defaultFont();
    if (!format.hasProperty(QTextFormat::FontFamilies) || familyOf(format).isEmpty())
        format.setProperty(QTextFormat::FontFamilies, defaults.family());
    if (format.fontPointSize() <= 0)
        format.setFontPointSize(defaults.pointSizeF() > 0 ? defaults.pointSizeF() : 12.0);
    return format;
}

QTextCursor CurrentText::word() const {
    QTextCursor result(m_cursor.document());
    result.setPosition(m_cursor.position());
    if (m_cursor.hasSelection())
        return result;
    const QTextBlock block = m_cursor.block();
    const QString text = block.text();
    const int at = m_cursor.positionInBlock();
    if (at == 0 || at >= text.size() || !isWordCharacter(text.at(at - 1)) ||
        !isWordCharacter(text.at(at)))
        return result;
    int start = at;
    while (start > 0 && isWordCharacter(text.at(start - 1)))
        --start;
    int end = at;
    while (end < text.size() && isWordCharacter(text.at(end)))
        ++end;
    result.setPosition(block.position() + start);
    result.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    return result;
}

void CurrentText::merge(const QTextCharFormat& change) {
    if (m_cursor.hasSelection()) {
        m_cursor.mergeCharFormat(change);
        return;
    }
    QTextCursor inWord = word();
    if (inWord.hasSelection()) {
        inWord.mergeCharFormat(change);
        // Typing on inside the word continues it in its new look.
        m_cursor.mergeCharFormat(change);
        return;
    }
    // The caret stands in no word: what is typed next takes the change. An empty line keeps it
    // also as its own format, which is what typing there starts from.
    m_cursor.mergeCharFormat(change);
    if (m_cursor.block().length() <= 1)
        m_cursor.mergeBlockCharFormat(change);
}

QString CurrentText::familyOf(const QTextCharFormat& format) {
    const QVariant families = format.property(QTextFormat::FontFamilies);
    const QStringList names = families.toStringList();
    return names.isEmpty() ? QString() : names.first();
}

QTextCharFormat CurrentText::familyChange(const QString& family) {
    QTextCharFormat change;
    // One string, as the document reader stores it (see RtfReader): formats differing only in
    // face then share one entry of the document's format table.
    change.setProperty(QTextFormat::FontFamilies, family);
    return change;
}

} // namespace Quorvandel
