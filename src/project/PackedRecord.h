#pragma once

#include "text/plain/Cp1251.h"

#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace Quorvandel {

// Storage of a fixed-size packed record as the program writes it to disk: little-endian 32-bit
// integers, flag bytes and short strings (a length byte, then `capacity` Windows-1251 bytes of
// which only `length` count). The bytes after a string's length are never touched, so a record
// read and written back is identical byte for byte.
template <int Size>
class PackedRecord {
public:
    static constexpr int kSize = Size;

    const char* data() const { return m_bytes.data(); }
    QByteArray bytes() const { return QByteArray(m_bytes.data(), Size); }
    // Copies bytes over the start of the record; a shorter input leaves the rest as it was.
    void overwriteStart(QByteArrayView input) {
        if (!input.isEmpty())
            std::memcpy(m_bytes.data(), input.data(), std::min<qsizetype>(input.size(), Size));
    }

protected:
    qint32 int32At(int offset) const { return qFromLittleEndian<qint32>(m_bytes.data() + offset); }
    void setInt32At(int offset, qint32 value) {
        qToLittleEndian<qint32>(value, m_bytes.data() + offset);
    }

    // Any non-zero byte reads as true; the program writes 0 or 1.
    bool flagAt(int offset) const { return m_bytes[offset] != 0; }
    void setFlagAt(int offset, bool value) { m_bytes[offset] = value ? 1 : 0; }

    // A length byte above the capacity (a damaged file) is taken as the capacity.
    int stringLengthAt(int offset, int capacity) const {
        return std::min<int>(static_cast<unsigned char>(m_bytes[offset]), capacity);
    }
    QByteArray stringBytesAt(int offset, int capacity) const {
        return QByteArray(m_bytes.data() + offset + 1, stringLengthAt(offset, capacity));
    }
    QString stringAt(int offset, int capacity) const {
        return Cp1251::decode(stringBytesAt(offset, capacity));
    }
    // Stores at most `capacity` bytes; the bytes after the new length keep what they held.
    void setStringBytesAt(int offset, int capacity, QByteArrayView value) {
        const int length = static_cast<int>(std::min<qsizetype>(value.size(), capacity));
        m_bytes[offset] = static_cast<char>(length);
        if (length > 0)
            std::memcpy(m_bytes.data() + offset + 1, value.data(), length);
    }
    // Text is cut to its first `capacity` characters. A character Windows-1251 lacks leaves the
    // field unchanged and returns false, so that the caller can tell the user.
    bool setStringAt(int offset, int capacity, QStringView text) {
        const Cp1251::Encoded encoded = Cp1251::encode(text.left(capacity));
        if (!encoded.ok())
            return false;
        setStringBytesAt(offset, capacity, encoded.bytes);
        return true;
    }
    void copyStringAt(int to, int from, int capacity) {
        std::memmove(m_bytes.data() + to, m_bytes.data() + from, capacity + 1);
    }
    void swapStringsAt(int a, int b, int capacity) {
        std::swap_ranges(m_bytes.begin() + a, m_bytes.begin() + a + capacity + 1,
                         m_bytes.begin() + b);
    }

private:
    std::array<char, Size> m_bytes{};
};

} // namespace Quorvandel
