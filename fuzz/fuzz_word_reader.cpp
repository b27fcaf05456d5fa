// Any bytes as the main part of a Word document (no styles, no relationships, no other parts):
// reading never crashes or hangs, the fast line count equals the lines built (a final empty one
// not counted), and outside tables those lines are the document's blocks.
#include "OffscreenApplication.h"
#include "text/FormattedLines.h"
#include "text/TextBuilders.h"
#include "text/WordReader.h"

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
    WordReader::Parts parts;
    parts.document = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    parts.part = [](const QString&) {
        return QByteArray();
    };
    const auto read = [&](TextSink& sink) {
        WordReader::read(parts, sink);
    };

    QTextDocument document;
    TextBuilders::buildDocument(document, read);
    FormattedLines lines;
    TextBuilders::buildLines(lines, read);
    const int last = lines.lineCount() - 1;
    if (TextBuilders::countLines(read) != (lines.lineText(last).isEmpty() ? last : last + 1))
        std::abort();
    // Lines read a table row as one line, the document as a block per cell paragraph: outside
    // tables both have a line per paragraph.
    if (document.rootFrame()->childFrames().isEmpty()) {
        if (lines.lineCount() != document.blockCount())
            std::abort();
        int line = 0;
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next(), ++line) {
            if (lines.lineText(line) != b.text())
                std::abort();
        }
    }
    return 0;
}
