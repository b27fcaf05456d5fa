#pragma once

#include "preview/PrintChoice.h"

#include <QDialog>

QT_BEGIN_NAMESPACE
class QButtonGroup;
class QCheckBox;
class QPrinter;
class QSpinBox;
QT_END_NAMESPACE

namespace Quorvandel {

// "НАСТРОЙКА ПЕЧАТИ": margins, orientation, what to print, pages per sheet, sheet numbers and
// copies; "Печать" prints, "Просмотр" only applies, "Отмена" changes nothing of these. The
// printer button opens the system's printer dialog, whose choice of printer and paper holds at
// once, whatever button closes this one: printerChanged() says so.
class PrintSettingsDialog : public QDialog {
    Q_OBJECT

public:
    PrintSettingsDialog(QPrinter& printer, QWidget* parent = nullptr);

    void setChoice(const PrintChoice& choice);
    PrintChoice choice() const;

    QSpinBox* marginBox(int i) const { return m_margins[i]; } // left, top, right, bottom
    QButtonGroup* orientation() const { return m_orientation; }
    QButtonGroup* range() const { return m_range; }
    QButtonGroup* columns() const { return m_columns; }
    QSpinBox* fromSheet() const { return m_from; }
    QSpinBox* toSheet() const { return m_to; }
    QSpinBox* copies() const { return m_copies; }
    QCheckBox* numbering() const { return m_numbering; }

Q_SIGNALS:
    void printerChanged();

private:
    void setUpPrinter();

    QPrinter& m_printer;
    QSpinBox* m_margins[4];
    QButtonGroup* m_orientation;
    QButtonGroup* m_range;
    QButtonGroup* m_columns;
    QSpinBox* m_from;
    QSpinBox* m_to;
    QSpinBox* m_copies;
    QCheckBox* m_numbering;
    bool m_printNow = false;
};

} // namespace Quorvandel
