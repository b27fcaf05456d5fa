/*
 * Builds the texts of the find and replace dialog and its result messages in Russian or English.
 * One table holds a pair of strings for each entry, and text() is the way into it: it picks the
 * pair by the entry's number and the string by the language given at construction. The message
 * methods join such pieces with the searched text or a number.
 */
#include "editor/SearchCaptions.h"

#include <array>

namespace Quorvandel {

namespace {

struct Caption {
    const char16_t* russian;
    const char16_t* english;
};

// By entry. The English texts are plain English; " time." serves a count of one (foundTimes).
constexpr std::array<Caption, SearchCaptions::EntryCount> kCaptions{{
    {u"Где искать?", u"Where to search?"},
    {u"Что искать?", u"What to search for?"},
    {u"Чем заменить?", u"Replace with what?"},
    {u"Текст ", u"Text "},
    {u" найден ", u" found "},
    {u" не найден.", u" not found."},
    {u" раз.", u" times."},
    {u" раза.", u" times."},
    {u"Найти", u"Find"},
    {u"Найти все", u"Find All"},
    {u"Заменить", u"Replace"},
    {u"Заменить все", u"Replace All"},
    // The dialog stays open while the user works: its last button closes it, cancelling nothing.
    {u"Закрыть", u"Close"},
    {u"Что", u"Find what"},
    {u"Чем", u"Replace with"},
    {u"Слово целиком", u"Whole word"},
    {u"С учетом регистра", u"Match case"},
    {u"Направление", u"Direction"},
    {u"Вперед", u"Forward"},
    {u"Назад", u"Backward"},
    {u"Начать поиск", u"Start searching"},
    {u"От курсора", u"From cursor"},
    {u"От начала", u"From beginning"},
    {u"Найти и заменить", u"Find and Replace"},
    {u"Заменено: ", u"Replaced: "},
}};

} // namespace

SearchCaptions::SearchCaptions(SearchLanguage language)
    : m_language(language) {}

QString SearchCaptions::text(Entry entry) const {
    // The entry is the index, so the table must keep the order of the Entry enum: a row out of
    // place would give wrong captions. EntryCount lies past the end, and at() throws for it.
    const Caption& caption = kCaptions.at(entry);
    return QString::fromUtf16(m_language == SearchLanguage::Russian ? caption.russian
                                                                    : caption.english);
}

QString SearchCaptions::notFound(const QString& findText) const {
    return text(ResultStart) + u'"' + findText + u'"' + text(NotFound);
}

QString SearchCaptions::replaced(int count) const {
    return text(ReplacedCount) + QString::number(count);
}

QString SearchCaptions::foundTimes(const QString& findText, int count) const {
    // A count of 3 takes " раза.", 1 and 5 take " раз."; both rows read " times." in English, so
    // one needs its own ending below.
    QString ending = text(count >= 2 && count <= 4 ? TimesFew : TimesOther);
    if (m_language == SearchLanguage::English && count == 1)
        ending = QStringLiteral(" time.");
    return text(ResultStart) + u'"' + findText + u'"' + text(Found) + QString::number(count) +
           ending;
}

} // namespace Quorvandel
