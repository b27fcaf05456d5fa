#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <memory>

class QBuffer;
class QuaZip;

namespace Quorvandel {

// The zip container of a Word (.docx) or OpenDocument (.odt) document, read with limits that
// keep a hostile archive (a "zip bomb") from taking the machine's memory: the number of
// entries, the unpacked size of each part read and of all of them together, and how strongly a
// part may be compressed. Every refusal raises UserError with a message for the user.
class OfficePackage {
public:
    enum class Kind { Unknown, Word, OpenDocument };

    static constexpr int kMaxEntries = 10'000;
    static constexpr qint64 kMaxPartBytes = 128 * 1024 * 1024;
    static constexpr qint64 kMaxReadBytes = 256 * 1024 * 1024;
    // Text compresses some tenfold, rarely more than a hundredfold; a part of more than a
    // megabyte packed more strongly than this is a trap.
    static constexpr qint64 kMaxRatio = 200;
    static constexpr qint64 kRatioFloorBytes = 1024 * 1024;

    // Whether the bytes begin as a zip archive does.
    static bool looksLikeZip(QByteArrayView bytes);

    // Opens the archive the bytes hold (the bytes must outlive the package); raises UserError
    // when it is damaged or has too many entries.
    explicit OfficePackage(const QByteArray& bytes);
    ~OfficePackage();
    OfficePackage(const OfficePackage&) = delete;
    OfficePackage& operator=(const OfficePackage&) = delete;

    // What the archive holds, by its parts: a Word document has a main document part, an
    // OpenDocument text a content.xml with a text mimetype (or none).
    Kind kind();

    bool contains(const QString& partName) const;
    // The unpacked bytes of a part ("word/document.xml"; names are matched without regard to
    // case, as in Word's packages); empty when there is no such part. Raises UserError when the
    // part is damaged or beyond the limits.
    QByteArray part(const QString& partName);

    // The name of the main part of a Word document, from the package's relationships.
    QString wordDocumentPart();

private:
    struct Entry {
        QString name; // as stored
        quint64 packed = 0;
        quint64 unpacked = 0;
    };

    QString findWordDocumentPart();

    QByteArray m_bytes;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QuaZip> m_zip;
    QHash<QString, Entry> m_entries; // by lower-case name
    qint64 m_read = 0;
    QString m_wordPart;
};

} // namespace Quorvandel
