// Any bytes as Options.dat: reading never crashes, and a whole record is written back as read.
#include "FuzzFile.h"
#include "app/OptionsRec.h"
#include "platform/UserError.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString in = writeFuzzInput(data, size, QStringLiteral("Options.dat"));
    const QString out = writeFuzzInput(nullptr, 0, QStringLiteral("Options.out"));
    OptionsRec rec;
    rec.createPreviewRec();
    try {
        rec.readOptions(in);
    } catch (const UserError&) {
        return 0;
    }
    (void)rec.previewRec();
    (void)rec.lastProjectStorable();
    rec.writeOptions(out);
    QFile written(out);
    written.open(QIODevice::ReadOnly);
    if (written.readAll() != QByteArray(reinterpret_cast<const char*>(data), OptionsRec::kSize))
        std::abort();
    return 0;
}
