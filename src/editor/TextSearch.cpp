/*
 * Finds a fixed text forward or backward, optionally as a whole word. Candidates come from
 * QStringMatcher going forward and from lastIndexOf() going backward, and standsAlone() then
 * accepts or rejects each by its neighbours in the full text. The list methods repeat the single
 * searches from the edge of the last hit, relying on -1 to stop.
 */
#include "editor/TextSearch.h"

namespace Quorvandel {

namespace {

// The character that ends just before the index (a surrogate pair read whole); 0 at the start.
char32_t characterBefore(QStringView text, qsizetype index) {
    if (index <= 0)
        return 0;
    const QChar last = text[index - 1];
    if (last.isLowSurrogate() && index >= 2 && text[index - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[index - 2], last);
    return last.unicode();
}

// The character that starts at the index; 0 at the end.
char32_t characterAt(QStringView text, qsizetype index) {
    if (index >= text.size())
        return 0;
    const QChar first = text[index];
    if (first.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[index + 1]);
    return first.unicode();
}

} // namespace

bool isWordCharacter(char32_t c) {
    if (c == 0)
        return false;
    if (c >= u'[' && c <= u'`')
        return true;
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

TextSearch::TextSearch(const QString& pattern, Qt::CaseSensitivity caseSensitivity, bool wholeWord)
    : m_pattern(pattern)
    , m_matcher(pattern, caseSensitivity)
    , m_caseSensitivity(caseSensitivity)
    , m_wholeWord(wholeWord) {}

bool TextSearch::standsAlone(QStringView text, qsizetype index) const {
    if (!m_wholeWord)
        return true;
    // The ends of the text read as character 0, which is no word character, so a match there can
    // stand alone.
    return !isWordCharacter(characterBefore(text, index)) &&
           !isWordCharacter(characterAt(text, index + m_pattern.size()));
}

bool TextSearch::occursAt(QStringView text, qsizetype index) const {
    // The bounds are checked first because sliced() requires a range inside the text.
    if (m_pattern.isEmpty() || index < 0 || index + m_pattern.size() > text.size())
        return false;
    return text.sliced(index, m_pattern.size()).compare(m_pattern, m_caseSensitivity) == 0 &&
           standsAlone(text, index);
}

qsizetype TextSearch::findForward(QStringView text, qsizetype from) const {
    // An empty pattern must find nothing: occurrencesFrom() steps by its length and would never
    // advance.
    if (m_pattern.isEmpty() || from < 0)
        return -1;
    // A rejected match moves the search by one, since the next may overlap it: for the whole words
    // "a a" in "ba a a", index 1 fails after the b, but index 3 is good.
    for (qsizetype at = m_matcher.indexIn(text, from); at >= 0;
         at = m_matcher.indexIn(text, at + 1)) {
        if (standsAlone(text, at))
            return at;
    }
    return -1;
}

qsizetype TextSearch::findBackward(QStringView text, qsizetype end) const {
    if (m_pattern.isEmpty())
        return -1;
    // lastIndexOf counts a negative start from the end of the text: stop before it gets there.
    for (qsizetype start = qMin(end, text.size()) - m_pattern.size(); start >= 0;) {
        const qsizetype at = text.lastIndexOf(m_pattern, start, m_caseSensitivity);
        if (at < 0)
            return -1;
        if (standsAlone(text, at))
            return at;
        start = at - 1;
    }
    return -1;
}

QList<qsizetype> TextSearch::occurrencesFrom(QStringView text, qsizetype from) const {
    QList<qsizetype> found;
    for (qsizetype at = findForward(text, from); at >= 0;
         at = findForward(text, at + m_pattern.size()))
        found.append(at);
    return found;
}

// May differ from the forward list, not just in order: "aa" in "aaa" is found at 1 from the end 3,
// but at 0 going forward.
QList<qsizetype> TextSearch::occurrencesBefore(QStringView text, qsizetype end) const {
    QList<qsizetype> found;
    for (qsizetype at = findBackward(text, end); at >= 0; at = findBackward(text, at))
        found.append(at);
    return found;
}

} // namespace Quorvandel
