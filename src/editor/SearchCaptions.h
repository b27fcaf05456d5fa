#pragma once

#include <QString>

namespace Quorvandel {

// The language of the find and replace dialog's texts.
enum class SearchLanguage { Russian, English };

// Every text of the find and replace dialog and of its messages, in one language.
class SearchCaptions {
public:
    enum Entry {
        NothingToSearch,
        EmptyFindText,
        EmptyReplacement,
        ResultStart,
        Found,
        NotFound,
        TimesOther,
        TimesFew,
        FindButton,
        FindAllButton,
        ReplaceButton,
        ReplaceAllButton,
        CloseButton,
        FindLabel,
        ReplaceLabel,
        WholeWord,
        MatchCase,
        Direction,
        Forward,
        Backward,
        StartFrom,
        FromCaret,
        FromStart,
        WindowTitle,
        ReplacedCount,
        EntryCount
    };

    explicit SearchCaptions(SearchLanguage language);

    QString text(Entry entry) const;
    // Текст "…" не найден.
    QString notFound(const QString& findText) const;
    // Текст "…" найден N раз. (" раза." for 2, 3 and 4)
    QString foundTimes(const QString& findText, int count) const;
    // Заменено: N
    QString replaced(int count) const;

private:
    SearchLanguage m_language;
};

} // namespace Quorvandel
