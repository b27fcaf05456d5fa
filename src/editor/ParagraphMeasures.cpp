#include "editor/ParagraphMeasures.h"

#include "text/DocumentTerms.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace Quorvandel {

namespace {

int toPoints(qreal length) {
    return DocumentTerms::saturatingRound(length * 72.0 / 96.0);
}

int withinIndent(qint64 points) {
    return int(std::clamp<qint64>(points, -ParagraphMeasures::maxPoints(),
                                  ParagraphMeasures::maxPoints()));
}

int withinSpacing(qint64 points) {
    return int(std::clamp<qint64>(points, 0, ParagraphMeasures::maxPoints()));
}

// A proportional line height is a percentage of a line; as a measure it is that many 240ths of a
// line in twips (12 points for a single line), as RTF's \slmult keeps it.
constexpr qreal kPointsPerPercent = 240.0 / 100.0 / 20.0;

} // namespace

int ParagraphMeasures::maxPoints() {
    return DocumentTerms::kMaxParagraphTwips / 20;
}

ParagraphMeasures ParagraphMeasures::of(const QTextBlockFormat& format) {
    ParagraphMeasures m;
    const int followingLines = toPoints(format.leftMargin());
    const int firstLine = toPoints(format.textIndent());
    m.leftIndent = -firstLine;
    m.firstIndent = followingLines + firstLine;
    m.rightIndent = toPoints(format.rightMargin());
    m.spaceBefore = toPoints(format.topMargin());
    m.spaceAfter = toPoints(format.bottomMargin());
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        m.lineSpacing = DocumentTerms::saturatingRound(format.lineHeight() * kPointsPerPercent);
        break;
    case QTextBlockFormat::MinimumHeight:
    case QTextBlockFormat::FixedHeight:
        m.lineSpacing = toPoints(format.lineHeight());
        break;
    default:
        m.lineSpacing = 0;
        break;
    }
    return m.clamped();
}

ParagraphMeasures ParagraphMeasures::clamped() const {
    ParagraphMeasures m;
    m.leftIndent = withinIndent(leftIndent);
    // The following lines stand at first + left.
    m.firstIndent = withinIndent(qint64(firstIndent) + m.leftIndent) - m.leftIndent;
    m.rightIndent = withinIndent(rightIndent);
    m.spaceBefore = withinSpacing(spaceBefore);
    m.spaceAfter = withinSpacing(spaceAfter);
    m.lineSpacing = withinSpacing(lineSpacing);
    return m;
}

void ParagraphMeasures::writeTo(QTextBlockFormat& format) const {
    const ParagraphMeasures m = clamped();
    // Qt measures the first line from the following lines.
    format.setLeftMargin(pointsToLength(m.firstIndent + m.leftIndent));
    format.setTextIndent(pointsToLength(-m.leftIndent));
    format.setRightMargin(pointsToLength(m.rightIndent));
    format.setTopMargin(pointsToLength(m.spaceBefore));
    format.setBottomMargin(pointsToLength(m.spaceAfter));
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        format.setLineHeight(m.lineSpacing / kPointsPerPercent,
                             QTextBlockFormat::ProportionalHeight);
        break;
    case QTextBlockFormat::FixedHeight:
        format.setLineHeight(pointsToLength(m.lineSpacing), QTextBlockFormat::FixedHeight);
        break;
    default:
        if (m.lineSpacing > 0 || format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            format.setLineHeight(pointsToLength(m.lineSpacing), QTextBlockFormat::MinimumHeight);
        break;
    }
}

void ParagraphMeasures::applyTo(QTextCursor& cursor) const {
    QTextDocument* document = cursor.document();
    QTextBlock block = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    for (;;) {
        QTextBlockFormat format = block.blockFormat();
        writeTo(format);
        QTextCursor(block).setBlockFormat(format);
        if (block == last || !block.next().isValid())
            break;
        block = block.next();
    }
    cursor.endEditBlock();
}

qreal pointsToLength(qreal points) {
    return points * 96.0 / 72.0;
}

bool operator==(const ParagraphMeasures& a, const ParagraphMeasures& b) {
    return a.firstIndent == b.firstIndent && a.leftIndent == b.leftIndent &&
           a.rightIndent == b.rightIndent && a.spaceBefore == b.spaceBefore &&
           a.spaceAfter == b.spaceAfter && a.lineSpacing == b.lineSpacing;
}

} // namespace Quorvandel
