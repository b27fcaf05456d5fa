#include "support/PictureFixtures.h"

#include <QBuffer>
#include <QtEndian>

namespace Quorvandel {

namespace {

template <typename T>
void put(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

} // namespace

QByteArray imageBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A one-pixel 24-bit device-independent bitmap of the colour.
QByteArray dib(QColor color) {
    QByteArray d;
    put<quint32>(d, 40);
    put<qint32>(d, 1);
    put<qint32>(d, 1);
    put<quint16>(d, 1);
    put<quint16>(d, 24);
    for (int i = 0; i < 6; ++i)
        put<quint32>(d, 0);
    d += char(color.blue());
    d += char(color.green());
    d += char(color.red());
    d += '\0';
    return d;
}

// A metafile as old rich-edit controls stored a pasted bitmap: placeable header, header, one
// META_STRETCHDIB record, end.
QByteArray wmfHolding(const QByteArray& bitmap) {
    QByteArray w;
    put<quint32>(w, 0x9AC6CDD7);
    w += QByteArray(18, '\0');
    put<quint16>(w, 1);
    put<quint16>(w, 9);
    put<quint16>(w, 0x300);
    w += QByteArray(12, '\0');
    put<quint32>(w, quint32(28 + bitmap.size()) / 2);
    put<quint16>(w, 0x0F43);
    w += QByteArray(22, '\0');
    w += bitmap;
    put<quint32>(w, 3);
    put<quint16>(w, 0);
    return w;
}

QByteArray emfHolding(const QByteArray& bitmap) {
    QByteArray e;
    put<quint32>(e, 1); // a header record with nothing in it
    put<quint32>(e, 8);
    put<quint32>(e, 81); // EMR_STRETCHDIBITS
    put<quint32>(e, quint32(80 + bitmap.size()));
    e += QByteArray(40, '\0');
    put<quint32>(e, 80);
    put<quint32>(e, 40);
    put<quint32>(e, 120);
    put<quint32>(e, quint32(bitmap.size() - 40));
    e += QByteArray(16, '\0');
    e += bitmap;
    put<quint32>(e, 14);
    put<quint32>(e, 20);
    e += QByteArray(12, '\0');
    return e;
}

} // namespace Quorvandel
