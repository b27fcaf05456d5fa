#pragma once

#include <QtGlobal>

namespace Quorvandel {

// The preview and print settings, as the preview dialog holds them.
struct PrintSettings {
    qint32 copies = 1;
    bool landscape = false;
    bool numberSheets = false; // sheet numbers
    qint32 columns = 1;        // pages side by side on a sheet
    qint32 scale = 1;
    qint32 leftMargin = 10; // millimetres
    qint32 rightMargin = 10;
    qint32 topMargin = 10;
    qint32 bottomMargin = 10;

    bool operator==(const PrintSettings&) const = default;
};

} // namespace Quorvandel
