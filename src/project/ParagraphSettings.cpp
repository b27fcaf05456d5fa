#include "project/ParagraphSettings.h"

#include "project/ProjectRecord.h"
#include "text/RtfFormat.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace Quorvandel {

namespace {

// The record holds any 32-bit values, a damaged one anything at all. Measures are taken within
// what a paragraph can hold (and an RTF file keeps), indents either way, spacing not below zero.
constexpr int kMaxPoints = ParagraphSettings::kMaxPoints;
static_assert(kMaxPoints == RtfFormat::kMaxParagraphTwips / 20);

int indent(int points) {
    return std::clamp(points, -kMaxPoints, kMaxPoints);
}
int spacing(int points) {
    return std::clamp(points, 0, kMaxPoints);
}

} // namespace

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
    // The following lines stand at first + left; Qt measures the first line from them.
    format.setLeftMargin(pointsToLength(indent(firstIndent) + indent(leftIndent)));
    format.setTextIndent(pointsToLength(-indent(leftIndent)));
    format.setRightMargin(pointsToLength(indent(rightIndent)));
    format.setTopMargin(pointsToLength(spacing(spaceBefore)));
    format.setBottomMargin(pointsToLength(spacing(spaceAfter)));
    // A line height of "at least" the value, as the files' own line spacing is kept: normal
    // lines stay as they are and the value survives a save.
    format.setLineHeight(pointsToLength(spacing(lineSpacing)), QTextBlockFormat::MinimumHeight);
}

void ParagraphSettings::applyTo(QTextCursor& cursor) const {
    QTextBlockFormat format;
    applyTo(format);
    cursor.mergeBlockFormat(format);
}

qreal pointsToLength(qreal points) {
    return points * 96.0 / 72.0;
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
