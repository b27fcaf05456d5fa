#include "editor/FindReplaceDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace Quorvandel {

namespace {

// The designed place of the dialog on the screen, where it opens the first time.
constexpr QPoint kFirstPlace(196, 109);

QRadioButton* choice(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

FindReplaceDialog::FindReplaceDialog(const SearchSettings& settings, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings) {
    const SearchCaptions captions(settings.language);
    const auto caption = [&captions](SearchCaptions::Entry entry) {
        return captions.text(entry);
    };
    setObjectName(QStringLiteral("findReplaceDialog"));
    setWindowTitle(caption(SearchCaptions::WindowTitle));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    setPalette(silver);

    m_findText = new QLineEdit(settings.findText, this);
    m_findText->setObjectName(QStringLiteral("findText"));
    m_replaceText = new QLineEdit(settings.replaceText, this);
    m_replaceText->setObjectName(QStringLiteral("replaceText"));
    for (QLineEdit* edit : {m_findText, m_replaceText})
        edit->setFixedWidth(188);
    auto* findLabel = new QLabel(caption(SearchCaptions::FindLabel), this);
    findLabel->setBuddy(m_findText);
    auto* replaceLabel = new QLabel(caption(SearchCaptions::ReplaceLabel), this);
    replaceLabel->setBuddy(m_replaceText);

    m_wholeWord = new QCheckBox(caption(SearchCaptions::WholeWord), this);
    m_wholeWord->setObjectName(QStringLiteral("wholeWord"));
    m_wholeWord->setChecked(settings.wholeWord);
    m_matchCase = new QCheckBox(caption(SearchCaptions::MatchCase), this);
    m_matchCase->setObjectName(QStringLiteral("matchCase"));
    m_matchCase->setChecked(settings.matchCase);

    // The direction in two columns, where to start in two rows.
    auto* directionBox = new QGroupBox(caption(SearchCaptions::Direction), this);
    m_forward = choice(caption(SearchCaptions::Forward), "forward", directionBox);
    m_backward = choice(caption(SearchCaptions::Backward), "backward", directionBox);
    auto* directionRow = new QHBoxLayout(directionBox);
    directionRow->setContentsMargins(6, 0, 6, 2);
    directionRow->addWidget(m_forward);
    directionRow->addWidget(m_backward);
    (settings.forward ? m_forward : m_backward)->setChecked(true);

    auto* startBox = new QGroupBox(caption(SearchCaptions::StartFrom), this);
    m_fromCaret = choice(caption(SearchCaptions::FromCaret), "fromCaret", startBox);
    m_fromStart = choice(caption(SearchCaptions::FromStart), "fromStart", startBox);
    auto* startColumn = new QVBoxLayout(startBox);
    startColumn->setContentsMargins(6, 0, 6, 2);
    startColumn->setSpacing(0);
    startColumn->addWidget(m_fromCaret);
    startColumn->addWidget(m_fromStart);
    (settings.fromStart ? m_fromStart : m_fromCaret)->setChecked(true);

    QPushButton* find = actionButton(SearchCaptions::FindButton, SearchAction::Find, "findButton");
    QPushButton* findAll =
        actionButton(SearchCaptions::FindAllButton, SearchAction::FindAll, "findAllButton");
    QPushButton* replace =
        actionButton(SearchCaptions::ReplaceButton, SearchAction::Replace, "replaceButton");
    QPushButton* replaceAll = actionButton(SearchCaptions::ReplaceAllButton,
                                           SearchAction::ReplaceAll, "replaceAllButton");
    auto* cancel = new QPushButton(caption(SearchCaptions::CancelButton), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    cancel->setMinimumSize(105, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* switches = new QHBoxLayout;
    switches->addWidget(m_wholeWord);
    switches->addWidget(m_matchCase);
    switches->addStretch();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_findText, 0, 1);
    grid->addWidget(find, 0, 2);
    grid->addWidget(findAll, 0, 3);
    grid->addWidget(cancel, 0, 4);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(m_replaceText, 1, 1);
    grid->addWidget(replace, 1, 2);
    grid->addWidget(replaceAll, 1, 3);
    grid->addWidget(startBox, 1, 4, 2, 1);
    grid->addLayout(switches, 2, 0, 1, 2);
    grid->addWidget(directionBox, 2, 2, 1, 2);

    m_findText->setFocus();
    placeOnScreen();
}

QPushButton* FindReplaceDialog::actionButton(SearchCaptions::Entry caption, SearchAction action,
                                             const char* name) {
    auto* button = new QPushButton(SearchCaptions(m_settings.language).text(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setMinimumSize(81, 25); // wider when the font needs it
    connect(button, &QPushButton::clicked, this, [this, action] {
        m_action = action;
        accept();
    });
    return button;
}

void FindReplaceDialog::placeOnScreen() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    QPoint place = m_settings.windowPlace.value_or(kFirstPlace);
    if (screen) {
        // A place on a screen no longer there, or off its edge, comes back onto this one.
        const QRect area = screen->availableGeometry();
        const QSize size = sizeHint();
        place.setX(qBound(area.left(), place.x(), qMax(area.left(), area.right() - size.width())));
        place.setY(qBound(area.top(), place.y(), qMax(area.top(), area.bottom() - size.height())));
    }
    move(place);
}

void FindReplaceDialog::keyPressEvent(QKeyEvent* event) {
    // Neither Enter nor Esc presses a button of this dialog.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

SearchSettings FindReplaceDialog::chosenSettings() const {
    SearchSettings chosen = m_settings;
    chosen.findText = m_findText->text();
    chosen.replaceText = m_replaceText->text();
    chosen.wholeWord = m_wholeWord->isChecked();
    chosen.matchCase = m_matchCase->isChecked();
    chosen.forward = m_forward->isChecked();
    chosen.fromStart = m_fromStart->isChecked();
    chosen.windowPlace = pos();
    return chosen;
}

std::optional<SearchAction> FindReplaceDialog::ask(QWidget* parent, SearchSettings& settings) {
    FindReplaceDialog dialog(settings, parent);
    if (dialog.exec() != QDialog::Accepted || !dialog.chosenAction())
        return std::nullopt;
    settings = dialog.chosenSettings();
    return dialog.chosenAction();
}

} // namespace Quorvandel
