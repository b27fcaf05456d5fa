#include "project/ParagraphSettings.h"

#include "project/ProjectRecord.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace Quorvandel {

ParagraphSettings ParagraphSettings::of(const ProjectRecord& rec) {
    ParagraphSettings s;
    s.firstIndent = rec.firstIndent();
    s.leftIndent = rec.leftIndent();
    s.rightIndent = rec.rightIndent();
    s.spaceBefore = rec.spaceBefore();
    s.spaceAfter = rec.spaceAfter();
    s.lineSpacing = rec.lineSpacing();
    return s;
}

void ParagraphSettings::applyTo(QTextBlockFormat& format) const {
    // A line height of "at least" the value, as the files' own line spacing is kept: normal
    // lines stay as they are and the value survives a save.
    format.setLineHeight(0, QTextBlockFormat::MinimumHeight);
    ParagraphMeasures::writeTo(format);
}

void ParagraphSettings::applyTo(QTextCursor& cursor) const {
    QTextBlockFormat format;
    applyTo(format);
    cursor.mergeBlockFormat(format);
}

bool alignmentForCode(int code, Qt::Alignment& alignment) {
    switch (code) {
    case 0:
        alignment = Qt::AlignLeft;
        return true;
    case 1:
        alignment = Qt::AlignHCenter;
        return true;
    case 2:
        alignment = Qt::AlignRight;
        return true;
    default:
        return false;
    }
}

void alignParagraphs(QTextCursor& cursor, int code) {
    Qt::Alignment alignment;
    if (!alignmentForCode(code, alignment))
        return;
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
}

void applyParagraphSettings(QTextDocument& document, const ParagraphSettings& settings) {
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    settings.applyTo(cursor);
}

} // namespace Quorvandel
