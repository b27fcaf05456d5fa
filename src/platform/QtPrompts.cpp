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
    // The dialog names a filter as it shows it: without its patterns.
    const auto positionOf = [&state, &filters](const QString& shown) {
        const qsizetype listed = filters.indexOf(shown);
        if (listed >= 0)
            return int(listed) + 1;
        for (int i = 1; i <= filters.size(); ++i) {
            if (FileFilter::descriptionAt(state.filter, i) == shown)
                return i;
        }
        return 0;
    };
    // A name typed without an extension takes the chosen filter's, before the dialog asks
    // whether to replace a file of that name.
    const auto takeSuffixOf = [&state, &dialog](int position) {
        dialog.setDefaultSuffix(state.suffixes.value(position - 1));
    };
    if (state.filterIndex >= 1 && state.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(state.filterIndex - 1));
    if (save) {
        takeSuffixOf(state.filterIndex);
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&](const QString& shown) { takeSuffixOf(positionOf(shown)); });
    }
    dialog.setDirectory(state.initialDir);
    if (!state.fileName.isEmpty())
        dialog.selectFile(state.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    state.fileName = dialog.selectedFiles().constFirst();
    if (const int chosen = positionOf(dialog.selectedNameFilter()); chosen > 0)
        state.filterIndex = chosen;
    return true;
}

} // namespace Quorvandel
