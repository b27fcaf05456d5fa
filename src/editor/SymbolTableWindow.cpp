/*
 * Runs a modeless window that lists a font's codes as characters, previews the chosen one and
 * inserts it into a text editor. The list items hold the codes; the face, size and character set
 * decide how they look. Choosing a face rebuilds the items through fillList(), while a new size or
 * character set only redraws them through showItems(), and both end by refreshing the preview.
 * Insertion reads the same settings, so the editor receives the character the list shows. A flag
 * set by the first insertion after the window appears unlocks the undo button.
 */
#include "editor/SymbolTableWindow.h"

#include "editor/SymbolCharacters.h"

#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorvandel {

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 10;
constexpr int kItemHeight = 24;
constexpr int kColumnWidth = 30;
constexpr int kPreviewPoints = 48;
// Each item keeps its code under this role, so its text can be remade for another character set.
constexpr int kCodeRole = Qt::UserRole;

QLabel* labelFor(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

SymbolTableWindow::SymbolTableWindow(QTextEdit* editor, QWidget* parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_fontBox(new QFontComboBox(this))
    , m_size(new QSpinBox(this))
    , m_charset(new QSpinBox(this))
    , m_list(new QListWidget(this))
    , m_preview(new QLabel(this))
    , m_insert(new QPushButton(QStringLiteral("Вставить"), this))
    , m_undo(new QPushButton(QStringLiteral("Отмена"), this))
    , m_close(new QPushButton(QStringLiteral("Закрыть"), this)) {
    setObjectName(QStringLiteral("symbolTable"));
    setWindowTitle(QStringLiteral("Таблица символов"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);

    m_fontBox->setObjectName(QStringLiteral("fontName"));
    m_size->setObjectName(QStringLiteral("fontSize"));
    m_size->setRange(0, 48);
    m_size->setValue(12);
    m_charset->setObjectName(QStringLiteral("charset"));
    m_charset->setRange(0, 2);
    // The size and character set get their values before their signals are connected, so
    // showItems() does not run while there is no face and no item yet.
    m_charset->setValue(SymbolCharacters::Symbol);

    m_list->setObjectName(QStringLiteral("symbols"));
    // Codes run down the columns, as in a list box of several columns: Up and Down step by one
    // code, Left and Right by a column.
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setUniformItemSizes(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette listPalette = m_list->palette();
    listPalette.setColor(QPalette::Text, Qt::black);
    m_list->setPalette(listPalette);
    // The view is fixed at 4 columns of 10 cells, plus the frame on both sides and the scroll bar
    // below. At the smallest cell size the 159 codes fill 16 columns, so the rest is reached by
    // scrolling sideways.
    const int frame = 2 * m_list->frameWidth();
    m_list->setFixedSize(kColumns * kColumnWidth + frame,
                         kRows * kItemHeight + frame +
                             m_list->horizontalScrollBar()->sizeHint().height());

    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(81, 89);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setAutoFillBackground(true);
    QPalette previewPalette = m_preview->palette();
    previewPalette.setColor(QPalette::Window, Qt::white);
    previewPalette.setColor(QPalette::WindowText, Qt::black);
    m_preview->setPalette(previewPalette);

    m_insert->setObjectName(QStringLiteral("insert"));
    m_insert->setDefault(true);
    m_undo->setObjectName(QStringLiteral("undo"));
    m_undo->setToolTip(QStringLiteral("Отменить последнее действие в редакторе"));
    // An auto-default button takes Enter while it has the focus. With that off here and for the
    // close button, Enter still goes to the insert button.
    m_undo->setAutoDefault(false);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(labelFor(QStringLiteral("Выберите шрифт"), m_fontBox), 0, 0, 1, 2);
    grid->addWidget(m_fontBox, 1, 0, 1, 2);
    grid->addWidget(labelFor(QStringLiteral("Размер шрифта"), m_size), 2, 0);
    grid->addWidget(labelFor(QStringLiteral("Кодировка"), m_charset), 2, 1);
    grid->addWidget(m_size, 3, 0);
    grid->addWidget(m_charset, 3, 1);
    grid->addWidget(m_list, 4, 0);
    auto* side = new QVBoxLayout;
    side->addWidget(m_preview);
    side->addStretch();
    for (QPushButton* button : {m_insert, m_undo, m_close})
        side->addWidget(button);
    grid->addLayout(side, 4, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The first fill is called directly, since setEditText() does not emit textActivated.
    m_face = QStringLiteral("Symbol");
    m_fontBox->setEditText(m_face);
    fillList(m_face);

    // A face chosen from the list or typed and confirmed with Enter; a face is kept by its name
    // even where the system lacks it.
    connect(m_fontBox, &QComboBox::textActivated, this, [this](const QString& face) {
        if (!face.trimmed().isEmpty())
            fillList(face.trimmed());
    });
    connect(m_size, &QSpinBox::valueChanged, this, &SymbolTableWindow::showItems);
    connect(m_charset, &QSpinBox::valueChanged, this, &SymbolTableWindow::showItems);
    // A click makes the item current before it selects it: the choice is known once selected.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        showPreview();
        refreshButtons();
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &SymbolTableWindow::insertChosen);
    connect(m_insert, &QPushButton::clicked, this, &SymbolTableWindow::insertChosen);
    connect(m_undo, &QPushButton::clicked, this, &SymbolTableWindow::undoInEditor);
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
}

int SymbolTableWindow::charset() const {
    return m_charset->value();
}

int SymbolTableWindow::pointSize() const {
    return m_size->value();
}

// The current item and the selected one are separate things in Qt: keyboard focus alone can make
// an item current, and that is no choice yet. As the codes start at 0x61, 0 is free to mean none.
int SymbolTableWindow::chosenCode() const {
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->data(kCodeRole).toInt() : 0;
}

// Clearing the list drops the choice, so the preview goes blank for a new face. The face must be
// stored before showItems(), which reads it for both the font and the characters.
void SymbolTableWindow::fillList(const QString& face) {
    m_list->clear();
    for (int code = SymbolCharacters::kFirstCode; code <= SymbolCharacters::kLastCode; ++code) {
        // Built with the list as its parent, the item is appended to it and owned by it; clear()
        // deletes it.
        auto* item = new QListWidgetItem(m_list);
        item->setData(kCodeRole, code);
        item->setTextAlignment(Qt::AlignCenter);
    }
    m_face = face;
    showItems();
}

// Starts from the list's present font and changes the family, and the size only when it is above
// 0. The preview takes its font from here too, so both show the same face.
QFont SymbolTableWindow::listFont() const {
    // Symbol characters are shown, as they are inserted, in the document's own face.
    const QString family = SymbolCharacters::showsSymbols(m_face, charset())
                               ? m_editor->document()->defaultFont().family()
                               : m_face;
    QFont font = m_list->font();
    font.setFamilies({family});
    if (pointSize() > 0)
        font.setPointSize(pointSize());
    return font;
}

// The items stay what they are (the list keeps its selection); only their look follows the
// font's size and character set.
void SymbolTableWindow::showItems() {
    const QFont font = listFont();
    m_list->setFont(font);
    const int height = QFontMetrics(font).height();
    // Cells grow with the font but never fall below the basic size: a font 30 pixels high gets
    // cells of 36 by 32, one 16 pixels high keeps 30 by 24. The view itself stays the same size,
    // so larger cells mean fewer in sight.
    m_list->setGridSize(
        QSize(std::max(kColumnWidth, height + 6), std::max(kItemHeight, height + 2)));
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        item->setText(
            QString(SymbolCharacters::character(item->data(kCodeRole).toInt(), m_face, charset())));
    }
    // The selection does not change here, so no signal would refresh the preview.
    showPreview();
}

void SymbolTableWindow::showPreview() {
    const int code = chosenCode();
    QFont font = listFont();
    // The preview has one size whatever the size box says, to fit its fixed frame.
    font.setPointSize(kPreviewPoints);
    m_preview->setFont(font);
    m_preview->setText(code ? QString(SymbolCharacters::character(code, m_face, charset()))
                            : QString());
}

// Depends on the choice and the flag alone; whether the editor is read-only is checked at the
// moment of insertion.
void SymbolTableWindow::refreshButtons() {
    m_insert->setEnabled(chosenCode() != 0);
    m_undo->setEnabled(m_inserted);
}

void SymbolTableWindow::insertChosen() {
    const int code = chosenCode();
    // A double click reaches this without the insert button, so the button's disabled state is not
    // enough of a guard.
    if (!code || m_editor->isReadOnly())
        return;
    QTextCursor cursor = m_editor->textCursor();
    SymbolCharacters::insert(cursor, code, m_face, charset(), pointSize());
    // textCursor() gave a copy; handing it back passes on the caret format that insert() restored,
    // so typing continues in it.
    m_editor->setTextCursor(cursor);
    m_inserted = true;
    refreshButtons();
}

// Goes through the editor's own undo history, so text typed after an insertion is undone before
// the inserted character. The flag stays set, and repeated calls step further back.
void SymbolTableWindow::undoInEditor() {
    if (m_inserted)
        m_editor->undo();
}

void SymbolTableWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Hiding keeps the window object alive, so the flag has to be cleared at the next showing;
    // undo then waits for a new insertion.
    m_inserted = false;
    refreshButtons();
}

} // namespace Quorvandel
