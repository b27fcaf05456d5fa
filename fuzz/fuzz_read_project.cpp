// Any bytes as a project file: reading never crashes or reads past a field, and a whole record
// goes back to disk exactly as it came.
#include "FuzzFile.h"
#include "platform/UserError.h"
#include "project/ProjectRecord.h"

#include <cstdlib>

using namespace Quorvandel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString in = writeFuzzInput(data, size, QStringLiteral("in.kvb"));
    const QString out = writeFuzzInput(nullptr, 0, QStringLiteral("out.kvb"));
    ProjectRecord rec;
    rec.createDefaults(QStringLiteral("/opt/quorvandel/"));
    bool whole = true;
    try {
        rec.readFile(in);
    } catch (const UserError&) {
        whole = false;
    }
    // Everything a caller may look at.
    for (int i = 0; i < rec.fileCount(); ++i)
        (void)rec.file(i);
    (void)rec.caption();
    (void)rec.fontName();
    (void)rec.templatePath();
    if (rec.fileCount() > 0)
        rec.swapFiles(0, rec.fileCount() - 1);
    rec.removeFile(0);
    if (whole && size >= static_cast<size_t>(ProjectRecord::kSize)) {
        ProjectRecord again;
        again.readFile(in);
        try {
            again.writeFile(out);
        } catch (const UserError&) {
            std::abort(); // a record that was read must be writable as it is
        }
        QFile written(out);
        written.open(QIODevice::ReadOnly);
        if (written.readAll() !=
            QByteArray(reinterpret_cast<const char*>(data), ProjectRecord::kSize))
            std::abort();
    }
    return 0;
}
