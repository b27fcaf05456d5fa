// Any bytes as Options.dat: reading never crashes, a device gives the same record as its bytes
// do, and a whole record is written back as read.
#include "app/SettingsRecord.h"
#include "platform/UserError.h"

#include <QBuffer>

#include <cstdlib>

using namespace Quorvandel;

namespace {

// Whether the whole record was read.
template <typename Input>
bool readWhole(SettingsRecord& rec, Input&& input) {
    try {
        rec.readFrom(input);
        return true;
    } catch (const UserError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    SettingsRecord rec;
    rec.resetPrintSettings();
    SettingsRecord fromDevice = rec;
    const bool whole = readWhole(rec, input);

    QBuffer device;
    device.setData(input.toByteArray());
    device.open(QIODevice::ReadOnly);
    if (readWhole(fromDevice, device) != whole || fromDevice.bytes() != rec.bytes() ||
        fromDevice.lastProject() != rec.lastProject())
        std::abort();

    if (!whole)
        return 0;
    (void)rec.printSettings();
    (void)rec.lastProjectStorable();
    if (rec.writeToBytes() != input.first(SettingsRecord::kSize))
        std::abort();
    return 0;
}
