#include "editor/DocumentController.h"

#include "platform/FileNames.h"
#include "platform/OverrideCursor.h"
#include "platform/PanelStatusBar.h"
#include "platform/UserError.h"
#include "project/ProjectRecord.h"
#include "text/DocumentIo.h"

#include <QAction>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace Quorvandel {

namespace {

class UndoPaused {
public:
    explicit UndoPaused(QTextDocument* document)
        : m_document(document) {
        m_document->setUndoRedoEnabled(false);
    }
    ~UndoPaused() { m_document->setUndoRedoEnabled(true); }
    UndoPaused(const UndoPaused&) = delete;
    UndoPaused& operator=(const UndoPaused&) = delete;

private:
    QTextDocument* m_document;
};

} // namespace

DocumentController::DocumentController(QTextEdit* rxRed, QTextDocument* rxRes,
                                       PanelStatusBar* statusBar, Prompts& prompts,
                                       QAction* fileSave, QObject* parent)
    : QObject(parent)
    , m_rxRed(rxRed)
    , m_rxRes(rxRes)
    , m_statusBar(statusBar)
    , m_prompts(prompts)
    , m_documentActions{fileSave} {
    m_openDialog.filter = openFilter();
    m_openDialog.filterIndex = 2;
    m_saveDialog.filter = saveFilter();
    m_saveDialog.filterIndex = 2;
    connect(m_rxRed, &QTextEdit::cursorPositionChanged, this,
            &DocumentController::RxRedSelectionChange);
    connect(m_rxRed, &QTextEdit::selectionChanged, this, &DocumentController::RxRedSelectionChange);
}

QString DocumentController::openFilter() {
    return QStringLiteral(
        "Все файлы (*.*)|*.*|Все текстовые файлы (.vop;.rtf;txt)|*.vop;*.rtf;*.txt|"
        "Файлы проектов (.kvb)|*.kvb|RTF файлы (.rtf)|*.rtf|Текстовые файлы (.txt)|*.txt|"
        "Языковые ресурсы (.lng)|*.lng|Файлы вопросов (*.vop)|*.vop");
}

QString DocumentController::saveFilter() {
    return QStringLiteral(
        "Все файлы (*.*)|*.*|Файлы вопросов (.vop)|*.vop|Файлы проектов(.kvb)|*.kvb|"
        "Файлы WORD (.rtf)|*.rtf|Текстовые файлы (.txt)|*.txt|Языковые ресурсы (.lng)|*.lng");
}

void DocumentController::setDialogFolder(const QString& folder) {
    m_openDialog.initialDir = folder;
    m_saveDialog.initialDir = folder;
}

void DocumentController::addDocumentAction(QAction* action) {
    m_documentActions << action;
    action->setEnabled(hasLines());
}

bool DocumentController::isModified() const {
    return m_rxRed->document()->isModified();
}

void DocumentController::setModified(bool modified) {
    m_rxRed->document()->setModified(modified);
}

bool DocumentController::hasLines() const {
    return !m_rxRed->document()->isEmpty();
}

void DocumentController::CheckFileSave() {
    if (!isModified())
        return;
    const auto answer =
        m_prompts.confirm(QStringLiteral("Сохранить изменения в файле %1?").arg(m_currentFile));
    if (answer == Prompts::Answer::Cancel)
        throw SilentAbort();
    // A save the user asked for and then cancelled in the dialog must not let the caller
    // discard the changes.
    if (answer == Prompts::Answer::Yes && !FileSaveExecute())
        throw SilentAbort();
}

void DocumentController::loadIntoEditor(const QString& path) {
    QTextDocument* document = m_rxRed->document();
    {
        // Undo starts afresh with the loaded text, not with its construction.
        UndoPaused paused(document);
        DocumentIo::load(path, *document);
    }
    QTextCursor start(document);
    m_rxRed->setTextCursor(start);
}

void DocumentController::LoadFileRed(const QString& path) {
    OverrideCursor wait;
    loadIntoEditor(path);
    SetFileName(path);
    if (project().AddFile(path, false))
        project().fileEnteredFromEditor();
    project().UpdateStatusBar();
    setModified(false);
    RxRedSelectionChange();
    project().ButtonListEnabled();
}

void DocumentController::LoadCreateDlg(const QString& path) {
    if (QFileInfo::exists(path)) {
        loadIntoEditor(path);
        setModified(false);
        return;
    }
    if (!m_prompts.ask(QStringLiteral("Файл %1 не существует. Создать?").arg(path)))
        return;
    writeDocument(path);
    setModified(false);
    m_prompts.inform(QStringLiteral("Выполнено"));
}

void DocumentController::FileOpenExecute() {
    if (m_prompts.openFile(m_openDialog))
        FileOpen1OpenDialogCanClose(m_openDialog.fileName);
}

void DocumentController::FileOpen1OpenDialogCanClose(const QString& path) {
    CheckFileSave();
    if (FileNames::hasExtension(path, QLatin1StringView(".kvb")))
        return;
    if (project().fileCount() >= ProjectRecord::kMaxFiles) {
        m_prompts.message(QStringLiteral("В проект можно включить не более 15 файлов"));
        return;
    }
    LoadFileRed(path);
}

bool DocumentController::FileSaveExecute() {
    m_saveDialog.filterIndex = 2;
    m_saveDialog.fileName = m_currentFile;
    bool written = false;
    if (FileNames::hasExtension(m_currentFile)) {
        writeDocument(m_currentFile);
        setModified(false);
        written = true;
    } else if (m_prompts.saveFile(m_saveDialog)) {
        FileSaveAsSaveDialogCanClose(m_saveDialog.fileName);
        written = true;
    }
    project().UpdateStatusBar();
    return written;
}

void DocumentController::FileSaveAsExecute() {
    m_saveDialog.filterIndex = 2;
    m_saveDialog.fileName = m_currentFile;
    if (m_prompts.saveFile(m_saveDialog))
        FileSaveAsSaveDialogCanClose(m_saveDialog.fileName);
}

void DocumentController::FileSaveAsSaveDialogCanClose(const QString& chosen) {
    const QString name = FileNames::hasExtension(chosen) ? chosen : chosen + QStringLiteral(".vop");
    writeDocument(name);
    SetFileName(name);
    setModified(false);
    project().ButtonListEnabled();
}

void DocumentController::FileClearExecute() {
    CheckFileSave();
    SetFileName(untitledFile());
    m_rxRed->clear();
    m_rxRes->clear();
    setModified(false);
    project().UpdateStatusBar();
    clearStatusPanels();
    RxRedSelectionChange();
}

void DocumentController::writeDocument(const QString& path) {
    OverrideCursor wait;
    DocumentIo::save(path, *m_rxRed->document());
}

void DocumentController::RxRedSelectionChange() {
    const bool lines = hasLines();
    for (QAction* action : std::as_const(m_documentActions))
        action->setEnabled(lines);
    Q_EMIT selectionSynchronised();
    UpdateCursorPos();
}

void DocumentController::UpdateCursorPos() {
    const QTextCursor cursor = m_rxRed->textCursor();
    QTextDocument* document = m_rxRed->document();
    const int line = 1 + document->findBlock(cursor.selectionStart()).blockNumber();
    // The position counts from the start of the displayed line that holds the caret, so with
    // word wrap it is the column within the wrapped line, not within the paragraph.
    const QTextBlock block = document->findBlock(cursor.position());
    int lineStart = block.position();
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine shown = layout->lineForTextPosition(cursor.position() - block.position());
        if (shown.isValid())
            lineStart += shown.textStart();
    }
    const int position = 1 + cursor.selectionEnd() - lineStart;
    m_statusBar->setPanelText(0, QString::asprintf("Строка: %3d    Позиция: %3d", line, position));
}

void DocumentController::clearStatusPanels() {
    m_statusBar->clearPanels();
}

} // namespace Quorvandel
