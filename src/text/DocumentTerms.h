#pragma once

#include <QTextFormat>

#include <algorithm>
#include <cmath>

namespace Quorvandel {

// What every reader and writer of documents agrees on beyond the QTextDocument itself: lengths and
// their limits, and what a picture keeps of the file it came from.
namespace DocumentTerms {

// Lengths in a QTextDocument (indents, spacing, picture sizes) are in pixels of a 96 dpi
// device; RTF counts in twips, 1440 to the inch.
constexpr double kTwipsPerPixel = 15.0;
inline double twipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
// The nearest int, saturated far beyond any real length (and 0 for no number at all), so that
// no size from a damaged document becomes an int it cannot be.
inline int saturatingRound(double value) {
    if (std::isnan(value))
        return 0;
    return qRound(std::clamp(value, -1e9, 1e9));
}
inline int pixelsToTwips(double pixels) {
    return saturatingRound(pixels * kTwipsPerPixel);
}

// Paragraph measures (indents, spacing, line height) stay within 22 inches, the most the word
// processors the files come from accept; a larger one is damage. Within it every sum and negation
// of measures stays an int, and what is written reads back the same.
constexpr int kMaxParagraphTwips = 31680;
inline int paragraphTwips(qint64 twips) {
    return int(std::clamp<qint64>(twips, -kMaxParagraphTwips, kMaxParagraphTwips));
}

// A picture read from a file keeps its bytes and their kind on its image format, so that writing
// the document back stores them unchanged (a metafile we cannot draw survives a round trip).
enum class PictureKind { Png = 1, Jpeg, Emf, Wmf, Dib };
enum Property {
    PictureKindProperty = QTextFormat::UserProperty + 0x5200,
    PictureDataProperty,
    // \wmetafileN: the mapping mode of a Windows metafile
    PictureMappingModeProperty,
    // \picw and \pich: the picture's own size (pixels, or 1/100 mm for metafiles)
    PictureNativeWidthProperty,
    PictureNativeHeightProperty,
};

} // namespace DocumentTerms

} // namespace Quorvandel
