#include "text/DocumentPictures.h"

#include "text/rtf/MetafileBitmap.h"
#include "text/rtf/RtfParser.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <atomic>

namespace Quorvandel {

namespace DocumentPictures {
namespace {

constexpr qsizetype kBmpFileHeaderBytes = 14;
// A Windows metafile may start with a placeable header, which RTF does not keep.
constexpr QByteArrayView kPlaceableHeaderKey("\xD7\xCD\xC6\x9A", 4);
constexpr qsizetype kPlaceableHeaderBytes = 22;

constexpr double kMaxSide = 20000; // pixels; larger declared sizes are damaged or hostile

QString uniqueName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("quorvandel-picture:%1").arg(++counter);
}

// A packed device-independent bitmap lacks the file header the BMP reader wants in front of it.
QByteArray bmpFileOf(const QByteArray& dib) {
    if (dib.size() < 40)
        return {};
    const auto* d = reinterpret_cast<const uchar*>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(d);
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    quint32 paletteBytes = 0;
    if (headerSize >= 40) {
        const quint16 bitCount = qFromLittleEndian<quint16>(d + 14);
        const quint32 compression = qFromLittleEndian<quint32>(d + 16);
        const quint32 colorsUsed = qFromLittleEndian<quint32>(d + 32);
        const quint32 colors = colorsUsed != 0 ? std::min<quint32>(colorsUsed, 256)
                                               : (bitCount <= 8 ? 1u << bitCount : 0);
        paletteBytes = colors * 4 + (headerSize == 40 && compression == 3 ? 12 : 0);
    }
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(14 + headerSize + paletteBytes, file.data() + 10);
    file += dib;
    return file;
}

// The picture as an image file a reader of Qt's takes, and that reader's format.
struct ImageFile {
    QByteArray bytes;
    QByteArray format;
};

ImageFile imageFileOf(const EmbeddedPicture& picture) {
    using K = DocumentTerms::PictureKind;
    switch (picture.kind) {
    case K::Png:
        return {picture.data, "PNG"};
    case K::Jpeg:
        return {picture.data, "JPEG"};
    case K::Dib:
        return {bmpFileOf(picture.data), "BMP"};
    case K::Wmf:
        return {bmpFileOf(MetafileBitmap::fromWmf(picture.data)), "BMP"};
    case K::Emf:
        return {bmpFileOf(MetafileBitmap::fromEmf(picture.data)), "BMP"};
    default:
        return {};
    }
}

// Decodes at most `shown` pixels wide and high, never more than the picture has: a decoder that
// can scales while it reads, the others' image is scaled down after.
QImage decodeForDisplay(QImageReader& reader, QSize native, QSize shown) {
    const QSize target = shown.boundedTo(native).expandedTo(QSize(1, 1));
    const bool smaller = target != native;
    if (smaller && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (!image.isNull() && image.size() != target && smaller)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

bool isMetafile(DocumentTerms::PictureKind kind) {
    return kind == DocumentTerms::PictureKind::Emf || kind == DocumentTerms::PictureKind::Wmf;
}

// A picture of a kind not kept is stored as what it shows (its grey box).
void keepBytes(QTextImageFormat& format, const EmbeddedPicture& picture) {
    if (!picture.known)
        return;
    format.setProperty(DocumentTerms::PictureKindProperty, int(picture.kind));
    format.setProperty(DocumentTerms::PictureDataProperty, picture.data);
    format.setProperty(DocumentTerms::PictureMappingModeProperty, picture.mappingMode);
    format.setProperty(DocumentTerms::PictureNativeWidthProperty, picture.nativeWidth);
    format.setProperty(DocumentTerms::PictureNativeHeightProperty, picture.nativeHeight);
}

double clampSide(double pixels) {
    return std::clamp(pixels, 1.0, kMaxSide);
}

} // namespace

bool PixelBudget::take(qint64 pixels) {
    if (pixels < 0 || pixels > m_left)
        return false;
    m_left -= pixels;
    return true;
}

Picture fromEmbedded(const EmbeddedPicture& picture, PixelBudget& budget) {
    // The reader learns the size from the file's header, before a single pixel is decoded.
    ImageFile file = imageFileOf(picture);
    QBuffer buffer(&file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, file.format);
    const QSize native = file.bytes.isEmpty() ? QSize() : reader.size();
    const bool hasPixels = native.isValid() && !native.isEmpty();
    const double scaleX = (picture.scaleX > 0 ? picture.scaleX : 100) / 100.0;
    const double scaleY = (picture.scaleY > 0 ? picture.scaleY : 100) / 100.0;
    QSizeF size;
    if (picture.goalWidth > 0 && picture.goalHeight > 0) {
        size = QSizeF(DocumentTerms::twipsToPixels(picture.goalWidth),
                      DocumentTerms::twipsToPixels(picture.goalHeight));
    } else if (isMetafile(picture.kind) && picture.nativeWidth > 0 && picture.nativeHeight > 0) {
        // \picw and \pich of a metafile are in hundredths of a millimetre
        size = QSizeF(picture.nativeWidth * 96.0 / 2540.0, picture.nativeHeight * 96.0 / 2540.0);
    } else if (hasPixels) {
        size = native;
    } else if (picture.nativeWidth > 0 && picture.nativeHeight > 0) {
        size = QSizeF(picture.nativeWidth, picture.nativeHeight);
    } else {
        size = QSizeF(96, 96);
    }
    size = QSizeF(clampSide(size.width() * scaleX), clampSide(size.height() * scaleY));
    QImage image;
    if (hasPixels && budget.take(qint64(native.width()) * native.height()))
        image = decodeForDisplay(reader, native, size.toSize());
    if (image.isNull()) {
        image = QImage(1, 1, QImage::Format_RGB32);
        image.fill(QColor(0xE0, 0xE0, 0xE0));
    }
    Picture result = fromImage(image, size);
    keepBytes(result.format, picture);
    return result;
}

std::optional<DocumentTerms::PictureKind> kindOfFile(const QByteArray& bytes) {
    using K = DocumentTerms::PictureKind;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return K::Png;
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return K::Jpeg;
    if (bytes.startsWith("BM") && bytes.size() > kBmpFileHeaderBytes + 12)
        return K::Dib;
    if (bytes.size() > 44 && bytes.mid(40, 4) == " EMF")
        return K::Emf;
    if (bytes.startsWith(kPlaceableHeaderKey) ||
        bytes.startsWith(QByteArrayView("\x01\x00\x09\x00", 4)) ||
        bytes.startsWith(QByteArrayView("\x02\x00\x09\x00", 4)))
        return K::Wmf;
    return std::nullopt;
}

QByteArray keptBytesOf(DocumentTerms::PictureKind kind, const QByteArray& file) {
    if (kind == DocumentTerms::PictureKind::Dib)
        return file.mid(kBmpFileHeaderBytes);
    if (kind == DocumentTerms::PictureKind::Wmf && file.startsWith(kPlaceableHeaderKey) &&
        file.size() > kPlaceableHeaderBytes)
        return file.mid(kPlaceableHeaderBytes);
    return file;
}

std::optional<Picture> fromKept(DocumentTerms::PictureKind kind, const QByteArray& data,
                                PixelBudget& budget, QString& error) {
    error.clear();
    EmbeddedPicture picture;
    picture.kind = kind;
    picture.known = true;
    picture.data = data;
    ImageFile file = imageFileOf(picture);
    if (file.bytes.isEmpty())
        return std::nullopt;
    QBuffer buffer(&file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, file.format);
    const QSize native = reader.size();
    if (native.isValid() && !budget.take(qint64(native.width()) * native.height())) {
        error = QStringLiteral("в рисунке больше %1 миллионов точек")
                    .arg(PixelBudget::kDocumentPixels / 1'000'000);
        return std::nullopt;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        error = reader.errorString();
        return std::nullopt;
    }
    if (isMetafile(kind)) {
        // A metafile states its size in hundredths of a millimetre.
        picture.nativeWidth = DocumentTerms::saturatingRound(image.width() * 2540.0 / 96.0);
        picture.nativeHeight = DocumentTerms::saturatingRound(image.height() * 2540.0 / 96.0);
        picture.mappingMode = kind == DocumentTerms::PictureKind::Wmf ? 8 : 0; // MM_ANISOTROPIC
    } else {
        picture.nativeWidth = image.width();
        picture.nativeHeight = image.height();
    }
    Picture result = fromImage(image);
    keepBytes(result.format, picture);
    return result;
}

Picture fromImage(const QImage& image, QSizeF displaySize) {
    Picture picture{image, {}};
    picture.format.setName(uniqueName());
    const QSizeF size = displaySize.isValid() ? displaySize : QSizeF(image.size());
    picture.format.setWidth(size.width());
    picture.format.setHeight(size.height());
    return picture;
}

QTextImageFormat add(QTextDocument& document, const Picture& picture) {
    document.addResource(QTextDocument::ImageResource, QUrl(picture.format.name()), picture.image);
    return picture.format;
}

QTextImageFormat add(QTextDocument& document, const EmbeddedPicture& picture, PixelBudget& budget) {
    return add(document, fromEmbedded(picture, budget));
}

QTextImageFormat addImage(QTextDocument& document, const QImage& image, QSizeF displaySize) {
    return add(document, fromImage(image, displaySize));
}

void bring(QTextDocument& target, const QString& name, const QVariant& image) {
    const QUrl url(name);
    if (image.isValid() && !target.resource(QTextDocument::ImageResource, url).isValid())
        target.addResource(QTextDocument::ImageResource, url, image);
}

namespace {

// The image the document shows for the format, as PNG; false when it holds none.
bool storeShown(const QTextDocument& document, const QTextImageFormat& format, Stored& result) {
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (resource.typeId() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.typeId() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    else if (resource.typeId() == QMetaType::QByteArray)
        image = QImage::fromData(resource.toByteArray());
    if (image.isNull())
        return false;
    result.data.clear();
    QBuffer buffer(&result.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    result.kind = DocumentTerms::PictureKind::Png;
    result.mappingMode = 0;
    result.nativeWidth = image.width();
    result.nativeHeight = image.height();
    return true;
}

std::optional<Stored> storedAs(const QTextDocument& document, const QTextImageFormat& format,
                               bool bitmapOnly) {
    Stored result;
    const QSizeF shown(format.width(), format.height());
    using K = DocumentTerms::PictureKind;
    const auto kind = K(format.intProperty(DocumentTerms::PictureKindProperty));
    if (format.hasProperty(DocumentTerms::PictureDataProperty) &&
        (!bitmapOnly || kind == K::Png || kind == K::Jpeg)) {
        result.kind = kind;
        result.data = format.property(DocumentTerms::PictureDataProperty).toByteArray();
        result.mappingMode = format.intProperty(DocumentTerms::PictureMappingModeProperty);
        result.nativeWidth = format.intProperty(DocumentTerms::PictureNativeWidthProperty);
        result.nativeHeight = format.intProperty(DocumentTerms::PictureNativeHeightProperty);
    } else if (!storeShown(document, format, result)) {
        return std::nullopt;
    }
    if (result.data.isEmpty())
        return std::nullopt;
    const QSizeF size = shown.width() > 0 && shown.height() > 0
                            ? shown
                            : QSizeF(result.nativeWidth, result.nativeHeight);
    result.goalWidth = DocumentTerms::pixelsToTwips(size.width());
    result.goalHeight = DocumentTerms::pixelsToTwips(size.height());
    return result;
}

} // namespace

std::optional<Stored> stored(const QTextDocument& document, const QTextImageFormat& format) {
    return storedAs(document, format, false);
}

std::optional<Stored> storedBitmap(const QTextDocument& document, const QTextImageFormat& format) {
    return storedAs(document, format, true);
}

} // namespace DocumentPictures

} // namespace Quorvandel
