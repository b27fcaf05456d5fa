#pragma once

#include <QString>

namespace Quorvandel {

// What the user is told when a document's bytes could not be read or made, the disk and the file
// being fine: the words the program has always used for it.
namespace TransferFailures {

inline QString load() {
    return QStringLiteral("Сбой при Load Stream");
}
inline QString save() {
    return QStringLiteral("Сбой при Save Stream");
}

} // namespace TransferFailures

} // namespace Quorvandel
