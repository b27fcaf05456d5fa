#pragma once

#include "editor/ParagraphMeasures.h"

#include <QDialog>

class QSpinBox;

namespace Quorvandel {

// "Параметры абзаца": the indents and spacing of a paragraph in whole points, each field within
// what a paragraph can hold.
class ParagraphDialog : public QDialog {
    Q_OBJECT

public:
    explicit ParagraphDialog(QWidget* parent = nullptr);

    void setMeasures(const ParagraphMeasures& measures);
    ParagraphMeasures measures() const;

    QSpinBox* firstIndent;
    QSpinBox* rightIndent;
    QSpinBox* leftIndent;
    QSpinBox* spaceBefore;
    QSpinBox* spaceAfter;
    QSpinBox* lineSpacing;
};

} // namespace Quorvandel
