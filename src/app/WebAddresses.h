#pragma once

#include <QString>

namespace Quorvandel {

// The program's web site and its discussion forum ("Сайт программы" and "Форум" of the help menu),
// set when the program is built (CMake cache variables QUORVANDEL_SITE_URL, QUORVANDEL_FORUM_URL).
namespace WebAddresses {

inline QString site() {
    return QStringLiteral(QUORVANDEL_SITE_URL);
}
inline QString forum() {
    return QStringLiteral(QUORVANDEL_FORUM_URL);
}

} // namespace WebAddresses

} // namespace Quorvandel
