#include "editor/ParagraphDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace Quorvandel {

namespace {

QSpinBox* field(const char* name, int minimum, int maximum, int step, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    box->setMinimumWidth(80);
    return box;
}

QGroupBox* group(const QString& title, const QList<std::pair<QString, QSpinBox*>>& rows,
                 QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QFormLayout(box);
    for (const auto& [label, spin] : rows) {
        spin->setParent(box);
        layout->addRow(label, spin);
    }
    return box;
}

} // namespace

ParagraphDialog::ParagraphDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("paragraphDialog"));
    setWindowTitle(QStringLiteral("Параметры абзаца"));
    const int most = ParagraphMeasures::maxPoints();
    // The first line stands at the following lines' margin less their offset, each of which a
    // paragraph holds within `most`.
    firstIndent = field("firstIndent", -2 * most, 2 * most, 5, this);
    rightIndent = field("rightIndent", -most, most, 5, this);
    leftIndent = field("leftIndent", -most, most, 5, this);
    spaceBefore = field("spaceBefore", 0, most, 1, this);
    spaceAfter = field("spaceAfter", 0, most, 1, this);
    lineSpacing = field("lineSpacing", 0, most, 5, this);

    auto* groups = new QHBoxLayout;
    groups->addWidget(group(QStringLiteral("ОТСТУПЫ"),
                            {{QStringLiteral("Слева"), firstIndent},
                             {QStringLiteral("Справа"), rightIndent},
                             {QStringLiteral("Первая строка"), leftIndent}},
                            this));
    groups->addWidget(group(QStringLiteral("ИНТЕРВАЛЫ"),
                            {{QStringLiteral("Перед"), spaceBefore},
                             {QStringLiteral("После"), spaceAfter},
                             {QStringLiteral("Между строк"), lineSpacing}},
                            this));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ParagraphDialog::setMeasures(const ParagraphMeasures& m) {
    leftIndent->setValue(m.leftIndent);
    rightIndent->setValue(m.rightIndent);
    firstIndent->setValue(m.firstIndent);
    spaceBefore->setValue(m.spaceBefore);
    spaceAfter->setValue(m.spaceAfter);
    lineSpacing->setValue(m.lineSpacing);
}

ParagraphMeasures ParagraphDialog::measures() const {
    ParagraphMeasures m;
    m.leftIndent = leftIndent->value();
    m.rightIndent = rightIndent->value();
    m.firstIndent = firstIndent->value();
    m.spaceBefore = spaceBefore->value();
    m.spaceAfter = spaceAfter->value();
    m.lineSpacing = lineSpacing->value();
    return m;
}

} // namespace Quorvandel
