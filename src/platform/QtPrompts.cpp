#include "platform/QtPrompts.h"

#include "platform/FileFilter.h"
#include "platform/OverrideCursor.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace Quorvandel {

namespace {

// A prompt asked in the middle of a busy command shows the normal arrow, not the hourglass.
class ArrowWhileAsking : public OverrideCursor {
public:
    ArrowWhileAsking()
        : OverrideCursor(Qt::ArrowCursor) {}
};

} // namespace

QtPrompts::QtPrompts(QWidget* parent, QString errorTitle)
    : m_parent(parent)
    , m_errorTitle(std::move(errorTitle)) {}

Prompts::Answer QtPrompts::confirm(const QString& text) {
    ArrowWhileAsking arrow;
    const auto button = QMessageBox::question(
        m_parent, QApplication::applicationDisplayName(), text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (button == QMessageBox::Yes)
        return Answer::Yes;
    return button == QMessageBox::No ? Answer::No : Answer::Cancel;
}

bool QtPrompts::ask(const QString& text) {
    ArrowWhileAsking arrow;
    return QMessageBox::question(m_parent, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void QtPrompts::inform(const QString& text) {
    ArrowWhileAsking arrow;
    QMessageBox::information(m_parent, QApplication::applicationDisplayName(), text);
}

void QtPrompts::message(const QString& text) {
    ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, m_parent);
    box.exec();
}

std::optional<QFont> QtPrompts::chooseFont(const QFont& initial) {
    ArrowWhileAsking arrow;
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, initial, m_parent, QStringLiteral("Шрифт"));
    if (!chosen)
        return std::nullopt;
    return font;
}

void QtPrompts::error(const QString& text) {
    ArrowWhileAsking arrow;
    QMessageBox::critical(m_parent, m_errorTitle, text);
}

std::optional<QString> QtPrompts::input(const QString& caption, const QString& prompt,
                                        const QString& value) {
    ArrowWhileAsking arrow;
    bool ok = false;
    const QString text =
        QInputDialog::getText(m_parent, caption, prompt, QLineEdit::Normal, value, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

bool QtPrompts::openFile(FileDialogState& dialog) {
    return runFileDialog(dialog, false);
}

bool QtPrompts::saveFile(FileDialogState& dialog) {
    return runFileDialog(dialog, true);
}

bool QtPrompts::runFileDialog(FileDialogState& state, bool save) {
    ArrowWhileAsking arrow;
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The descriptions already name their patterns; the patterns are not shown twice.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = FileFilter::toNameFilters(state.filter);
    dialog.setNameFilters(filters);
    if (state.filterIndex >= 1 && state.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(state.filterIndex - 1));
    dialog.setDirectory(state.initialDir);
    if (!state.fileName.isEmpty())
        dialog.selectFile(state.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    state.fileName = dialog.selectedFiles().constFirst();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        state.filterIndex = int(chosen) + 1;
    return true;
}

} // namespace Quorvandel
