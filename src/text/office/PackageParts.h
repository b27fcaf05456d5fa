#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace Quorvandel {

// A zip package held as its parts, in their order: the program's own OpenDocument output between
// Qt's writer and the file, where parts are added and rewritten. Not for files from outside
// (OfficePackage reads those, with its limits).
struct PackagePart {
    QString name;
    QByteArray bytes;
};

namespace PackageParts {

// The parts of a package; nothing when it cannot be unpacked.
std::optional<std::vector<PackagePart>> unpack(const QByteArray& package);
// The parts packed again, the mimetype first and unpacked, as OpenDocument asks (readers tell the
// kind of file by it), small parts unpacked too; empty when packing fails.
QByteArray pack(const std::vector<PackagePart>& parts);
// The part of that name; null when there is none.
PackagePart* find(std::vector<PackagePart>& parts, QStringView name);

} // namespace PackageParts

} // namespace Quorvandel
