/*
 * Walks the size-prefixed records of a WMF or EMF byte array until one carries a
 * device-independent bitmap, and copies that bitmap's bytes out. Both walks check a record's size
 * against the bytes left before they use it, so truncated or damaged input ends in an empty array.
 */
#include "text/rtf/MetafileBitmap.h"

#include <QtEndian>

namespace Quorvandel {

namespace MetafileBitmap {
namespace {

quint32 u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// Where the bitmap starts in each WMF bitmap record, counted from the record's start.
qsizetype wmfBitmapOffset(quint16 function) {
    switch (function) {
    case 0x0F43: // META_STRETCHDIB
        return 28;
    case 0x0B41: // META_DIBSTRETCHBLT
        return 26;
    case 0x0940: // META_DIBBITBLT
        return 22;
    case 0x0D33: // META_SETDIBTODEV
        return 24;
    default:
        return 0;
    }
}

} // namespace

QByteArray fromWmf(const QByteArray& wmf) {
    qsizetype at = 0;
    if (wmf.size() >= 22 && u32(wmf, 0) == 0x9AC6CDD7u)
        at = 22; // placeable header
    if (wmf.size() < at + 18)
        return {};
    // A header of 9 words moves on by 18 bytes: to 18 in a bare file, to 40 behind a placeable
    // header.
    at += qsizetype(u16(wmf, at + 2)) * 2; // the header's size is counted in 16-bit words
    while (at + 6 <= wmf.size()) {
        const qsizetype size = qsizetype(u32(wmf, at)) * 2;
        const quint16 function = u16(wmf, at + 4);
        // A size of 0 would leave the position where it is and loop forever; function 0 is the end
        // record.
        if (size < 6 || function == 0 || size > wmf.size() - at)
            return {};
        const qsizetype offset = wmfBitmapOffset(function);
        // More than the 40 bytes of a bitmap information header must follow the offset, so a
        // META_STRETCHDIB record needs over 68 bytes.
        if (offset > 0 && size > offset + 40)
            return wmf.mid(at + offset, size - offset);
        at += size;
    }
    return {};
}

QByteArray fromEmf(const QByteArray& emf) {
    constexpr quint32 kStretchDiBits = 81;
    constexpr quint32 kEof = 14;
    qsizetype at = 0;
    while (at + 8 <= emf.size()) {
        const quint32 type = u32(emf, at);
        const qsizetype size = u32(emf, at + 4);
        if (size < 8 || size % 4 != 0 || size > emf.size() - at || type == kEof)
            return {};
        if (type == kStretchDiBits && size >= 80) {
            const qsizetype bmi = u32(emf, at + 48);
            const qsizetype bmiSize = u32(emf, at + 52);
            const qsizetype bits = u32(emf, at + 56);
            const qsizetype bitsSize = u32(emf, at + 60);
            // Bits that start beyond the record make size - bits negative, which the last test
            // rejects too. Any gap between header and pixels is left out of the result, since a
            // packed DIB has none.
            if (bmi >= 80 && bits >= bmi + bmiSize && bmiSize >= 40 && bmi + bmiSize <= size &&
                bitsSize <= size - bits)
                return emf.mid(at + bmi, bmiSize) + emf.mid(at + bits, bitsSize);
        }
        at += size;
    }
    return {};
}

} // namespace MetafileBitmap

} // namespace Quorvandel
