// Any bytes as a project file: reading never crashes or reads past a field, a device gives the
// same record as its bytes do, and a whole record is written back exactly as it came.
#include "platform/UserError.h"
#include "project/ProjectRecord.h"

#include <QBuffer>

#include <cstdlib>

using namespace Quorvandel;

namespace {

// The folder the project file would lie in: relative paths are resolved against it when read
// and stored against it again when written.
QString projectDir() {
    return QStringLiteral("/srv/quorvandel/projects");
}

// Whether the whole record was read.
template <typename Input>
bool readWhole(ProjectRecord& rec, Input&& input) {
    try {
        rec.readFrom(input, projectDir());
        return true;
    } catch (const UserError&) {
        return false;
    }
}

bool sameRecord(const ProjectRecord& a, const ProjectRecord& b) {
    if (a.bytes() != b.bytes() || a.templatePath() != b.templatePath())
        return false;
    for (int i = 0; i < ProjectRecord::kMaxFiles; ++i) {
        if (a.file(i) != b.file(i))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    ProjectRecord rec;
    rec.createDefaults(QStringLiteral("/opt/quorvandel/"));
    ProjectRecord fromDevice = rec;
    const bool whole = readWhole(rec, input);

    QBuffer device;
    device.setData(input.toByteArray());
    device.open(QIODevice::ReadOnly);
    if (readWhole(fromDevice, device) != whole || !sameRecord(fromDevice, rec))
        std::abort();

    // Everything a caller may look at.
    for (int i = 0; i < rec.fileCount(); ++i)
        (void)rec.file(i);
    (void)rec.caption();
    (void)rec.fontName();
    (void)rec.templatePath();
    if (rec.fileCount() > 0)
        rec.swapFiles(0, rec.fileCount() - 1);
    rec.removeFile(0);

    if (whole) {
        ProjectRecord again;
        again.readFrom(input, projectDir());
        QByteArray written;
        try {
            written = again.writeToBytes(projectDir());
        } catch (const UserError&) {
            std::abort(); // a record that was read must be writable as it is
        }
        if (written != input.first(ProjectRecord::kSize))
            std::abort();
    }
    return 0;
}
