#pragma once

#include <QDialog>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace Quorvandel {

class ProjectOptions;
class Prompts;

// The project options dialog: it shows a ProjectOptions and hands it every change the user
// makes. Its template editor shows the template document the tickets take their heads from.
class ProjectOptionsDialog : public QDialog {
    Q_OBJECT

public:
    ProjectOptionsDialog(ProjectOptions& options, Prompts& prompts, QWidget* parent = nullptr);
    // Lets go of the application's focus signal before its children go: destroying them moves
    // the focus, which must not reach a dialog already half destroyed.
    ~ProjectOptionsDialog() override;

    // The options command: the project's record into the controls, the template prepared, the
    // dialog shown modally. Returns whether OK closed it.
    bool run();

    // The template editor, which the character formatting commands act on while the dialog shows.
    QTextEdit* templateEditor() const { return m_templateEditor; }
    // Its context menu (the main editor's).
    void setTemplateContextMenu(QMenu* menu);

    // Named controls, for the window's tests.
    QSpinBox* ticketsBox() const { return m_tickets; }
    QSpinBox* questionsBox() const { return m_questions; }
    QComboBox* captionBox() const { return m_caption; }
    QFontComboBox* fontBox() const { return m_fontName; }
    QCheckBox* hidePageMarkBox() const { return m_hide; }
    QCheckBox* useTemplateBox() const { return m_useTemplate; }
    QLineEdit* projectNameBox() const { return m_projectName; }
    QTabWidget* mainPages() const { return m_mainPages; }
    QTabWidget* captionPages() const { return m_captionPages; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* optimumButton() const { return m_optimum; }
    QPushButton* maximumButton() const { return m_maximum; }
    QLabel* unusedFilesNote() const { return m_unusedFiles; }
    QLabel* countsNote() const { return m_countsNote; }

Q_SIGNALS:
    // The dialog was shown or hidden: while it shows, the formatting commands act on
    // templateEditor().
    void showingChanged(bool showing);

public Q_SLOTS:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTemplatePage();
    QWidget* buildProjectPage();
    void buildCaptionPages();
    void buildParagraphPages();
    void connectControls();
    void refresh();
    void goToFirstPages();
    void trackCaptionBoxFocus(QWidget* now);
    // "Оптимально" and "Максимально": the counts change, and the note under them says how.
    void changeCounts(const std::function<void()>& change);
    bool command(const std::function<void()>& handler);

    ProjectOptions& m_options;
    Prompts& m_prompts;

    QTabWidget* m_mainPages;
    QWidget* m_templatePage;
    QTextEdit* m_templateEditor;
    QLabel* m_templateLabel;
    QToolButton* m_openTemplate;
    QToolButton* m_openTemplateHere;
    QToolButton* m_saveTemplate;
    QToolButton* m_saveTemplateAs;

    QSpinBox* m_tickets;
    QSpinBox* m_questions;
    QPushButton* m_optimum;
    QPushButton* m_maximum;
    QLabel* m_unusedFiles;
    QLabel* m_countsNote; // what the last of the two buttons changed
    QFontComboBox* m_fontName;
    QSpinBox* m_fontSize;
    QButtonGroup* m_ticketsPerPage;
    QCheckBox* m_oneFile;
    QCheckBox* m_balance;
    QCheckBox* m_noRepeats;
    QLineEdit* m_projectName;

    QTabWidget* m_captionPages;
    QWidget* m_titlePage;
    QWidget* m_signaturePage;
    QComboBox* m_caption;
    QButtonGroup* m_captionAlignment;
    QLineEdit* m_title;
    QButtonGroup* m_titleAlignment;
    QLineEdit* m_signature;
    QButtonGroup* m_signatureAlignment;

    QTabWidget* m_paragraphPages;
    QSpinBox* m_firstIndent;
    QSpinBox* m_rightIndent;
    QSpinBox* m_leftIndent;
    QSpinBox* m_spaceBefore;
    QSpinBox* m_spaceAfter;
    QSpinBox* m_lineSpacing;

    QCheckBox* m_hide;
    QCheckBox* m_useTemplate;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace Quorvandel
