/*
 * Lets the user edit a PrintChoice: setChoice() fills the controls, choice() reads them back, and
 * the buttons close the dialog with m_printNow telling printing from looking. The constructor
 * checks no radio button, so setChoice() has to run before choice() is read. Radio button ids
 * carry the values between the two, which is why ids, enum values and array orders must agree
 * across the constructor and both methods. The printer setup is different: it acts on the caller's
 * QPrinter at once, and cancelling this dialog does not undo it.
 */
#include "preview/PrintSettingsDialog.h"

#include "platform/AccessibleNames.h"
#include "platform/CommandAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorvandel {

namespace {

// The range also limits what setChoice() puts in: a value outside it is moved to the nearest end.
QSpinBox* spinBox(int minimum, int maximum) {
    auto* box = new QSpinBox;
    box->setRange(minimum, maximum);
    return box;
}

// The id is given explicitly because choice() computes with it; without one QButtonGroup would
// assign negative ids of its own.
QRadioButton* radio(QButtonGroup* group, const QString& caption, int id) {
    auto* button = new QRadioButton(caption);
    group->addButton(button, id);
    return button;
}

} // namespace

PrintSettingsDialog::PrintSettingsDialog(QPrinter& printer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_printer(printer) {
    setObjectName(QStringLiteral("printSettingsDialog"));
    setWindowTitle(QStringLiteral("НАСТРОЙКА ПЕЧАТИ"));

    auto* margins = new QGroupBox(QStringLiteral("ПОЛЯ в мм"));
    auto* marginGrid = new QGridLayout(margins);
    // Left, top, right, bottom: setChoice() and choice() use the same order for m_margins, so a
    // change here has to be made in all three places.
    const QString marginNames[4] = {QStringLiteral("Слева"), QStringLiteral("Сверху"),
                                    QStringLiteral("Справа"), QStringLiteral("Снизу")};
    // top and right in the first row, left and bottom in the second
    const int rows[4] = {1, 0, 0, 1};
    const int cols[4] = {0, 0, 2, 2};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = spinBox(0, 1000);
        auto* label = new QLabel(marginNames[i]);
        label->setBuddy(m_margins[i]);
        // Each margin takes two grid columns, label and box. The right margin, i = 2, has row 0
        // and column 2, so its box stands in column 3.
        marginGrid->addWidget(label, rows[i], cols[i]);
        marginGrid->addWidget(m_margins[i], rows[i], cols[i] + 1);
    }

    auto* orientation = new QGroupBox(QStringLiteral("ОРИЕНТАЦИЯ"));
    auto* orientationBox = new QVBoxLayout(orientation);
    m_orientation = new QButtonGroup(this);
    orientationBox->addWidget(radio(m_orientation, QStringLiteral("Книжная"), 0));
    orientationBox->addWidget(radio(m_orientation, QStringLiteral("Альбомная"), 1));

    auto* range = new QGroupBox(QStringLiteral("ПЕЧАТАТЬ"));
    auto* rangeBox = new QGridLayout(range);
    m_range = new QButtonGroup(this);
    // The range is wide on purpose of neither end being checked here; PreviewWindow::printSheets()
    // matches the numbers against the existing sheets.
    m_from = spinBox(-99999, 99999);
    m_to = spinBox(-99999, 99999);
    // The ids 0, 1 and 2 are the values of PrintChoice::Range in its order; both conversions rely
    // on that.
    rangeBox->addWidget(radio(m_range, QStringLiteral("Все страницы"), 0), 0, 0, 1, 4);
    rangeBox->addWidget(radio(m_range, QStringLiteral("Страницы   с"), 1), 1, 0);
    rangeBox->addWidget(m_from, 1, 1);
    rangeBox->addWidget(new QLabel(QStringLiteral("по")), 1, 2);
    rangeBox->addWidget(m_to, 1, 3);
    rangeBox->addWidget(radio(m_range, QStringLiteral("Выделенный текст"), 2), 2, 0, 1, 4);
    // Typing a sheet number chooses the range it belongs to; "Все страницы" is one click away.
    for (QSpinBox* sheet : {m_from, m_to}) {
        connect(sheet, &QSpinBox::valueChanged, this, [this, sheet] {
            // setChoice() changes these boxes too, after it has checked a range. Without the focus
            // test that would switch "Все страницы" or the selection over to the sheet range.
            if (sheet->hasFocus())
                m_range->button(1)->setChecked(true);
        });
    }
    AccessibleNames::name(m_from, QStringLiteral("С листа"));
    AccessibleNames::name(m_to, QStringLiteral("По лист"));

    auto* columns = new QGroupBox(QStringLiteral("СТРАНИЦ на листе"));
    auto* columnsGrid = new QGridLayout(columns);
    m_columns = new QButtonGroup(this);
    const QString names[5] = {QStringLiteral("Одна"), QStringLiteral("Две"), QStringLiteral("Три"),
                              QStringLiteral("Четыре"), QStringLiteral("Пять")};
    // The id is one less than the number of pages. "Четыре", i = 3, lands in row 0 of the second
    // column, "Пять" in row 1.
    for (int i = 0; i < 5; ++i) // two columns, filled down first
        columnsGrid->addWidget(radio(m_columns, names[i], i), i % 3, i / 3);

    m_numbering = new QCheckBox(QStringLiteral("Нумерация листов"));
    m_copies = spinBox(1, 999);
    auto* copiesRow = new QHBoxLayout;
    auto* copiesLabel = new QLabel(QStringLiteral("Число  копий"));
    copiesLabel->setBuddy(m_copies);
    copiesRow->addWidget(copiesLabel);
    copiesRow->addWidget(m_copies);

    auto* print = new QPushButton(QStringLiteral("Печать"));
    print->setObjectName(QStringLiteral("print"));
    // Enter in one of the number boxes then prints as well, without moving to the button.
    print->setDefault(true);
    auto* look = new QPushButton(QStringLiteral("Просмотр"));
    look->setObjectName(QStringLiteral("look"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* printerButton = new QToolButton;
    printerButton->setObjectName(QStringLiteral("printerSetup"));
    printerButton->setIcon(themedIcon("printer"));
    AccessibleNames::nameWithHint(printerButton, QStringLiteral("Настройка параметров принтера"));
    connect(print, &QPushButton::clicked, this, [this] {
        // Set before accept(), because the caller reads choice() as soon as exec() returns.
        m_printNow = true;
        accept();
    });
    connect(look, &QPushButton::clicked, this, [this] {
        m_printNow = false;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(printerButton, &QToolButton::clicked, this, &PrintSettingsDialog::setUpPrinter);

    auto* left = new QVBoxLayout;
    left->addWidget(margins);
    left->addWidget(orientation);
    left->addWidget(columns);
    auto* right = new QVBoxLayout;
    right->addWidget(range);
    right->addWidget(m_numbering);
    right->addLayout(copiesRow);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printerButton);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(look);
    buttons->addWidget(cancel);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);
    // Has to follow the filling of the layouts, from which sizeHint() is computed.
    setFixedSize(sizeHint());
    // Otherwise the focus would start on another control; it also keeps it off the sheet number
    // boxes while setChoice() fills them.
    print->setFocus();
}

void PrintSettingsDialog::setChoice(const PrintChoice& choice) {
    const PrintSettings& s = choice.settings;
    const int margins[4] = {s.leftMargin, s.topMargin, s.rightMargin, s.bottomMargin};
    for (int i = 0; i < 4; ++i)
        m_margins[i]->setValue(margins[i]);
    m_orientation->button(s.landscape ? 1 : 0)->setChecked(true);
    m_copies->setValue(s.copies);
    m_numbering->setChecked(s.numberSheets);
    // button() returns null for an unknown id, so the number is clamped first: 0 checks "Одна", 7
    // checks "Пять".
    m_columns->button(std::clamp(s.columns, 1, 5) - 1)->setChecked(true);
    m_range->button(int(choice.range))->setChecked(true);
    m_from->setValue(choice.fromSheet);
    m_to->setValue(choice.toSheet);
}

PrintChoice PrintSettingsDialog::choice() const {
    // The scale has no control here and stays at its default; the caller puts its own back.
    PrintChoice c;
    c.settings.leftMargin = m_margins[0]->value();
    c.settings.topMargin = m_margins[1]->value();
    c.settings.rightMargin = m_margins[2]->value();
    c.settings.bottomMargin = m_margins[3]->value();
    c.settings.landscape = m_orientation->checkedId() == 1;
    c.settings.numberSheets = m_numbering->isChecked();
    c.settings.copies = m_copies->value();
    c.settings.columns = m_columns->checkedId() + 1;
    // checkedId() is -1 when nothing is checked, which would be no value of the enum; it becomes
    // 0, AllSheets.
    c.range = PrintChoice::Range(std::max(0, m_range->checkedId()));
    c.fromSheet = m_from->value();
    c.toSheet = m_to->value();
    c.printNow = m_printNow;
    return c;
}

void PrintSettingsDialog::setUpPrinter() {
    // Works directly on the caller's printer, so a printer or paper chosen here takes effect
    // without this dialog being accepted.
    QPrintDialog dialog(&m_printer, this);
    dialog.setWindowTitle(QStringLiteral("Настройка принтера"));
    // setOptions() replaces the whole set, so the default page range option goes; the range is
    // chosen in this dialog instead.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    // This prints nothing: QPrintDialog only configures the printer.
    dialog.exec();
    // Whatever the answer, the printer's page may have changed.
    Q_EMIT printerChanged();
}

} // namespace Quorvandel
