/*
 * Checks for an RTF header, then has TextBuilders run the parser into a document, formatted lines
 * or a line count.
 */
#include "text/rtf/RtfReader.h"

#include "text/TextBuilders.h"
#include "text/rtf/RtfParser.h"

namespace Quorvandel {

namespace RtfReader {

bool fromRtf(QByteArrayView rtf, QTextDocument& document) {
    // Tested before the builder starts, so other input leaves the document as it was.
    if (!RtfParser::hasHeader(rtf))
        return false;
    TextBuilders::buildDocument(document, [&](TextSink& sink) { RtfParser::parse(rtf, sink); });
    return true;
}

bool fromRtf(QByteArrayView rtf, FormattedLines& lines) {
    if (!RtfParser::hasHeader(rtf))
        return false;
    TextBuilders::buildLines(lines, [&](TextSink& sink) { RtfParser::parse(rtf, sink); });
    return true;
}

int countLines(QByteArrayView rtf) {
    if (!RtfParser::hasHeader(rtf))
        return -1;
    return TextBuilders::countLines([&](TextSink& sink) { RtfParser::parse(rtf, sink); });
}

} // namespace RtfReader

} // namespace Quorvandel
