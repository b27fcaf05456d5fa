#include "editor/Document.h"

#include "platform/FileNames.h"
#include "text/DocumentIo.h"

#include <QScopeGuard>

namespace Quorvandel {

Document::Document(QObject* parent)
    : QObject(parent) {
    connect(&m_text, &QTextDocument::modificationChanged, this, &Document::modifiedChanged);
    connect(&m_text, &QTextDocument::contentsChanged, this, &Document::checkEmpty);
}

void Document::setFileName(const QString& name) {
    if (name != untitledName())
        setSuggestedName(QString());
    if (name == m_fileName)
        return;
    m_fileName = name;
    Q_EMIT fileNameChanged(m_fileName);
}

void Document::setSuggestedName(const QString& name) {
    if (name == m_suggestedName)
        return;
    m_suggestedName = name;
    Q_EMIT suggestedNameChanged(m_suggestedName);
}

bool Document::standsForFile() const {
    return FileNames::hasExtension(m_fileName);
}

void Document::checkEmpty() {
    const bool empty = m_text.isEmpty();
    if (empty == m_empty)
        return;
    m_empty = empty;
    Q_EMIT emptyChanged(m_empty);
}

QStringList Document::load(const QString& path) {
    QStringList notes;
    {
        // Undo starts afresh with the loaded text, not with its construction.
        m_text.setUndoRedoEnabled(false);
        const auto undoAgain = qScopeGuard([this] { m_text.setUndoRedoEnabled(true); });
        DocumentIo::load(path, m_text, &notes);
    }
    Q_EMIT reloaded();
    return notes;
}

void Document::save(const QString& path) const {
    DocumentIo::save(path, m_text);
}

void Document::clear() {
    m_text.clear();
    // An emptied document is no longer the tickets or the record a save would name.
    setSuggestedName(QString());
    // QTextDocument::clear() signals a change, then counts the empty text as unchanged without
    // saying so: the views hear the state it ends in.
    Q_EMIT modifiedChanged(m_text.isModified());
}

} // namespace Quorvandel
