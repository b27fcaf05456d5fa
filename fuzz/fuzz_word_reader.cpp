// Any bytes as the main part of a Word document and, from "<w:numbering" on, its numbering part
// (no styles, no relationships, no other parts): reading never crashes or hangs, the fast line
// count equals the lines built (a final empty one not counted), and outside tables those lines are
// the document's blocks.
#include "BuildersAgree.h"
#include "OffscreenApplication.h"
#include "text/office/WordReader.h"

#include <cstdint>

using namespace Quorvandel;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WordReader::Parts parts;
    parts.document = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const qsizetype numbering = parts.document.indexOf("<w:numbering"); numbering >= 0) {
        parts.numbering = parts.document.sliced(numbering);
        parts.document.truncate(numbering);
    }
    parts.part = [](const QString&) {
        return QByteArray();
    };
    checkBuildersAgree([&](TextSink& sink) { WordReader::read(parts, sink); });
    return 0;
}
