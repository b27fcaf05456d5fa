#include "platform/UserError.h"

namespace Quorvandel {

UserError::UserError(QString text)
    : m_text(std::move(text))
    , m_utf8(m_text.toUtf8()) {}

QString shownPath(QStringView path) {
    QString shown;
    shown.reserve(path.size());
    qsizetype i = 0;
    while (i < path.size()) {
        const qsizetype units =
            path[i].isHighSurrogate() && i + 1 < path.size() && path[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const char32_t c =
            units == 2 ? QChar::surrogateToUcs4(path[i], path[i + 1]) : path[i].unicode();
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: {
            const int digits = c <= 0xFF ? 2 : c <= 0xFFFF ? 4 : 8;
            shown += (digits == 2   ? QLatin1StringView("\\x")
                      : digits == 4 ? QLatin1StringView("\\u")
                                    : QLatin1StringView("\\U")) +
                     QString::number(uint(c), 16).toUpper().rightJustified(digits, u'0');
            break;
        }
        default:
            shown += path.sliced(i, units);
            break;
        }
        i += units;
    }
    return shown;
}

} // namespace Quorvandel
