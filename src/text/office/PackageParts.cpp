#include "text/office/PackageParts.h"

#include <QBuffer>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>

namespace Quorvandel {

namespace PackageParts {

namespace {

// zlib's methods and its fastest level, without zlib's header. Documents repeat their markup so
// much that the fastest level packs them nearly as small as the default one, in half the time.
constexpr int kStored = 0;
constexpr int kDeflated = 8;
constexpr int kFastestLevel = 1;
// Parts smaller than this are stored: compressing a few hundred bytes saves next to nothing and
// costs more than the rest of the packing, zlib's tables being set up anew for every part.
constexpr qsizetype kStoredBelow = 4096;

} // namespace

std::optional<std::vector<PackagePart>> unpack(const QByteArray& package) {
    QByteArray input = package;
    QBuffer buffer(&input);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return std::nullopt;
    std::vector<PackagePart> parts;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile part(&zip);
        if (!part.open(QIODevice::ReadOnly))
            return std::nullopt;
        parts.push_back({zip.getCurrentFileName(), part.readAll()});
        part.close();
        if (part.getZipError() != UNZ_OK)
            return std::nullopt;
    }
    return parts;
}

QByteArray pack(const std::vector<PackagePart>& parts) {
    QByteArray output;
    QBuffer buffer(&output);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    const auto add = [&zip](const PackagePart& part) {
        const bool stored = part.name == u"mimetype" || part.bytes.size() < kStoredBelow;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.name), nullptr, 0,
                       stored ? kStored : kDeflated, stored ? 0 : kFastestLevel))
            return false;
        const bool written = file.write(part.bytes) == part.bytes.size();
        file.close();
        return written && file.getZipError() == ZIP_OK;
    };
    bool ok = true;
    for (const PackagePart& part : parts) {
        if (part.name == u"mimetype")
            ok = ok && add(part);
    }
    for (const PackagePart& part : parts) {
        if (part.name != u"mimetype")
            ok = ok && add(part);
    }
    zip.close();
    if (!ok || zip.getZipError() != ZIP_OK)
        return {};
    return output;
}

PackagePart* find(std::vector<PackagePart>& parts, QStringView name) {
    const auto it = std::find_if(parts.begin(), parts.end(),
                                 [name](const PackagePart& part) { return part.name == name; });
    return it == parts.end() ? nullptr : &*it;
}

} // namespace PackageParts

} // namespace Quorvandel
