#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace Quorvandel {

// Picture files as the programs the documents come from write them.
QByteArray imageBytes(const QImage& image, const char* format = "PNG");
// A one-pixel 24-bit device-independent bitmap of the colour.
QByteArray dib(QColor color);
// A metafile as old rich-edit controls stored a pasted bitmap: placeable header, header, one
// META_STRETCHDIB record, end.
QByteArray wmfHolding(const QByteArray& bitmap);
// An enhanced metafile of one EMR_STRETCHDIBITS record.
QByteArray emfHolding(const QByteArray& bitmap);

} // namespace Quorvandel
