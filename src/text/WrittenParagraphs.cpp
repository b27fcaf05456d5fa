#include "text/WrittenParagraphs.h"

#include "text/DocumentTerms.h"

#include <QTextBlockFormat>
#include <QTextDocument>

namespace Quorvandel {

ParagraphFormat WrittenParagraphs::measuresOf(const QTextBlockFormat& f,
                                              const QTextDocument& document) {
    ParagraphFormat p;
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter)
        p.align = ParagraphFormat::Center;
    else if (h & Qt::AlignJustify)
        p.align = ParagraphFormat::Justify;
    else if (h & Qt::AlignRight)
        p.align = ParagraphFormat::Right;
    using DocumentTerms::paragraphTwips;
    using DocumentTerms::pixelsToTwips;
    p.leftIndent =
        paragraphTwips(pixelsToTwips(f.leftMargin() + f.indent() * document.indentWidth()));
    p.rightIndent = paragraphTwips(pixelsToTwips(f.rightMargin()));
    p.firstIndent = paragraphTwips(pixelsToTwips(f.textIndent()));
    p.spaceBefore = paragraphTwips(pixelsToTwips(f.topMargin()));
    p.spaceAfter = paragraphTwips(pixelsToTwips(f.bottomMargin()));
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // A percentage; 240ths of a line in the files.
        if (f.lineHeight() > 0 && DocumentTerms::saturatingRound(f.lineHeight()) != 100) {
            p.lineSpacing = paragraphTwips(DocumentTerms::saturatingRound(f.lineHeight() * 2.4));
            p.lineMultiple = true;
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        p.lineSpacing = paragraphTwips(pixelsToTwips(f.lineHeight()));
        break;
    case QTextBlockFormat::FixedHeight:
        p.lineSpacing = -paragraphTwips(pixelsToTwips(f.lineHeight()));
        break;
    default:
        break;
    }
    return p;
}

} // namespace Quorvandel
