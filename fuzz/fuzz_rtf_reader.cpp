// Any bytes as an RTF document: reading never crashes or hangs, the fast line count equals the
// lines of the document built, reading as lines gives the document's lines (of the same kinds),
// and what the writer makes of that document reads back as the same text.
#include "OffscreenApplication.h"
#include "text/FormattedLines.h"
#include "text/QuestionFile.h"
#include "text/rtf/RtfReader.h"
#include "text/rtf/RtfWriter.h"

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
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    if (!RtfReader::fromRtf(bytes, document)) {
        if (RtfReader::countLines(bytes) != -1)
            std::abort();
        return 0;
    }
    if (RtfReader::countLines(bytes) != QuestionFile::questionCount(document))
        std::abort();
    FormattedLines lines;
    if (!RtfReader::fromRtf(bytes, lines) || lines.lineCount() != document.blockCount())
        std::abort();
    int line = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next(), ++line) {
        if (lines.lineText(line) != b.text() ||
            QuestionFile::breaksEndQuestions(b) !=
                QuestionFile::breaksEndQuestions(lines.lineKind(line)))
            std::abort();
    }

    const QByteArray written = RtfWriter::toRtf(document);
    QTextDocument again;
    if (!RtfReader::fromRtf(written, again) || again.toRawText() != document.toRawText())
        std::abort();
    return 0;
}
