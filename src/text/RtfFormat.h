#pragma once

#include <QTextFormat>

namespace Quorvandel {

// What the RTF reader and writer agree on beyond the QTextDocument itself.
namespace RtfFormat {

// Lengths in a QTextDocument (indents, spacing, picture sizes) are in pixels of a 96 dpi
// device; RTF counts in twips, 1440 to the inch.
constexpr double kTwipsPerPixel = 15.0;
inline double twipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
inline int pixelsToTwips(double pixels) {
    return qRound(pixels * kTwipsPerPixel);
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

} // namespace RtfFormat

} // namespace Quorvandel
