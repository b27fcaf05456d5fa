#pragma once

#include <QString>

namespace Quorvandel {

// The program's web site and its discussion forum ("Сайт программы" and "Форум" of the help menu)
// and its authors' mail address (the About box), set when the program is built (CMake cache
// variables QUORVANDEL_SITE_URL, QUORVANDEL_FORUM_URL, QUORVANDEL_MAIL_ADDRESS).
namespace WebAddresses {

inline QString site() {
    return QStringLiteral(QUORVANDEL_SITE_URL);
}
inline QString forum() {
    return QStringLiteral(QUORVANDEL_FORUM_URL);
}
inline QString mail() {
    return QStringLiteral(QUORVANDEL_MAIL_ADDRESS);
}

} // namespace WebAddresses

} // namespace Quorvandel
