// Any bytes as the content part of an OpenDocument text (no styles, no other parts): reading
// never crashes or hangs, and the document, the lines and the line count built from the same
// events agree.
#include "BuildersAgree.h"
#include "OffscreenApplication.h"
#include "text/office/OpenDocumentReader.h"

#include <QStringList>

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

    // Every reading of the same bytes fails the same way, or none does.
    QStringList errors;
    checkBuildersAgree(
        [&](TextSink& sink) { errors << OpenDocumentReader::read(parts, sink).error; });
    if (errors.size() != 3 || errors.count(errors.first()) != 3)
        std::abort();
    return 0;
}
