#pragma once

#include <QtGlobal>

class QTextBlockFormat;
class QTextCursor;

namespace Quorvandel {

// A paragraph's indents and spacing in whole points, with the meaning of the rich-text paragraph
// format that question files and projects were made for: the first-line indent is the distance of
// the first line from the left edge, the left indent the offset of the following lines from the
// first line, the right indent the distance from the right edge. A QTextBlockFormat keeps the
// left margin of the following lines and the first line's indent from them; the mapping between
// the two is exact for whole points, and so is the way through an RTF file (\li \fi \ri \sb \sa
// \sl), which keeps Qt's measures.
struct ParagraphMeasures {
    int firstIndent = 0;
    int leftIndent = 0;
    int rightIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; // the line height, however the paragraph's rule uses it

    // The most a measure may be, in points: what a paragraph of an RTF file can hold (22 inches).
    static int maxPoints();

    static ParagraphMeasures of(const QTextBlockFormat& format);

    // The measures brought within what a paragraph holds, as Qt keeps it: the offset of the
    // following lines and their margin (first + left) within maxPoints() either way (so the first
    // line may stand up to twice as far), the right indent too, spacing from 0 to maxPoints(). No
    // sum of values from a spin box or a damaged file overflows or exceeds what a file keeps.
    ParagraphMeasures clamped() const;

    // Writes the indents and spacing; the line height keeps the paragraph's rule (a percentage
    // stays a percentage, in the 240ths of a line that the measure stands for), and a paragraph of
    // single lines that is given a height takes it as its least line height. Alignment and every
    // other property stay as they are.
    void writeTo(QTextBlockFormat& format) const;
    // Writes the indents and spacing into every paragraph the cursor's selection touches, each
    // keeping its own line-height rule; one undo step.
    void applyTo(QTextCursor& cursor) const;
};

bool operator==(const ParagraphMeasures& a, const ParagraphMeasures& b);

// Lengths of a QTextDocument are in device-independent pixels of 1/96 inch.
qreal pointsToLength(qreal points);

} // namespace Quorvandel
