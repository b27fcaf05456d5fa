#pragma once

#include "text/DocumentTerms.h"

#include <QByteArray>
#include <QImage>
#include <QTextImageFormat>
#include <QVariant>

#include <optional>

class QTextCursor;
class QTextDocument;

namespace Quorvandel {

struct EmbeddedPicture;

// Pictures inside a QTextDocument: each one is an image resource of the document under a name
// unique in the process (so that text copied between documents never confuses two pictures),
// shown by an image format that also keeps the bytes the picture came with.
namespace DocumentPictures {

// A picture ready to be placed: the image and the format that shows it under its unique name.
struct Picture {
    QImage image;
    QTextImageFormat format;
};

// Decoding a picture takes time and memory in proportion to its pixels, and a small file can
// name pictures of thousands of pixels square. One budget serves the pictures of one document as
// it is read: a picture is decoded only while its pixels fit in what is left.
class PixelBudget {
public:
    // About 200 MB of pixels of four bytes: a dozen photographs, hundreds of diagrams.
    static constexpr qint64 kDocumentPixels = 50'000'000;

    // Takes `pixels` from what is left; false, taking nothing, when they do not fit.
    bool take(qint64 pixels);

private:
    qint64 m_left = kDocumentPixels;
};

// A picture read from a document file, decoded no larger than it is shown (the format's decoder
// scales as it reads where it can). A metafile is shown by the bitmap it holds. A picture without
// a bitmap, a damaged one and one whose pixels the budget cannot take are shown as a grey box of
// their size. Every picture keeps its bytes, so that it is written back unchanged.
Picture fromEmbedded(const EmbeddedPicture& picture, PixelBudget& budget);

// The bytes of a picture of a kind the document keeps (PNG, JPEG, a metafile, a DIB), shown at
// the size of its pixels (a metafile by the bitmap it holds) and kept, so that the document
// writes them back unchanged. Nothing when they show no picture: `error` then holds the image
// reader's words, or nothing when the kind holds no bitmap at all (a drawn metafile). A picture
// of more pixels than `budget` takes is not decoded either.
std::optional<Picture> fromKept(DocumentTerms::PictureKind kind, const QByteArray& data,
                                PixelBudget& budget, QString& error);

// The kind of a picture file by its first bytes: PNG, JPEG, BMP (a DIB with its file header),
// EMF or WMF; nothing for any other.
std::optional<DocumentTerms::PictureKind> kindOfFile(const QByteArray& bytes);
// What RTF keeps of a picture file of that kind: a bitmap without its file header, a Windows
// metafile without the placeable header some files start with, anything else as it is.
QByteArray keptBytesOf(DocumentTerms::PictureKind kind, const QByteArray& file);

// An image, shown at its size in pixels unless `displaySize` is given.
Picture fromImage(const QImage& image, QSizeF displaySize = QSizeF());

// Registers the picture's image with the document; the format shows it there.
QTextImageFormat add(QTextDocument& document, const Picture& picture);
QTextImageFormat add(QTextDocument& document, const EmbeddedPicture& picture, PixelBudget& budget);
QTextImageFormat addImage(QTextDocument& document, const QImage& image,
                          QSizeF displaySize = QSizeF());

// Registers `image` under `name` with `target` unless the document holds that name already (a
// picture copied twice is stored once).
void bring(QTextDocument& target, const QString& name, const QVariant& image);

// What to store for a picture when the document is written.
struct Stored {
    DocumentTerms::PictureKind kind = DocumentTerms::PictureKind::Png;
    QByteArray data;
    int mappingMode = 0;
    int nativeWidth = 0;
    int nativeHeight = 0;
    int goalWidth = 0; // twips
    int goalHeight = 0;
};
// Nothing when the format names no image the document holds.
std::optional<Stored> stored(const QTextDocument& document, const QTextImageFormat& format);
// The same for a file that takes bitmaps alone: PNG and JPEG as they are kept, any other kind
// as the PNG of the image the document shows for it.
std::optional<Stored> storedBitmap(const QTextDocument& document, const QTextImageFormat& format);

} // namespace DocumentPictures

} // namespace Quorvandel
