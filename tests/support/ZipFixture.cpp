#include "support/ZipFixture.h"

#include <QBuffer>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

namespace Quorvandel {

ZipFixture& ZipFixture::add(const QString& name, const QByteArray& bytes) {
    m_parts.append({name, bytes, false, 0});
    return *this;
}

ZipFixture& ZipFixture::addStored(const QString& name, const QByteArray& bytes) {
    m_parts.append({name, bytes, true, 0});
    return *this;
}

ZipFixture& ZipFixture::addClaiming(const QString& name, const QByteArray& bytes,
                                    quint64 claimedSize) {
    m_parts.append({name, bytes, false, claimedSize});
    return *this;
}

QByteArray ZipFixture::bytes() const {
    QByteArray archive;
    QBuffer buffer(&archive);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        qFatal("cannot create a zip archive");
    for (const Part& part : m_parts) {
        QuaZipNewInfo info(part.name);
        QuaZipFile file(&zip);
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(part.bytes.constData()),
                                          uInt(part.bytes.size())));
        if (part.claimed != 0) {
            // Raw deflate data (qCompress's zlib stream without its length, header and checksum)
            // under a claimed size.
            const QByteArray zlib = qCompress(part.bytes);
            const QByteArray raw = zlib.mid(4 + 2, zlib.size() - 4 - 2 - 4);
            info.uncompressedSize = part.claimed;
            if (!file.open(QIODevice::WriteOnly, info, nullptr, crc, Z_DEFLATED,
                           Z_DEFAULT_COMPRESSION, true))
                qFatal("cannot add a raw part");
            file.write(raw);
            file.close();
            continue;
        }
        if (!file.open(QIODevice::WriteOnly, info, nullptr, crc, part.stored ? 0 : Z_DEFLATED,
                       part.stored ? 0 : Z_DEFAULT_COMPRESSION))
            qFatal("cannot add a part");
        file.write(part.bytes);
        file.close();
    }
    zip.close();
    return archive;
}

QByteArray wordDocument(const QString& body, const QString& styles, const QString& relationships,
                        const QList<std::pair<QString, QByteArray>>& extraParts) {
    const QString w = QStringLiteral(
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"");
    ZipFixture zip;
    zip.add(QStringLiteral("[Content_Types].xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" "
            "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
    zip.add(QStringLiteral("_rels/.rels"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    zip.add(QStringLiteral("word/document.xml"),
            (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document ") + w +
             QStringLiteral("><w:body>") + body + QStringLiteral("</w:body></w:document>"))
                .toUtf8());
    if (!styles.isEmpty()) {
        zip.add(QStringLiteral("word/styles.xml"),
                (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:styles ") + w +
                 QStringLiteral(">") + styles + QStringLiteral("</w:styles>"))
                    .toUtf8());
    }
    if (!relationships.isEmpty()) {
        zip.add(QStringLiteral("word/_rels/document.xml.rels"),
                (QStringLiteral(
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">") +
                 relationships + QStringLiteral("</Relationships>"))
                    .toUtf8());
    }
    for (const auto& [name, bytes] : extraParts)
        zip.add(name, bytes);
    return zip.bytes();
}

QByteArray openDocument(const QString& body, const QString& automaticStyles,
                        const QList<std::pair<QString, QByteArray>>& extraParts) {
    const QString ns =
        QStringLiteral("xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                       "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                       "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                       "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                       "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                       "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
                       "office:version=\"1.3\"");
    ZipFixture zip;
    // The mimetype comes first and unpacked, as the format asks.
    zip.addStored(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    zip.add(QStringLiteral("content.xml"),
            (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content ") +
             ns + QStringLiteral("><office:automatic-styles>") + automaticStyles +
             QStringLiteral("</office:automatic-styles><office:body><office:text>") + body +
             QStringLiteral("</office:text></office:body></office:document-content>"))
                .toUtf8());
    zip.add(QStringLiteral("META-INF/manifest.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
            "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
            "manifest:version=\"1.3\"><manifest:file-entry manifest:full-path=\"/\" "
            "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
            "</manifest:manifest>");
    for (const auto& [name, bytes] : extraParts)
        zip.add(name, bytes);
    return zip.bytes();
}

} // namespace Quorvandel
