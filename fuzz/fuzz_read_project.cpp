// Any bytes as a project file: reading never crashes or reads past a field, and a whole record
// goes back to disk exactly as it came.
#include "FuzzFile.h"
#include "platform/UserError.h"
#include "project/TicketRec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString in = writeFuzzInput(data, size, QStringLiteral("in.kvb"));
    const QString out = writeFuzzInput(nullptr, 0, QStringLiteral("out.kvb"));
    TicketRec rec;
    rec.createDefaults(QStringLiteral("/opt/quorvandel/"));
    bool whole = true;
    try {
        rec.readProject(in);
    } catch (const UserError&) {
        whole = false;
    }
    // Everything a caller may look at.
    for (int i = 0; i < rec.fileCount(); ++i)
        (void)rec.file(i);
    (void)rec.captName();
    (void)rec.textFontName();
    (void)rec.shablFile();
    if (rec.fileCount() > 0)
        rec.swapFiles(0, rec.fileCount() - 1);
    rec.removeFile(0);
    if (whole && size >= static_cast<size_t>(TicketRec::kSize)) {
        TicketRec again;
        again.readProject(in);
        try {
            again.writeProject(out);
        } catch (const UserError&) {
            std::abort(); // a record that was read must be writable as it is
        }
        QFile written(out);
        written.open(QIODevice::ReadOnly);
        if (written.readAll() != QByteArray(reinterpret_cast<const char*>(data), TicketRec::kSize))
            std::abort();
    }
    return 0;
}
