/*
 * Reads styles, numbering and relationships first, because the body reader is built on all three,
 * and then streams the body into the sink. The first error ends the work, so a failure in one of
 * those three comes before the sink is handed to the body reader.
 */
#include "text/office/WordReader.h"

#include "text/office/WordBodyReader.h"
#include "text/office/WordNumbering.h"
#include "text/office/WordProperties.h"
#include "text/office/WordRelationships.h"
#include "text/office/WordStyles.h"

#include <QHash>

namespace Quorvandel {

namespace WordReader {

Result read(Parts parts, TextSink& sink) {
    Result result;
    // One property reader serves the styles, the numbering and the body, so they share its list of
    // font names.
    WordPropertyReader properties;
    WordStyles styles;
    result.error = styles.read(parts.styles, properties);
    WordNumbering numbering;
    if (result.error.isEmpty())
        result.error = numbering.read(parts.numbering, properties);
    QHash<QString, WordRelationships::Target> relationships;
    if (result.error.isEmpty())
        result.error = WordRelationships::read(parts.relationships, relationships);
    if (!result.error.isEmpty())
        return result;
    QByteArray document = std::move(parts.document);
    WordBodyReader body(std::move(document), parts, styles, numbering, relationships, properties,
                        sink, result.notes);
    result.error = body.read();
    return result;
}

} // namespace WordReader

} // namespace Quorvandel
