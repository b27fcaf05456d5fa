#pragma once

#include <QString>

class QTextCursor;

namespace Quorvandel {

// Pictures read from files and put into the text directly (the user's clipboard is never
// touched). PNG and JPEG files and metafiles keep their bytes, so that the document writes them
// back as they came; other formats are kept as the image they show.
namespace PictureInsertion {

// The open dialog's filter ("Description|*.a;*.b|..."): every picture the program reads, then
// bitmaps, icons, enhanced metafiles, metafiles and each further format of the image reader.
QString dialogFilter();

// Reads the picture file and puts it in place of the cursor's selection. A file that cannot be
// read, and a metafile that holds no bitmap, raise a UserError; nothing is inserted then.
void insertFile(QTextCursor& cursor, const QString& path);

} // namespace PictureInsertion

} // namespace Quorvandel
