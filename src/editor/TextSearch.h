#pragma once

#include <QList>
#include <QString>
#include <QStringMatcher>
#include <QStringView>

namespace Quorvandel {

// Whether a character belongs to a word for the whole-word test: a letter of any alphabet (ё and
// Ё among them), a digit or a combining mark, and the six characters [ \ ] ^ _ `.
bool isWordCharacter(char32_t c);

// Finds a text in a text whose indices are the editor's positions. An occurrence is the pattern
// at some index (with or without regard to case); for whole words it also has no word character
// just before or just after it in the whole text, so the searched stretch never makes a boundary
// of its own.
class TextSearch {
public:
    TextSearch(const QString& pattern, Qt::CaseSensitivity caseSensitivity, bool wholeWord);

    qsizetype length() const { return m_pattern.size(); }

    // Whether an occurrence starts at the index.
    bool occursAt(QStringView text, qsizetype index) const;
    // The first occurrence that starts at or after `from`; -1 for none.
    qsizetype findForward(QStringView text, qsizetype from) const;
    // The last occurrence that ends at or before `end`; -1 for none.
    qsizetype findBackward(QStringView text, qsizetype end) const;

    // The occurrences one forward search after another finds from `from` on, each search going on
    // after the occurrence before it: left to right, none overlapping.
    QList<qsizetype> occurrencesFrom(QStringView text, qsizetype from) const;
    // The occurrences one backward search after another finds before `end`, each search ending
    // where the occurrence before it starts: right to left, none overlapping.
    QList<qsizetype> occurrencesBefore(QStringView text, qsizetype end) const;

private:
    bool standsAlone(QStringView text, qsizetype index) const;

    QString m_pattern;
    QStringMatcher m_matcher;
    Qt::CaseSensitivity m_caseSensitivity;
    bool m_wholeWord;
};

} // namespace Quorvandel
