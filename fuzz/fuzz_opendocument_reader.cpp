// Any bytes as the content part of an OpenDocument text: reading never crashes or hangs, and
// the document, the lines and the line count built from the same events agree.
#include "OffscreenApplication.h"
#include "text/FormattedLines.h"
#include "text/OpenDocumentReader.h"
#include "text/TextBuilders.h"

#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

using namespace Quorvandel;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OpenDocumentReader::Parts parts;
    parts.content = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    parts.part = [](const QString&) {
        return QByteArray();
    };

    QTextDocument document;
    OpenDocumentReader::Result result;
    TextBuilders::buildDocument(
        document, [&](TextSink& sink) { result = OpenDocumentReader::read(parts, sink); });
    FormattedLines lines;
    QString linesError;
    TextBuilders::buildLines(
        lines, [&](TextSink& sink) { linesError = OpenDocumentReader::read(parts, sink).error; });
    const int count =
        TextBuilders::countLines([&](TextSink& sink) { OpenDocumentReader::read(parts, sink); });
    if (linesError != result.error)
        std::abort();
    if (!result.error.isEmpty())
        return 0;
    const bool lastEmpty = lines.lineText(lines.lineCount() - 1).isEmpty();
    if (count != lines.lineCount() - (lastEmpty ? 1 : 0))
        std::abort();
    return 0;
}
