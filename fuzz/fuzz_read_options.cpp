// Any bytes as Options.dat: reading never crashes, and a whole record is written back as read.
#include "FuzzFile.h"
#include "app/SettingsRecord.h"
#include "platform/UserError.h"

#include <cstdlib>

using namespace Quorvandel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString in = writeFuzzInput(data, size, QStringLiteral("Options.dat"));
    const QString out = writeFuzzInput(nullptr, 0, QStringLiteral("Options.out"));
    SettingsRecord rec;
    rec.resetPrintSettings();
    try {
        rec.readFile(in);
    } catch (const UserError&) {
        return 0;
    }
    (void)rec.printSettings();
    (void)rec.lastProjectStorable();
    rec.writeFile(out);
    QFile written(out);
    written.open(QIODevice::ReadOnly);
    if (written.readAll() != QByteArray(reinterpret_cast<const char*>(data), SettingsRecord::kSize))
        std::abort();
    return 0;
}
