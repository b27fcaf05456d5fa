#pragma once

#include <QString>

// The program's web site and its discussion forum ("Сайт программы" and "Форум" of the help menu).
namespace WebAddresses {

inline QString site() {
    return QStringLiteral("https://quorvandel.org/");
}
inline QString forum() {
    return QStringLiteral("https://quorvandel.org/forum/");
}

} // namespace WebAddresses
