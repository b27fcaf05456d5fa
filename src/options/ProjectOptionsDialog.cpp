/*
 * Shows the values of a ProjectOptions object in a tabbed window and hands the user's changes back
 * to it; the dialog keeps no copy of the values. A control's signal leads to edit() or to a
 * command of that object, whose changed() signal brings refresh(), and refresh() writes the values
 * back without setting off the controls' handlers again. The pages are built first, then
 * connected, then filled, because the later steps use the widgets of the earlier ones. run() reads
 * the record before the modal loop starts, and accept() or reject() ends that loop.
 */
#include "options/ProjectOptionsDialog.h"

#include "options/ProjectOptions.h"
#include "options/TemplateLines.h"
#include "platform/AccessibleNames.h"
#include "platform/Command.h"
#include "platform/CommandAction.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace Quorvandel {

namespace {

using Values = ProjectOptions::Values;

// The step sets what the arrows add, not what is accepted: with a step of 5, a 7 can still be
// typed. The box has no parent until a layout takes it in.
QSpinBox* spinBox(int minimum, int maximum, int step) {
    auto* box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    return box;
}

// A button's id is its position in the list, so 0, 1 and 2 stand for left, centre and right. These
// ids go unchanged into the alignment values and come back through setChecked(), so a new order of
// the texts would change what stored alignments mean. The parent owns the group; the buttons
// belong to the widget that carries the layout.
QButtonGroup* alignmentGroup(QWidget* parent, QBoxLayout* layout) {
    auto* group = new QButtonGroup(parent);
    const QStringList texts = {QStringLiteral("Слева"), QStringLiteral("Центр"),
                               QStringLiteral("Справа")};
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts.at(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return group;
}

// The button has an icon and no text, so the hint supplies its wording.
QToolButton* templateButton(const char* icon, const QString& hint) {
    auto* button = new QToolButton;
    button->setIcon(themedIcon(icon));
    AccessibleNames::nameWithHint(button, hint);
    button->setAutoRaise(true);
    return button;
}

// What a counts button changed, said beside the counts.
QString countsChange(const TicketCounts& before, const TicketCounts& after) {
    // Names just the counts that differ. Going from 30 tickets of 2 questions to 25 tickets of 2
    // gives "Изменено: билетов 25 (было 30)."; a change in the maxima alone counts as no change.
    QStringList changes;
    if (after.questions != before.questions)
        changes << QStringLiteral("вопросов в билете %1 (было %2)")
                       .arg(after.questions)
                       .arg(before.questions);
    if (after.tickets != before.tickets)
        changes << QStringLiteral("билетов %1 (было %2)").arg(after.tickets).arg(before.tickets);
    if (changes.isEmpty())
        return QStringLiteral("Количество билетов и вопросов не изменилось.");
    return QStringLiteral("Изменено: ") + changes.join(QStringLiteral(", ")) + u'.';
}

// For text that refresh() copies from the template. Being read-only, the field needs no handler,
// yet its text can still be selected and copied.
QLineEdit* templateField() {
    auto* field = new QLineEdit;
    field->setReadOnly(true);
    field->setFrame(false);
    return field;
}

// An id without a button leaves the selection as it was. No signal blocker is needed: the groups
// are connected through idClicked, which a call to setChecked() does not emit.
void setChecked(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id))
        button->setChecked(true);
}

// valueChanged is emitted for values set by code too, so without the blocker refresh() would call
// edit() in the middle of its own work.
void setSpin(QSpinBox* box, int value) {
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

// The maximum has to be set first, because setValue() cuts the value to the current range: with an
// old maximum of 10 and a new one of 40, a value of 25 set first would end as 10. The blocker
// covers both calls, since lowering the maximum can change the value as well.
void setSpin(QSpinBox* box, int value, int maximum) {
    const QSignalBlocker blocker(box);
    box->setMaximum(maximum);
    box->setValue(value);
}

// toggled, unlike clicked, also follows a change made by code, hence the blocker.
void setCheck(QCheckBox* box, bool checked) {
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

// Equal text is left alone to keep the caret in place. The project name comes through here after
// the user's own keystrokes, and setting it again would throw the caret to the start in the middle
// of a word. New text is shown from its beginning, which matters when it is longer than the field.
void setText(QLineEdit* edit, const QString& text) {
    if (edit->text() == text)
        return;
    const QSignalBlocker blocker(edit);
    edit->setText(text);
    edit->setCursorPosition(0);
}

} // namespace

// Both references are kept for the dialog's whole life, so the options and the prompts must
// outlive it.
ProjectOptionsDialog::ProjectOptionsDialog(ProjectOptions& options, Prompts& prompts,
                                           QWidget* parent)
    : QDialog(parent)
    , m_options(options)
    , m_prompts(prompts) {
    setObjectName(QStringLiteral("projectOptionsDialog"));
    // These flags replace the default set, so the title, the system menu and the close button each
    // have to be asked for.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_mainPages = new QTabWidget;
    m_mainPages->setDocumentMode(true);
    // The template page takes index 0 and the project page index 1; goToFirstPages() counts on
    // this order.
    m_templatePage = buildTemplatePage();
    m_mainPages->addTab(m_templatePage, QStringLiteral("ШАБЛОН"));
    m_mainPages->addTab(buildProjectPage(), QStringLiteral("ОПЦИИ ПРОЕКТА"));
    buildCaptionPages();
    buildParagraphPages();

    m_hide = new QCheckBox(QStringLiteral("Скрывать метку страницы"));
    m_useTemplate = new QCheckBox(QStringLiteral("Использовать шаблон"));
    m_openTemplate = templateButton("document-open", QStringLiteral("Открыть шаблон"));
    m_ok = new QPushButton(themedIcon("dialog-ok"), QStringLiteral("OK"));
    // Enter presses OK unless another push button has the focus, since push buttons in a dialog
    // act as the default one while focused.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Отмена"));

    // Every page's tab stays in sight: the pages are few and their names say what they hold.
    for (QTabWidget* pages : {m_mainPages, m_captionPages, m_paragraphPages})
        pages->tabBar()->setUsesScrollButtons(false);

    auto* side = new QVBoxLayout;
    side->addWidget(m_captionPages);
    side->addWidget(m_paragraphPages);
    side->addStretch();
    auto* pages = new QHBoxLayout;
    // Stretches of 3 and 2 give the main pages about three fifths of the width, as far as the
    // minimum sizes allow.
    pages->addWidget(m_mainPages, 3);
    pages->addLayout(side, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_useTemplate);
    buttons->addWidget(m_openTemplate);
    buttons->addWidget(m_hide);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages, 1);
    layout->addLayout(buttons);

    // Both calls use widgets from all the pages and the bottom row, so they must stay after the
    // last of these is created. This first refresh() shows what the options hold now; run() has
    // the record read later.
    connectControls();
    refresh();
}

QWidget* ProjectOptionsDialog::buildTemplatePage() {
    auto* page = new QWidget;
    m_templateEditor = new QTextEdit;
    m_templateEditor->setObjectName(QStringLiteral("templateEditor"));
    // The editor works on the template's own document, not on a copy. Typing therefore changes the
    // template directly, and refresh() has no template text to carry over. The editor does not
    // take ownership, so the document must outlive it.
    m_templateEditor->setDocument(&m_options.ticketTemplate().document());
    m_templateEditor->setFrameShape(QFrame::NoFrame);
    // A scroll bar that is permanently shown keeps the text width, and with it the wrapping, the
    // same when the text outgrows the view.
    m_templateEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_templateEditor->setToolTip(QStringLiteral("Текущий шаблон"));
    AccessibleNames::name(m_templateEditor, m_templateEditor->toolTip());
    m_templateEditor->setLineWrapMode(QTextEdit::WidgetWidth);
    // Wide enough for a template's lines to wrap as little as on a ticket.
    m_templateEditor->setMinimumSize(420, 120);
    // Lets eventFilter() see Enter before the editor turns it into a new line.
    m_templateEditor->installEventFilter(this);
    m_templateLabel = new QLabel;
    // This button is hidden along with the page when the template is switched off, while
    // m_openTemplate in the bottom row stays within reach. Both run the same command.
    m_openTemplateHere = templateButton("document-open", QStringLiteral("Открыть шаблон"));
    m_saveTemplate = templateButton("document-save", QStringLiteral("Сохранить шаблон"));
    m_saveTemplateAs =
        templateButton("document-save-as", QStringLiteral("Сохранить шаблон как..."));
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_templateLabel, 1);
    bar->addWidget(m_openTemplateHere);
    bar->addWidget(m_saveTemplate);
    bar->addWidget(m_saveTemplateAs);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(bar);
    layout->addWidget(m_templateEditor, 1);
    return page;
}

QWidget* ProjectOptionsDialog::buildProjectPage() {
    auto* page = new QWidget;

    auto* counts = new QGroupBox(QStringLiteral("КОЛИЧЕСТВО"));
    counts->setToolTip(QStringLiteral("Если в пункте \"Дублирование вопросов\"Вы нажали "
                                      "\"запретить\", то количество вопросов не\nможет быть "
                                      "больше количества файлов!"));
    // These are the widest ranges. refresh() sets the maxima again from counts(), which may allow
    // less.
    m_tickets = spinBox(1, TicketCounts::kTicketLimit, 1);
    m_questions = spinBox(1, TicketCounts::kQuestionLimit, 1);
    m_optimum = new QPushButton(QStringLiteral("Оптимально"));
    m_maximum = new QPushButton(QStringLiteral("Максимально"));
    m_optimum->setObjectName(QStringLiteral("optimum"));
    m_maximum->setObjectName(QStringLiteral("maximum"));
    m_optimum->setToolTip(
        QStringLiteral("Подобрать количество билетов и вопросов по вопросам файлов проекта"));
    m_maximum->setToolTip(QStringLiteral("Столько вопросов в билете, сколько файлов в проекте, и "
                                         "столько билетов, сколько позволяют файлы"));
    // Written by changeCounts() after a count button and emptied by showEvent(); refresh() leaves
    // it alone, so it survives later edits while the dialog is open.
    m_countsNote = new QLabel;
    m_countsNote->setObjectName(QStringLiteral("countsNote"));
    m_countsNote->setWordWrap(true);
    auto* countsLayout = new QGridLayout(counts);
    countsLayout->addWidget(new QLabel(QStringLiteral("Количество билетов")), 0, 0);
    countsLayout->addWidget(m_tickets, 0, 1);
    countsLayout->addWidget(m_optimum, 0, 2);
    countsLayout->addWidget(new QLabel(QStringLiteral("Количество вопросов")), 1, 0);
    countsLayout->addWidget(m_questions, 1, 1);
    countsLayout->addWidget(m_maximum, 1, 2);
    // Unlike the note above, this one follows the values on each refresh(). It is hidden while
    // empty so that it takes up no room in the grid.
    m_unusedFiles = new QLabel;
    m_unusedFiles->setObjectName(QStringLiteral("unusedFilesNote"));
    m_unusedFiles->setWordWrap(true);
    m_unusedFiles->setVisible(false);
    countsLayout->addWidget(m_countsNote, 2, 0, 1, 3);
    countsLayout->addWidget(m_unusedFiles, 3, 0, 1, 3);

    auto* font = new QGroupBox(QStringLiteral("ШРИФТ"));
    m_fontName = new QFontComboBox;
    AccessibleNames::name(m_fontName, QStringLiteral("Шрифт билетов"));
    // Together with the policy below, this bases the width on about twelve characters and the
    // icon, so that a long font name cannot stretch the page.
    m_fontName->setMinimumContentsLength(12);
    m_fontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_fontSize = spinBox(ProjectOptions::kMinFontSize, ProjectOptions::kMaxFontSize, 1);
    auto* fontLayout = new QGridLayout(font);
    fontLayout->addWidget(new QLabel(QStringLiteral("Наименование")), 0, 0);
    fontLayout->addWidget(new QLabel(QStringLiteral("Размер")), 0, 1);
    fontLayout->addWidget(m_fontName, 1, 0);
    fontLayout->addWidget(m_fontSize, 1, 1);
    fontLayout->setColumnStretch(0, 1);

    auto* perPage = new QGroupBox(QStringLiteral("БИЛЕТОВ на странице"));
    m_ticketsPerPage = new QButtonGroup(this);
    auto* perPageLayout = new QGridLayout(perPage);
    const QStringList counted = {QStringLiteral("Откл"),   QStringLiteral("Один"),
                                 QStringLiteral("Два"),    QStringLiteral("Три"),
                                 QStringLiteral("Четыре"), QStringLiteral("Пять")};
    // The id is the number stored as ticketsPerPage, from 0 for off to 5, so the order of the
    // texts matters. Button 3 gets row 3 % 2 = 1 and column 3 / 2 = 1, which is right below button
    // 2.
    for (int i = 0; i < counted.size(); ++i) {
        auto* button = new QRadioButton(counted.at(i));
        m_ticketsPerPage->addButton(button, i);
        // Three columns, filled down each column.
        perPageLayout->addWidget(button, i % 2, i / 2);
    }

    m_oneFile = new QCheckBox(QStringLiteral("Вопросы одним файлом"));
    m_noRepeats = new QCheckBox(QStringLiteral("Запретить дубли вопросов"));
    m_balance = new QCheckBox(QStringLiteral("Уравнять билеты по сложности"));
    m_balance->setToolTip(QStringLiteral("Вопросы меняются местами между билетами, пока суммы их "
                                         "весов ({1}…{9} в конце строки вопроса) не станут как "
                                         "можно ближе"));
    m_projectName = new QLineEdit;
    auto* nameLabel = new QLabel(QStringLiteral("ИМЯ проекта "));
    nameLabel->setBuddy(m_projectName);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(counts);
    layout->addWidget(font);
    layout->addWidget(perPage);
    layout->addWidget(m_oneFile);
    layout->addWidget(m_noRepeats);
    layout->addWidget(m_balance);
    layout->addWidget(nameLabel);
    layout->addWidget(m_projectName);
    layout->addStretch();
    return page;
}

// The base destructor deletes the child widgets after this class's members are gone, and deleting
// a focused child can make the application emit focusChanged. Cutting the connection here keeps
// trackCaptionBoxFocus() from running on a half-destroyed dialog; the automatic disconnection in
// QObject's destructor would come too late.
ProjectOptionsDialog::~ProjectOptionsDialog() {
    disconnect(qApp, nullptr, this, nullptr);
}

void ProjectOptionsDialog::buildCaptionPages() {
    m_captionPages = new QTabWidget;
    m_captionPages->setDocumentMode(true);

    auto* captionPage = new QWidget;
    m_caption = new QComboBox;
    m_caption->setEditable(true);
    // Enter in an editable box would otherwise add the typed text to the list. The list has to
    // stay equal to captionPresets(), in the same order, because pickCaption() receives an index
    // into it.
    m_caption->setInsertPolicy(QComboBox::NoInsert);
    m_caption->addItems(TemplateLines::captionPresets());
    AccessibleNames::name(m_caption, QStringLiteral("Заголовок билета"));
    auto* captionRow = new QHBoxLayout;
    m_captionAlignment = alignmentGroup(this, captionRow);
    for (QAbstractButton* button : m_captionAlignment->buttons())
        button->setToolTip(QStringLiteral("Привязка текста шаблона"));
    auto* captionLayout = new QVBoxLayout(captionPage);
    captionLayout->addWidget(m_caption);
    captionLayout->addLayout(captionRow);
    const int captionTab = m_captionPages->addTab(captionPage, QStringLiteral("ЗАГОЛОВОК задания"));
    m_captionPages->setTabToolTip(captionTab, QStringLiteral("Выберите заголовок билета"));

    // The two pointers are taken by reference, so the lambda fills the members named in the call
    // as well as returning the page.
    const auto fieldPage = [this](QLineEdit*& field, QButtonGroup*& group) {
        auto* page = new QWidget;
        field = templateField();
        auto* row = new QHBoxLayout;
        group = alignmentGroup(this, row);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(field);
        layout->addLayout(row);
        return page;
    };
    // These two pages are kept as members because refresh() looks up their tabs to show or hide
    // them. The caption page stays visible and needs no pointer.
    m_titlePage = fieldPage(m_title, m_titleAlignment);
    m_signaturePage = fieldPage(m_signature, m_signatureAlignment);
    const int titleTab = m_captionPages->addTab(m_titlePage, QStringLiteral("Первая строка"));
    m_captionPages->setTabToolTip(
        titleTab, QStringLiteral("Первая строка шаблона. Заполняется автоматически из шаблона.\n"
                                 "Установите положение титула относительно краев страницы."));
    const int signatureTab = m_captionPages->addTab(m_signaturePage, QStringLiteral("Подпись"));
    m_captionPages->setTabToolTip(
        signatureTab, QStringLiteral("Подпись шаблона. Заполняется автоматически из шаблона.\n"
                                     "Установите положение подписи относительно краев страницы."));
}

void ProjectOptionsDialog::buildParagraphPages() {
    m_paragraphPages = new QTabWidget;
    m_paragraphPages->setDocumentMode(true);
    // One limit from ParagraphSettings serves all six boxes. Indents may lie on either side of
    // zero and move by 5; spacing starts at zero and moves by 1.
    const int kMax = ParagraphSettings::maxPoints();
    m_firstIndent = spinBox(-kMax, kMax, 5);
    m_rightIndent = spinBox(-kMax, kMax, 5);
    m_leftIndent = spinBox(-kMax, kMax, 5);
    m_spaceBefore = spinBox(0, kMax, 1);
    m_spaceAfter = spinBox(0, kMax, 1);
    m_lineSpacing = spinBox(0, kMax, 1);

    const auto group = [this](const QString& title, const QString& hint,
                              const QList<std::pair<QString, QSpinBox*>>& rows) {
        auto* box = new QGroupBox(title);
        box->setToolTip(hint);
        // The form is installed on the group box at once, so addRow() also makes each spin box a
        // child of it and thereby gives it an owner.
        auto* form = new QFormLayout(box);
        for (const auto& [label, spin] : rows)
            form->addRow(label, spin);
        m_paragraphPages->addTab(box, title);
    };
    // The labels are crossed as teachers know them ("Слева" sets the first line's indent, "Первая
    // строка" the left one) and the hint keeps its misspelling: both are the established
    // captions, and the values go to the record's fields of those names. Do not "fix" them.
    group(QStringLiteral("ОТСТУПЫ"), QStringLiteral("Установка отступов в шаблоне билета"),
          {{QStringLiteral("Слева"), m_firstIndent},
           {QStringLiteral("Справа"), m_rightIndent},
           {QStringLiteral("Первая строка"), m_leftIndent}});
    group(QStringLiteral("ИНТЕРВАЛЫ"), QStringLiteral("Установка интервалов в шаблоне билнта"),
          {{QStringLiteral("Перед"), m_spaceBefore},
           {QStringLiteral("После"), m_spaceAfter},
           {QStringLiteral("Между строк"), m_lineSpacing}});
}

// The counts are read before the command runs, since afterwards the old ones are gone. When
// command() returns false the note keeps its earlier text, so it does not report a change that was
// not carried through.
void ProjectOptionsDialog::changeCounts(const std::function<void()>& change) {
    const TicketCounts before = m_options.counts();
    if (command(change))
        m_countsNote->setText(countsChange(before, m_options.counts()));
}

// Commands that can raise an error go through here instead of being called straight from a slot,
// because Qt does not support exceptions leaving a slot. The result tells changeCounts() whether
// to write its note.
bool ProjectOptionsDialog::command(const std::function<void()>& handler) {
    return runCommand(m_prompts, handler);
}

void ProjectOptionsDialog::connectControls() {
    ProjectOptions& o = m_options;
    // The accessor picks the field of whichever Values object edit() passes in. Raising the
    // questions from 2 to 3 emits valueChanged(3), and the handler sets v.questions to 3 inside
    // edit(). The accessor is captured by value because the connection outlives this method.
    const auto spin = [this](QSpinBox* box, auto field) {
        connect(box, &QSpinBox::valueChanged, this,
                [this, field](int value) { m_options.edit([&](Values& v) { field(v) = value; }); });
    };
    spin(m_tickets, [](Values& v) -> int& { return v.tickets; });
    spin(m_questions, [](Values& v) -> int& { return v.questions; });
    spin(m_fontSize, [](Values& v) -> int& { return v.fontSize; });
    spin(m_firstIndent, [](Values& v) -> int& { return v.paragraphs.firstIndent; });
    spin(m_rightIndent, [](Values& v) -> int& { return v.paragraphs.rightIndent; });
    spin(m_leftIndent, [](Values& v) -> int& { return v.paragraphs.leftIndent; });
    spin(m_spaceBefore, [](Values& v) -> int& { return v.paragraphs.spaceBefore; });
    spin(m_spaceAfter, [](Values& v) -> int& { return v.paragraphs.spaceAfter; });
    spin(m_lineSpacing, [](Values& v) -> int& { return v.paragraphs.lineSpacing; });

    // The same pattern for switches. It listens to toggled, so code that sets a box must go
    // through setCheck().
    const auto check = [this](QCheckBox* box, auto field) {
        connect(box, &QCheckBox::toggled, this,
                [this, field](bool on) { m_options.edit([&](Values& v) { field(v) = on; }); });
    };
    check(m_oneFile, [](Values& v) -> bool& { return v.oneFile; });
    check(m_noRepeats, [](Values& v) -> bool& { return v.repeatsForbidden; });
    check(m_balance, [](Values& v) -> bool& { return v.balancesTickets; });
    check(m_hide, [](Values& v) -> bool& { return v.hidesPageMark; });
    check(m_useTemplate, [](Values& v) -> bool& { return v.usesTemplate; });

    // idClicked answers to clicks alone. A click on the button already chosen emits it too and
    // hands edit() the same value again.
    const auto group = [this](QButtonGroup* buttons, auto field) {
        connect(buttons, &QButtonGroup::idClicked, this,
                [this, field](int id) { m_options.edit([&](Values& v) { field(v) = id; }); });
    };
    group(m_ticketsPerPage, [](Values& v) -> int& { return v.ticketsPerPage; });
    group(m_captionAlignment, [](Values& v) -> int& { return v.captionAlignment; });
    group(m_titleAlignment, [](Values& v) -> int& { return v.titleAlignment; });
    group(m_signatureAlignment, [](Values& v) -> int& { return v.signatureAlignment; });

    // Only a face the user picks replaces the project's: a face this system lacks keeps its name.
    connect(m_fontName, &QComboBox::textActivated, this,
            [this](const QString& face) { m_options.edit([&](Values& v) { v.fontName = face; }); });
    // textEdited is emitted for typing but not for setText(), so a name written by refresh() does
    // not come back as an edit.
    connect(m_projectName, &QLineEdit::textEdited, this, [this](const QString& name) {
        m_options.edit([&](Values& v) { v.projectName = name; });
    });
    // activated can also follow Enter in the edit line. The entry counts as a preset only if its
    // text is exactly what the box shows; otherwise the text already passed on by typeCaption()
    // stands.
    connect(m_caption, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && m_caption->itemText(index) == m_caption->currentText())
            m_options.pickCaption(index);
    });
    connect(m_caption->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { m_options.typeCaption(text); });
    // The edit line and the drop-down list of the caption box are widgets that can hold the focus
    // themselves, so the focus is followed across the application rather than on the box alone.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { trackCaptionBoxFocus(now); });
    // A block is a whole paragraph, counted from 0, so a long line that wraps on screen still
    // counts as one. The signal also comes when typing moves the caret.
    connect(m_templateEditor, &QTextEdit::cursorPositionChanged, this,
            [this] { m_options.caretRestsOnLine(m_templateEditor->textCursor().blockNumber()); });

    connect(m_optimum, &QPushButton::clicked, this,
            [this] { changeCounts([this] { m_options.setOptimumCounts(); }); });
    connect(m_maximum, &QPushButton::clicked, this,
            [this] { changeCounts([this] { m_options.setMaximumCounts(); }); });
    for (QToolButton* open : {m_openTemplate, m_openTemplateHere})
        connect(open, &QToolButton::clicked, this,
                [this] { command([this] { m_options.openTemplate(); }); });
    connect(m_saveTemplate, &QToolButton::clicked, this,
            [this] { command([this] { m_options.saveTemplate(); }); });
    connect(m_saveTemplateAs, &QToolButton::clicked, this,
            [this] { command([this] { m_options.saveTemplateAs(); }); });
    connect(m_ok, &QPushButton::clicked, this, &ProjectOptionsDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &ProjectOptionsDialog::reject);

    // Changes that began in this dialog come back through refresh() as well, so a value that
    // edit() pulled into its range is shown as corrected.
    connect(&o, &ProjectOptions::changed, this, &ProjectOptionsDialog::refresh);
    connect(&o, &ProjectOptions::recordRead, this, &ProjectOptionsDialog::goToFirstPages);
}

void ProjectOptionsDialog::trackCaptionBoxFocus(QWidget* now) {
    // The list the box drops down is a window of its own, but the box's all the same.
    bool inBox = false;
    // parentWidget() crosses window borders, so the climb from the drop-down list still reaches
    // the box. When the application loses the focus, now is null, the loop does not run and the
    // box counts as unfocused.
    for (QWidget* w = now; w && !inBox; w = w->parentWidget())
        inBox = w == m_caption;
    m_options.setCaptionBoxFocused(inBox);
}

// Writes all the controls, whichever value changed. The data must flow one way here: a setter that
// reached edit() would start another refresh inside this one, so new controls need a blocker or a
// signal that only the user can cause.
void ProjectOptionsDialog::refresh() {
    const ProjectOptions& o = m_options;
    const Values& v = o.values();
    const TicketCounts counts = o.counts();
    setSpin(m_tickets, v.tickets, counts.ticketMaximum);
    setSpin(m_questions, v.questions, counts.questionMaximum);
    setSpin(m_fontSize, v.fontSize);
    setSpin(m_firstIndent, v.paragraphs.firstIndent);
    setSpin(m_rightIndent, v.paragraphs.rightIndent);
    setSpin(m_leftIndent, v.paragraphs.leftIndent);
    setSpin(m_spaceBefore, v.paragraphs.spaceBefore);
    setSpin(m_spaceAfter, v.paragraphs.spaceAfter);
    setSpin(m_lineSpacing, v.paragraphs.lineSpacing);
    setCheck(m_oneFile, v.oneFile);
    setCheck(m_noRepeats, v.repeatsForbidden);
    setCheck(m_balance, v.balancesTickets);
    setCheck(m_hide, v.hidesPageMark);
    setCheck(m_useTemplate, v.usesTemplate);
    setChecked(m_ticketsPerPage, v.ticketsPerPage);
    setChecked(m_captionAlignment, v.captionAlignment);
    setChecked(m_titleAlignment, v.titleAlignment);
    setChecked(m_signatureAlignment, v.signatureAlignment);
    // Text left in the font box without being activated gives way to the project's face at the
    // next refresh.
    if (m_fontName->currentText() != v.fontName) {
        // The stored face is shown by its name; the font system draws a stand-in when it lacks it.
        const QSignalBlocker blocker(m_fontName);
        m_fontName->setEditText(v.fontName);
    }
    // The comparison leaves the caret alone while the user types, as setEditText() would move it
    // to the end. A caption that is not in the list replaces just the text; the list's current
    // entry stays where it was.
    if (m_caption->currentText() != v.caption) {
        const QSignalBlocker blocker(m_caption);
        const int preset = m_caption->findText(v.caption);
        if (preset >= 0)
            m_caption->setCurrentIndex(preset);
        m_caption->setEditText(v.caption);
    }
    setText(m_projectName, v.projectName);
    setText(m_title, o.ticketTemplate().title());
    setText(m_signature, o.ticketTemplate().signature());
    m_templateLabel->setText(o.templateLabel());
    setWindowTitle(o.windowTitle());

    // Hiding a tab does not renumber the others, so the project page keeps index 1 with the
    // template off. The three pages share one switch because they all show parts of the template.
    m_mainPages->setTabVisible(m_mainPages->indexOf(m_templatePage), v.usesTemplate);
    m_captionPages->setTabVisible(m_captionPages->indexOf(m_titlePage), v.usesTemplate);
    m_captionPages->setTabVisible(m_captionPages->indexOf(m_signaturePage), v.usesTemplate);

    const QString unused = o.unusedFilesNote();
    m_unusedFiles->setText(unused);
    m_unusedFiles->setVisible(!unused.isEmpty());

    m_ok->setEnabled(o.acceptEnabled());
    m_optimum->setEnabled(o.optimumEnabled());
    m_maximum->setEnabled(o.maximumEnabled());
}

// Index 1 is the project page. The template page before it may be hidden, so it is no suitable
// place to start.
void ProjectOptionsDialog::goToFirstPages() {
    m_mainPages->setCurrentIndex(1);
    m_captionPages->setCurrentIndex(0);
    m_paragraphPages->setCurrentIndex(0);
}

// Replaces the editor's built-in menu. The menu is the context of the connection, which therefore
// ends when the menu is destroyed. Each call adds a connection, so one call per dialog is enough.
void ProjectOptionsDialog::setTemplateContextMenu(QMenu* menu) {
    m_templateEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_templateEditor, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(m_templateEditor->mapToGlobal(at)); });
}

// The result of command() is ignored on purpose of the flow: the dialog opens even if reading the
// template failed. True means that OK went through, as accept() closes the dialog only then.
bool ProjectOptionsDialog::run() {
    command([this] { m_options.open(); });
    return exec() == QDialog::Accepted;
}

// The flag carries the answer of the options, which command() does not return. It stays false both
// when accept() there refuses, for example for an empty caption, and when it is cut short by an
// error; the dialog then remains open with the user's entries.
void ProjectOptionsDialog::accept() {
    bool accepted = false;
    command([this, &accepted] { accepted = m_options.accept(); });
    if (accepted)
        QDialog::accept();
}

// Escape and the window's close button end here too, not just the cancel button, so the template
// is restored on each of these ways out. This happens before the base call, while run() is still
// waiting.
void ProjectOptionsDialog::reject() {
    m_options.cancel();
    QDialog::reject();
}

void ProjectOptionsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The note describes a button press from an earlier showing and would mislead in a new one.
    m_countsNote->clear();
    Q_EMIT showingChanged(true);
}

// Sent from here rather than from accept() and reject(), so that it covers every way the dialog
// can disappear.
void ProjectOptionsDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    Q_EMIT showingChanged(false);
}

bool ProjectOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    // The template editor leaves Enter to the dialog; a line break is typed with Ctrl+Enter.
    if (watched == m_templateEditor && event->type() == QEvent::KeyPress) {
        // The cast relies on the event type checked just above. Return is the key of the main
        // block and Enter that of the number pad.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // insertBlock() starts a new paragraph, so the lines below move up by one in the
            // numbering that caretRestsOnLine() receives. With other modifiers, such as Shift, the
            // key still presses OK; animateClick() does nothing while OK is disabled.
            if (key->modifiers() & Qt::ControlModifier)
                m_templateEditor->textCursor().insertBlock();
            else
                m_ok->animateClick();
            // Reports the key as handled in both cases; otherwise the editor would add a line
            // break of its own.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Quorvandel
