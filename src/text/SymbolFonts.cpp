#include "text/SymbolTable.h"

namespace Quorvandel {

namespace SymbolTable {

bool isSymbolEncoded(const QString& face, int charset) {
    if (face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return true;
    if (charset != 2)
        return false;
    for (const char* pictures :
         {"Wingdings", "Webdings", "Marlett", "Dingbats", "Sorts", "MT Extra"}) {
        if (face.contains(QLatin1String(pictures), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

} // namespace SymbolTable

} // namespace Quorvandel
