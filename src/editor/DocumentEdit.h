#pragma once

#include <QTextEdit>

namespace Quorvandel {

// The rich-text editor of documents: a QTextEdit that also draws the labels of list items that
// Qt's own drawing cannot show (Cyrillic letters, lists that start at another number than 1; see
// ListLabels).
class DocumentEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit DocumentEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Quorvandel
