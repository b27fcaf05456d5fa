#pragma once

#include "text/RtfFormat.h"

#include <QByteArray>
#include <QImage>
#include <QTextImageFormat>
#include <QVariant>

#include <optional>

class QTextCursor;
class QTextDocument;

namespace Quorvandel {

struct RtfPicture;

// Pictures inside a QTextDocument: each one is an image resource of the document under a name
// unique in the process (so that text copied between documents never confuses two pictures),
// shown by an image format that also keeps the bytes the picture came with.
namespace DocumentPictures {

// A picture ready to be placed: the image and the format that shows it under its unique name.
struct Picture {
    QImage image;
    QTextImageFormat format;
};

// A picture read from an RTF file. A metafile is shown by the bitmap it holds; one without a
// bitmap, or a damaged picture, is shown as a grey box of its size. Either way the picture keeps
// its bytes.
Picture fromRtf(const RtfPicture& picture);

// An image, shown at its size in pixels unless `displaySize` is given.
Picture fromImage(const QImage& image, QSizeF displaySize = QSizeF());

// Registers the picture's image with the document; the format shows it there.
QTextImageFormat add(QTextDocument& document, const Picture& picture);
QTextImageFormat add(QTextDocument& document, const RtfPicture& picture);
QTextImageFormat addImage(QTextDocument& document, const QImage& image,
                          QSizeF displaySize = QSizeF());

// Registers `image` under `name` with `target` unless the document holds that name already (a
// picture copied twice is stored once).
void bring(QTextDocument& target, const QString& name, const QVariant& image);

// What to store for a picture when the document is written.
struct Stored {
    RtfFormat::PictureKind kind = RtfFormat::PictureKind::Png;
    QByteArray data;
    int mappingMode = 0;
    int nativeWidth = 0;
    int nativeHeight = 0;
    int goalWidth = 0; // twips
    int goalHeight = 0;
};
// Nothing when the format names no image the document holds.
std::optional<Stored> stored(const QTextDocument& document, const QTextImageFormat& format);

} // namespace DocumentPictures

} // namespace Quorvandel
