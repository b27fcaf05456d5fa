#pragma once

#include "editor/SearchSettings.h"

#include <QTextCursor>

class QTextDocument;

namespace Quorvandel {

class Prompts;
class TextSearch;

// What the user asked of the find and replace dialog.
enum class SearchAction { Find, FindAll, Replace, ReplaceAll };

// The find and replace command on the editor's document: it keeps the dialog's settings between
// uses and carries out the dialog's buttons on the editor's selection. Positions are the
// document's own (a line break is one position). Replacing never touches the clipboard, and every
// replacement, however many occurrences it covers, is one undo step.
//
// The selection is "an occurrence" when it holds exactly an occurrence of the find text.
// - Find: forward from the selection's end (from the caret when nothing is selected), backward
//   strictly before the selection's start, or forward from the beginning of the text.
// - Replace: the selection is replaced when it is an occurrence; then the next is found and
//   selected as by Find.
// - Find all and Replace all: every occurrence from where the search starts (a selected
//   occurrence included) to the end of the text, or back to its beginning. Replace all says how
//   many it replaced.
// A search that finds nothing says so; the messages use the settings' language.
class FindReplaceCommand {
public:
    FindReplaceCommand(QTextDocument& document, Prompts& prompts);

    SearchSettings& settings() { return m_settings; }
    const SearchSettings& settings() const { return m_settings; }

    // Carries out the action by the settings on the document with the editor's selection and
    // returns the editor's selection afterwards (the occurrence found, or the caret after the
    // last replacement; the selection unchanged when nothing was found or counted).
    QTextCursor run(SearchAction action, const QTextCursor& selection);

private:
    // The message when the search cannot start; empty when it can.
    QString refusal(SearchAction action) const;
    // The next occurrence from the selection from `start` to `end` by the settings, said when
    // there is none (-1).
    qsizetype locate(const TextSearch& search, const QString& text, int start, int end);
    QTextCursor selected(qsizetype at, qsizetype length);
    QTextCursor find(const TextSearch& search, const QTextCursor& selection);
    QTextCursor replace(const TextSearch& search, const QTextCursor& selection);
    QTextCursor replaceAll(const TextSearch& search, const QTextCursor& selection);
    void countAll(const TextSearch& search, const QTextCursor& selection);
    // The occurrences Find all counts and Replace all replaces, in the order of the search.
    QList<qsizetype> allOccurrences(const TextSearch& search, const QString& text,
                                    const QTextCursor& selection) const;
    void sayNotFound();

    QTextDocument& m_document;
    Prompts& m_prompts;
    SearchSettings m_settings;
};

} // namespace Quorvandel
