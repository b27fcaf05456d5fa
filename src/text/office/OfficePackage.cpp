/*
 * Opens a zip held in memory, lists its entries once and unpacks single parts on request, telling
 * Word documents from OpenDocument texts. The constructor fills the entry table, and part() looks
 * a name up there and tests the declared sizes before it unpacks anything. One running total of
 * unpacked bytes is shared by all reads, so kind() and the search for Word's main part, which read
 * parts themselves, use up some of it too.
 */
#include "text/office/OfficePackage.h"

#include "platform/UserError.h"
#include "text/office/XmlReader.h"

#include <QBuffer>
#include <QLocale>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace Quorvandel {

namespace {

QString damaged() {
    return QStringLiteral("Файл повреждён: архив документа не читается.");
}

QString megabytes(qint64 bytes) {
    return QString::number(bytes / (1024 * 1024));
}

} // namespace

// Matches the signature of a local file header, so an archive without entries, which begins with
// its end record, gives false.
bool OfficePackage::looksLikeZip(QByteArrayView bytes) {
    return bytes.startsWith(QByteArrayView("PK\x03\x04", 4));
}

OfficePackage::OfficePackage(const QByteArray& bytes)
    : m_bytes(bytes)
    , m_buffer(std::make_unique<QBuffer>(&m_bytes)) {
    m_buffer->open(QIODevice::ReadOnly);
    m_zip = std::make_unique<QuaZip>(m_buffer.get());
    if (!m_zip->open(QuaZip::mdUnzip))
        throw UserError(damaged());
    if (m_zip->getEntriesCount() > kMaxEntries) {
        throw UserError(QStringLiteral("Документ не открыт: в его архиве больше %1 частей.")
                            .arg(QLocale(QLocale::Russian).toString(kMaxEntries)));
    }
    int listed = 0;
    for (bool more = m_zip->goToFirstFile(); more; more = m_zip->goToNextFile()) {
        QuaZipFileInfo64 info;
        // The entries are counted again while they are listed, so the limit holds even where the
        // count the archive gives of itself is lower.
        if (++listed > kMaxEntries || !m_zip->getCurrentFileInfo(&info))
            throw UserError(damaged());
        // Two entries of one name would let the sizes checked belong to the other one.
        const QString key = info.name.toLower();
        if (m_entries.contains(key))
            throw UserError(damaged());
        m_entries.insert(key, Entry{info.name, info.compressedSize, info.uncompressedSize});
    }
    // The loop ends alike after the last entry and at a directory that cannot be read on; only the
    // error code tells the two apart.
    if (m_zip->getZipError() != UNZ_OK)
        throw UserError(damaged());
}

OfficePackage::~OfficePackage() = default;

bool OfficePackage::contains(const QString& partName) const {
    return m_entries.contains(partName.toLower());
}

QByteArray OfficePackage::part(const QString& partName) {
    const auto found = m_entries.constFind(partName.toLower());
    if (found == m_entries.cend())
        return {};
    const Entry& entry = *found;
    // This limit and the two below are tested before the buffer is allocated, and a refused part
    // adds nothing to m_read.
    if (entry.unpacked > quint64(kMaxPartBytes)) {
        throw UserError(QStringLiteral("Документ не открыт: его часть «%1» после распаковки "
                                       "больше %2 МБ.")
                            .arg(shownPath(entry.name), megabytes(kMaxPartBytes)));
    }
    // The division drops its remainder, and a divisor of at least 1 covers an entry declared as 0
    // bytes packed. A part of 10 MB packed into 40 KB gives 10485760 / 40960 = 256, more than 200,
    // and is refused; one of exactly 1 MB is not tested.
    if (entry.unpacked > quint64(kRatioFloorBytes) &&
        entry.unpacked / std::max<quint64>(entry.packed, 1) > quint64(kMaxRatio)) {
        throw UserError(QStringLiteral("Документ не открыт: его часть «%1» сжата в %2 раз — так "
                                       "сильно сжимают только архивы-ловушки.")
                            .arg(shownPath(entry.name))
                            .arg(entry.unpacked / std::max<quint64>(entry.packed, 1)));
    }
    // Unpacked parts are not kept, so reading the same part twice counts twice.
    if (m_read + qint64(entry.unpacked) > kMaxReadBytes) {
        throw UserError(QStringLiteral("Документ не открыт: после распаковки его части заняли бы "
                                       "больше %1 МБ.")
                            .arg(megabytes(kMaxReadBytes)));
    }
    // The archive is searched with regard to case, so the name as stored is needed here, not the
    // caller's spelling.
    if (!m_zip->setCurrentFile(entry.name, QuaZip::csSensitive))
        throw UserError(damaged());
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(damaged());
    // The sizes in the archive's directory are a claim: no more than they say is read.
    QByteArray bytes;
    bytes.resize(qsizetype(entry.unpacked));
    qint64 got = 0;
    while (got < qint64(entry.unpacked)) {
        const qint64 n = file.read(bytes.data() + got, qint64(entry.unpacked) - got);
        if (n <= 0)
            break;
        got += n;
    }
    // One byte more is asked for to find a part that unpacks to more than its declared size.
    char extra = 0;
    const bool longer = file.read(&extra, 1) > 0;
    // Closing comes before the error is looked at, because a checksum that does not match is
    // reported on closing.
    file.close();
    if (got != qint64(entry.unpacked) || longer || file.getZipError() != UNZ_OK)
        throw UserError(damaged());
    m_read += got;
    return bytes;
}

QString OfficePackage::wordDocumentPart() {
    if (m_wordPart.isEmpty())
        m_wordPart = findWordDocumentPart();
    return m_wordPart;
}

QString OfficePackage::findWordDocumentPart() {
    // _rels/.rels names the main part; Word calls it word/document.xml, other writers may not.
    const QByteArray relationships = part(QStringLiteral("_rels/.rels"));
    XmlReader xml(relationships);
    while (!xml.atEnd()) {
        if (xml.readNext() != XmlReader::StartElement || xml.name() != u"Relationship")
            continue;
        const XmlAttributes attributes = xml.attributes();
        if (attributes.value(QLatin1StringView("Type")).endsWith(u"/officeDocument") &&
            attributes.value(QLatin1StringView("TargetMode")) != u"External") {
            QString target = attributes.value(QLatin1StringView("Target")).toString();
            // A target may be written from the package root, as "/word/document.xml", while the
            // entries are looked up without the slash.
            while (target.startsWith(u'/'))
                target.remove(0, 1);
            // A target the archive does not hold is passed over, and the search goes on to the
            // next relationship.
            if (contains(target))
                return target;
        }
    }
    return QStringLiteral("word/document.xml");
}

OfficePackage::Kind OfficePackage::kind() {
    // The name may be only the fallback of the search, so whether the part exists decides.
    if (contains(wordDocumentPart()))
        return Kind::Word;
    if (contains(QStringLiteral("content.xml"))) {
        const QByteArray mimetype = part(QStringLiteral("mimetype")).trimmed();
        // The prefix also admits longer types, such as the one for text templates; a spreadsheet's
        // type ends as Unknown.
        if (mimetype.isEmpty() || mimetype.startsWith("application/vnd.oasis.opendocument.text"))
            return Kind::OpenDocument;
    }
    return Kind::Unknown;
}

} // namespace Quorvandel
