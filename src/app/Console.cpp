#include "app/Console.h"

namespace Quorvandel {

namespace Console {

void print(FILE* stream, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, utf8.size(), stream);
    std::fflush(stream);
}

} // namespace Console

} // namespace Quorvandel
