#pragma once

#include <QByteArray>

namespace Quorvandel {

// The bitmap inside a Windows metafile. Pictures pasted into old rich-edit documents are
// metafiles that hold nothing but one device-independent bitmap; that bitmap can be shown
// without drawing the metafile.
namespace MetafileBitmap {

// The packed DIB (header, colour table, pixels) of the first bitmap record of a WMF (with or
// without its placeable header) or an EMF; empty when there is none.
QByteArray fromWmf(const QByteArray& wmf);
QByteArray fromEmf(const QByteArray& emf);

} // namespace MetafileBitmap

} // namespace Quorvandel
