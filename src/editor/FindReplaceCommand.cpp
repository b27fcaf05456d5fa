#include "editor/FindReplaceCommand.h"

#include "editor/TextSearch.h"
#include "platform/Prompts.h"

#include <QTextDocument>

namespace Quorvandel {

namespace {

// The text of the document with one character at each position.
QString positionText(const QTextDocument& document) {
    return document.toRawText();
}

bool selectionIsOccurrence(const TextSearch& search, const QString& text,
                           const QTextCursor& selection) {
    return selection.hasSelection() &&
           selection.selectionEnd() - selection.selectionStart() == search.length() &&
           search.occursAt(text, selection.selectionStart());
}

// Overwrites the stretch with the replacement in the format of its first character.
void overwrite(QTextCursor& cursor, int at, int length, const QString& replacement) {
    cursor.setPosition(at + 1);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(at);
    cursor.setPosition(at + length, QTextCursor::KeepAnchor);
    cursor.insertText(replacement, format);
}

} // namespace

FindReplaceCommand::FindReplaceCommand(QTextDocument& document, Prompts& prompts)
    : m_document(document)
    , m_prompts(prompts) {}

QString FindReplaceCommand::refusal(SearchAction action) const {
    const SearchCaptions captions(m_settings.language);
    if (m_document.isEmpty())
        return captions.text(SearchCaptions::NothingToSearch);
    if (m_settings.findText.isEmpty())
        return captions.text(SearchCaptions::EmptyFindText);
    const bool replacing = action == SearchAction::Replace || action == SearchAction::ReplaceAll;
    if (replacing && m_settings.replaceText.isEmpty())
        return captions.text(SearchCaptions::EmptyReplacement);
    return {};
}

QTextCursor FindReplaceCommand::run(SearchAction action, const QTextCursor& selection) {
    if (const QString refused = refusal(action); !refused.isEmpty()) {
        m_prompts.message(refused);
        return selection;
    }
    const TextSearch search(m_settings.findText,
                            m_settings.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive,
                            m_settings.wholeWord);
    switch (action) {
    case SearchAction::Find:
        return find(search, selection);
    case SearchAction::Replace:
        return replace(search, selection);
    case SearchAction::ReplaceAll:
        return replaceAll(search, selection);
    case SearchAction::FindAll:
        countAll(search, selection);
        return selection;
    }
    return selection;
}

qsizetype FindReplaceCommand::locate(const TextSearch& search, const QString& text, int start,
                                     int end) {
    qsizetype found = -1;
    if (m_settings.fromStart)
        found = search.findForward(text, 0);
    else if (m_settings.forward)
        found = search.findForward(text, end);
    else
        found = search.findBackward(text, start);
    if (found < 0)
        sayNotFound();
    else
        m_settings.fromStart = false;
    return found;
}

QTextCursor FindReplaceCommand::selected(qsizetype at, qsizetype length) {
    QTextCursor cursor(&m_document);
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + length), QTextCursor::KeepAnchor);
    return cursor;
}

QTextCursor FindReplaceCommand::find(const TextSearch& search, const QTextCursor& selection) {
    const qsizetype found = locate(search, positionText(m_document), selection.selectionStart(),
                                   selection.selectionEnd());
    return found < 0 ? selection : selected(found, search.length());
}

QTextCursor FindReplaceCommand::replace(const TextSearch& search, const QTextCursor& selection) {
    if (!selectionIsOccurrence(search, positionText(m_document), selection))
        return find(search, selection);
    const int start = selection.selectionStart();
    QTextCursor cursor(&m_document);
    cursor.beginEditBlock();
    overwrite(cursor, start, int(search.length()), m_settings.replaceText);
    cursor.endEditBlock();
    // The next search goes on after the text put in, or back from where it starts; when there
    // is none, the caret stays after the text put in.
    const qsizetype found = locate(search, positionText(m_document), start, cursor.position());
    return found < 0 ? cursor : selected(found, search.length());
}

QList<qsizetype> FindReplaceCommand::allOccurrences(const TextSearch& search, const QString& text,
                                                    const QTextCursor& selection) const {
    if (m_settings.fromStart)
        return search.occurrencesFrom(text, 0);
    const bool included = selectionIsOccurrence(search, text, selection);
    if (m_settings.forward)
        return search.occurrencesFrom(text, included ? selection.selectionStart()
                                                     : selection.selectionEnd());
    return search.occurrencesBefore(text, included ? selection.selectionEnd()
                                                   : selection.selectionStart());
}

void FindReplaceCommand::countAll(const TextSearch& search, const QTextCursor& selection) {
    const qsizetype count = allOccurrences(search, positionText(m_document), selection).size();
    const SearchCaptions captions(m_settings.language);
    m_prompts.message(count == 0 ? captions.notFound(m_settings.findText)
                                 : captions.foundTimes(m_settings.findText, int(count)));
}

QTextCursor FindReplaceCommand::replaceAll(const TextSearch& search, const QTextCursor& selection) {
    const QList<qsizetype> found = allOccurrences(search, positionText(m_document), selection);
    if (found.isEmpty()) {
        sayNotFound();
        return selection;
    }
    // From the end of the document to its start, so that the positions still to come hold.
    const bool ascending = m_settings.fromStart || m_settings.forward;
    const int length = int(search.length());
    const QString& replacement = m_settings.replaceText;
    QTextCursor cursor(&m_document);
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < found.size(); ++i)
        overwrite(cursor, int(found.at(ascending ? found.size() - 1 - i : i)), length, replacement);
    cursor.endEditBlock();

    // The caret stands after the text put in last, as if each had been replaced in turn.
    const qsizetype lastIndex = found.size() - 1;
    const qsizetype shift = ascending ? lastIndex * (replacement.size() - length) : 0;
    cursor.setPosition(int(found.last() + shift + replacement.size()));
    m_settings.fromStart = false;
    m_prompts.message(SearchCaptions(m_settings.language).replaced(int(found.size())));
    return cursor;
}

void FindReplaceCommand::sayNotFound() {
    m_prompts.message(SearchCaptions(m_settings.language).notFound(m_settings.findText));
}

} // namespace Quorvandel
