#include "editor/FindReplaceDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Quorvandel {

namespace {

// The designed place of the dialog on the screen, where it opens the first time.
constexpr QPoint kFirstPlace(196, 109);

template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

FindReplaceDialog::FindReplaceDialog(FindReplaceCommand& command, QTextEdit& editor,
                                     QWidget* parent)
    : QDialog(parent)
    , m_command(command)
    , m_editor(editor)
    , m_language(command.settings().language) {
    setObjectName(QStringLiteral("findReplaceDialog"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setAutoFillBackground(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    setPalette(silver);

    m_findText = named(new QLineEdit(this), "findText");
    m_replaceText = named(new QLineEdit(this), "replaceText");
    for (QLineEdit* edit : {m_findText, m_replaceText})
        edit->setFixedWidth(188);
    m_findLabel = new QLabel(this);
    m_findLabel->setBuddy(m_findText);
    m_replaceLabel = new QLabel(this);
    m_replaceLabel->setBuddy(m_replaceText);
    m_wholeWord = named(new QCheckBox(this), "wholeWord");
    m_matchCase = named(new QCheckBox(this), "matchCase");

    // The direction in two columns, where to start in two rows.
    m_directionBox = new QGroupBox(this);
    m_forward = named(new QRadioButton(m_directionBox), "forward");
    m_backward = named(new QRadioButton(m_directionBox), "backward");
    auto* directionRow = new QHBoxLayout(m_directionBox);
    directionRow->setContentsMargins(6, 0, 6, 2);
    directionRow->addWidget(m_forward);
    directionRow->addWidget(m_backward);

    m_startBox = new QGroupBox(this);
    m_fromCaret = named(new QRadioButton(m_startBox), "fromCaret");
    m_fromStart = named(new QRadioButton(m_startBox), "fromStart");
    auto* startColumn = new QVBoxLayout(m_startBox);
    startColumn->setContentsMargins(6, 0, 6, 2);
    startColumn->setSpacing(0);
    startColumn->addWidget(m_fromCaret);
    startColumn->addWidget(m_fromStart);

    m_find = actionButton("findButton", SearchAction::Find);
    m_findAll = actionButton("findAllButton", SearchAction::FindAll);
    m_replace = actionButton("replaceButton", SearchAction::Replace);
    m_replaceAll = actionButton("replaceAllButton", SearchAction::ReplaceAll);
    // Enter finds (the next occurrence), wherever the focus is in the dialog.
    m_find->setDefault(true);
    m_close = named(new QPushButton(this), "closeButton");
    m_close->setAutoDefault(false);
    m_close->setMinimumSize(105, 25);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    // F3 finds the next one here as in the editor.
    auto* again = new QAction(this);
    again->setShortcut(QKeySequence(Qt::Key_F3));
    addAction(again);
    connect(again, &QAction::triggered, this, [this] { carryOut(SearchAction::Find); });

    auto* switches = new QHBoxLayout;
    switches->addWidget(m_wholeWord);
    switches->addWidget(m_matchCase);
    switches->addStretch();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(m_findLabel, 0, 0);
    grid->addWidget(m_findText, 0, 1);
    grid->addWidget(m_find, 0, 2);
    grid->addWidget(m_findAll, 0, 3);
    grid->addWidget(m_close, 0, 4);
    grid->addWidget(m_replaceLabel, 1, 0);
    grid->addWidget(m_replaceText, 1, 1);
    grid->addWidget(m_replace, 1, 2);
    grid->addWidget(m_replaceAll, 1, 3);
    grid->addWidget(m_startBox, 1, 4, 2, 1);
    grid->addLayout(switches, 2, 0, 1, 2);
    grid->addWidget(m_directionBox, 2, 2, 1, 2);

    showCaptions();
    showSettings();
    placeOnScreen();
}

QPushButton* FindReplaceDialog::actionButton(const char* name, SearchAction action) {
    auto* button = named(new QPushButton(this), name);
    button->setAutoDefault(false);
    button->setMinimumSize(81, 25); // wider when the font needs it
    connect(button, &QPushButton::clicked, this, [this, action] { carryOut(action); });
    return button;
}

void FindReplaceDialog::showCaptions() {
    m_language = m_command.settings().language;
    const SearchCaptions captions(m_language);
    const auto text = [&captions](SearchCaptions::Entry entry) {
        return captions.text(entry);
    };
    setWindowTitle(text(SearchCaptions::WindowTitle));
    m_findLabel->setText(text(SearchCaptions::FindLabel));
    m_replaceLabel->setText(text(SearchCaptions::ReplaceLabel));
    m_wholeWord->setText(text(SearchCaptions::WholeWord));
    m_matchCase->setText(text(SearchCaptions::MatchCase));
    m_directionBox->setTitle(text(SearchCaptions::Direction));
    m_forward->setText(text(SearchCaptions::Forward));
    m_backward->setText(text(SearchCaptions::Backward));
    m_startBox->setTitle(text(SearchCaptions::StartFrom));
    m_fromCaret->setText(text(SearchCaptions::FromCaret));
    m_fromStart->setText(text(SearchCaptions::FromStart));
    m_find->setText(text(SearchCaptions::FindButton));
    m_findAll->setText(text(SearchCaptions::FindAllButton));
    m_replace->setText(text(SearchCaptions::ReplaceButton));
    m_replaceAll->setText(text(SearchCaptions::ReplaceAllButton));
    m_close->setText(text(SearchCaptions::CloseButton));
}

void FindReplaceDialog::showSettings() {
    const SearchSettings& settings = m_command.settings();
    m_findText->setText(settings.findText);
    m_replaceText->setText(settings.replaceText);
    m_wholeWord->setChecked(settings.wholeWord);
    m_matchCase->setChecked(settings.matchCase);
    (settings.forward ? m_forward : m_backward)->setChecked(true);
    (settings.fromStart ? m_fromStart : m_fromCaret)->setChecked(true);
}

void FindReplaceDialog::keepSettings() {
    SearchSettings& settings = m_command.settings();
    settings.findText = m_findText->text();
    settings.replaceText = m_replaceText->text();
    settings.wholeWord = m_wholeWord->isChecked();
    settings.matchCase = m_matchCase->isChecked();
    settings.forward = m_forward->isChecked();
    settings.fromStart = m_fromStart->isChecked();
    settings.windowPlace = pos();
}

void FindReplaceDialog::present() {
    if (m_language != m_command.settings().language)
        showCaptions();
    if (!isVisible()) {
        showSettings();
        placeOnScreen();
    }
    show();
    raise();
    activateWindow();
    m_findText->setFocus();
    m_findText->selectAll();
}

void FindReplaceDialog::carryOut(SearchAction action) {
    keepSettings();
    m_editor.setTextCursor(m_command.run(action, m_editor.textCursor()));
    m_editor.ensureCursorVisible();
    // A search that found something goes on from the caret next time.
    (m_command.settings().fromStart ? m_fromStart : m_fromCaret)->setChecked(true);
}

void FindReplaceDialog::hideEvent(QHideEvent* event) {
    // What the dialog showed when it was closed is what it shows next time, where it stood.
    keepSettings();
    QDialog::hideEvent(event);
}

void FindReplaceDialog::placeOnScreen() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    QPoint place = m_command.settings().windowPlace.value_or(kFirstPlace);
    if (screen) {
        // A place on a screen no longer there, or off its edge, comes back onto this one.
        const QRect area = screen->availableGeometry();
        const QSize size = sizeHint();
        place.setX(qBound(area.left(), place.x(), qMax(area.left(), area.right() - size.width())));
        place.setY(qBound(area.top(), place.y(), qMax(area.top(), area.bottom() - size.height())));
    }
    move(place);
}

} // namespace Quorvandel
