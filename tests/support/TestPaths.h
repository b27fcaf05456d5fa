#pragma once

#include <QString>

namespace Quorvandel {

// Locations the tests need, fixed when the build is configured.
namespace TestPaths {

inline QString corpusDir() {
    return QStringLiteral(QUORVANDEL_CORPUS_DIR);
}
inline QString programBinary() {
    return QStringLiteral(QUORVANDEL_BINARY);
}
inline QString sourceDir() {
    return QStringLiteral(QUORVANDEL_SOURCE_DIR);
}

} // namespace TestPaths

} // namespace Quorvandel
