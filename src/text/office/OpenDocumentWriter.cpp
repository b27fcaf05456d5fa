/*
 * Serialises the document with Qt's ODF writer, then unpacks the resulting zip, edits its parts in
 * memory and packs it again, any failing stage raising the same save error so that a caller gets a
 * whole package or an exception.
 */
#include "text/office/OpenDocumentWriter.h"

#include "platform/UserError.h"
#include "text/TransferFailures.h"
#include "text/office/OpenDocumentFonts.h"
#include "text/office/OpenDocumentListWriter.h"
#include "text/office/PackageParts.h"

#include <QBuffer>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace Quorvandel {

QByteArray OpenDocumentWriter::toOpenDocument(const QTextDocument& document) {
    const std::unique_ptr<QTextDocument> spelled = OpenDocumentFonts::spelledOut(document);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
    if (!writer.write(spelled.get()))
        throw UserError(TransferFailures::save());
    std::optional<std::vector<PackagePart>> parts = PackageParts::unpack(bytes);
    if (!parts)
        throw UserError(TransferFailures::save());
    // Fonts and lists are taken from the caller's `document`, not from `spelled`, which serves
    // only as input to Qt's writer.
    OpenDocumentFonts::addDefaultStyle(*parts, document.defaultFont(),
                                       OpenDocumentFonts::facesOf(document));
    OpenDocumentListWriter::addLists(*parts, document);
    bytes = PackageParts::pack(*parts);
    if (bytes.isEmpty())
        throw UserError(TransferFailures::save());
    return bytes;
}

} // namespace Quorvandel
