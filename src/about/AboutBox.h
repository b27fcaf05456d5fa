#pragma once

#include <QDialog>

class QLabel;

namespace Quorvandel {

class ScrollingCaption;

// "О программе": the program's picture, name, version and the authors' mail and web addresses,
// under a title that scrolls.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

    // The text that scrolls in the title.
    static QString scrollingText();

    ScrollingCaption& scrollingCaption() { return *m_caption; }
    QLabel* mailLink() const { return m_mail; }
    QLabel* webLink() const { return m_web; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* link(const QString& text, bool bold);

    ScrollingCaption* m_caption;
    QLabel* m_mail;
    QLabel* m_web;
};

} // namespace Quorvandel
