/*
 * Builds a .docx in memory from a QTextDocument. The body is written first, and its lists,
 * pictures and font faces are asked for afterwards, since they decide which other parts the
 * package needs and what those declare. The parts are then gathered in package order and packed
 * into one byte array.
 */
#include "text/office/WordWriter.h"

#include "platform/UserError.h"
#include "text/DocumentTerms.h"
#include "text/TransferFailures.h"
#include "text/office/PackageParts.h"
#include "text/office/WordBodyWriter.h"
#include "text/office/WordNumberingWriter.h"
#include "text/office/WordParts.h"

#include <QTextDocument>

namespace Quorvandel {

QByteArray WordWriter::toWord(const QTextDocument& document) {
    WordBodyWriter body(document);
    QByteArray main = body.write();
    // This one flag steers the content types, the relationships and the numbering part itself,
    // which have to agree.
    const bool numbering = !body.lists().empty();
    QStringList extensions;
    QStringList pictureNames;
    for (const WordBodyWriter::Media& media : body.media()) {
        // The order matters: a picture's relationship id is made from its index in this list.
        pictureNames << media.name;
        const QString extension = media.name.section(u'.', -1);
        // Each extension is listed once: image1.png, image2.png and image3.jpeg give "png" and
        // "jpeg".
        if (!extensions.contains(extension))
            extensions << extension;
    }
    const int tabTwips =
        DocumentTerms::pixelsToTwips(document.defaultTextOption().tabStopDistance());
    // In the order Word writes them: the content types first.
    std::vector<PackagePart> parts;
    parts.push_back(
        {QStringLiteral("[Content_Types].xml"), WordParts::contentTypes(numbering, extensions)});
    parts.push_back({QStringLiteral("_rels/.rels"), WordParts::packageRelationships()});
    parts.push_back({QStringLiteral("word/document.xml"), std::move(main)});
    parts.push_back({QStringLiteral("word/_rels/document.xml.rels"),
                     WordParts::documentRelationships(numbering, pictureNames)});
    for (const WordBodyWriter::Media& media : body.media())
        parts.push_back({QStringLiteral("word/media/") + media.name, media.bytes});
    parts.push_back({QStringLiteral("word/styles.xml"), WordParts::styles(document.defaultFont())});
    if (numbering)
        parts.push_back(
            {QStringLiteral("word/numbering.xml"), WordNumberingWriter::part(body.lists())});
    parts.push_back({QStringLiteral("word/settings.xml"), WordParts::settings(tabTwips)});
    parts.push_back({QStringLiteral("word/fontTable.xml"), WordParts::fontTable(body.faces())});
    parts.push_back({QStringLiteral("docProps/core.xml"), WordParts::coreProperties()});
    parts.push_back({QStringLiteral("docProps/app.xml"), WordParts::appProperties()});
    const QByteArray bytes = PackageParts::pack(parts);
    // Empty bytes mean that packing failed; the caller gets an exception, never an empty file.
    if (bytes.isEmpty())
        throw UserError(TransferFailures::save());
    return bytes;
}

} // namespace Quorvandel
