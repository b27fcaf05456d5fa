#include "text/DocumentPictures.h"

#include "text/MetafileBitmap.h"
#include "text/RtfParser.h"

#include <QBuffer>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <atomic>

namespace Quorvandel {

namespace DocumentPictures {
namespace {

constexpr double kMaxSide = 20000; // pixels; larger declared sizes are damaged or hostile

QString uniqueName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("quorvandel-picture:%1").arg(++counter);
}

// A packed device-independent bitmap lacks the file header QImage wants in front of it.
QImage fromDib(const QByteArray& dib) {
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
    return QImage::fromData(file, "BMP");
}

QImage decode(const RtfPicture& picture) {
    using K = RtfFormat::PictureKind;
    switch (picture.kind) {
    case K::Png:
        return QImage::fromData(picture.data, "PNG");
    case K::Jpeg:
        return QImage::fromData(picture.data, "JPEG");
    case K::Dib:
        return fromDib(picture.data);
    case K::Wmf:
        return fromDib(MetafileBitmap::fromWmf(picture.data));
    case K::Emf:
        return fromDib(MetafileBitmap::fromEmf(picture.data));
    default:
        return {};
    }
}

bool isMetafile(RtfFormat::PictureKind kind) {
    return kind == RtfFormat::PictureKind::Emf || kind == RtfFormat::PictureKind::Wmf;
}

double clampSide(double pixels) {
    return std::clamp(pixels, 1.0, kMaxSide);
}

} // namespace

Picture fromRtf(const RtfPicture& picture) {
    QImage image = decode(picture);
    const double scaleX = (picture.scaleX > 0 ? picture.scaleX : 100) / 100.0;
    const double scaleY = (picture.scaleY > 0 ? picture.scaleY : 100) / 100.0;
    QSizeF size;
    if (picture.goalWidth > 0 && picture.goalHeight > 0) {
        size = QSizeF(RtfFormat::twipsToPixels(picture.goalWidth),
                      RtfFormat::twipsToPixels(picture.goalHeight));
    } else if (isMetafile(picture.kind) && picture.nativeWidth > 0 && picture.nativeHeight > 0) {
        // \picw and \pich of a metafile are in hundredths of a millimetre
        size = QSizeF(picture.nativeWidth * 96.0 / 2540.0, picture.nativeHeight * 96.0 / 2540.0);
    } else if (!image.isNull()) {
        size = image.size();
    } else if (picture.nativeWidth > 0 && picture.nativeHeight > 0) {
        size = QSizeF(picture.nativeWidth, picture.nativeHeight);
    } else {
        size = QSizeF(96, 96);
    }
    size = QSizeF(clampSide(size.width() * scaleX), clampSide(size.height() * scaleY));
    if (image.isNull()) {
        image = QImage(1, 1, QImage::Format_RGB32);
        image.fill(QColor(0xE0, 0xE0, 0xE0));
    }
    Picture result = fromImage(image, size);
    QTextImageFormat& format = result.format;
    format.setProperty(RtfFormat::PictureKindProperty, int(picture.kind));
    format.setProperty(RtfFormat::PictureDataProperty, picture.data);
    format.setProperty(RtfFormat::PictureMappingModeProperty, picture.mappingMode);
    format.setProperty(RtfFormat::PictureNativeWidthProperty, picture.nativeWidth);
    format.setProperty(RtfFormat::PictureNativeHeightProperty, picture.nativeHeight);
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

QTextImageFormat add(QTextDocument& document, const RtfPicture& picture) {
    return add(document, fromRtf(picture));
}

QTextImageFormat addImage(QTextDocument& document, const QImage& image, QSizeF displaySize) {
    return add(document, fromImage(image, displaySize));
}

void bring(QTextDocument& target, const QString& name, const QVariant& image) {
    const QUrl url(name);
    if (image.isValid() && !target.resource(QTextDocument::ImageResource, url).isValid())
        target.addResource(QTextDocument::ImageResource, url, image);
}

std::optional<Stored> stored(const QTextDocument& document, const QTextImageFormat& format) {
    Stored result;
    const QSizeF shown(format.width(), format.height());
    if (format.hasProperty(RtfFormat::PictureDataProperty)) {
        result.kind = RtfFormat::PictureKind(format.intProperty(RtfFormat::PictureKindProperty));
        result.data = format.property(RtfFormat::PictureDataProperty).toByteArray();
        result.mappingMode = format.intProperty(RtfFormat::PictureMappingModeProperty);
        result.nativeWidth = format.intProperty(RtfFormat::PictureNativeWidthProperty);
        result.nativeHeight = format.intProperty(RtfFormat::PictureNativeHeightProperty);
    } else {
        const QVariant resource =
            document.resource(QTextDocument::ImageResource, QUrl(format.name()));
        QImage image;
        if (resource.typeId() == QMetaType::QImage)
            image = resource.value<QImage>();
        else if (resource.typeId() == QMetaType::QPixmap)
            image = resource.value<QPixmap>().toImage();
        else if (resource.typeId() == QMetaType::QByteArray)
            image = QImage::fromData(resource.toByteArray());
        if (image.isNull())
            return std::nullopt;
        QBuffer buffer(&result.data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        result.kind = RtfFormat::PictureKind::Png;
        result.nativeWidth = image.width();
        result.nativeHeight = image.height();
    }
    if (result.data.isEmpty())
        return std::nullopt;
    const QSizeF size = shown.width() > 0 && shown.height() > 0
                            ? shown
                            : QSizeF(result.nativeWidth, result.nativeHeight);
    result.goalWidth = RtfFormat::pixelsToTwips(size.width());
    result.goalHeight = RtfFormat::pixelsToTwips(size.height());
    return result;
}

} // namespace DocumentPictures

} // namespace Quorvandel
