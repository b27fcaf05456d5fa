#pragma once

#include "options/OptimumCounts.h"
#include "options/TicketTemplate.h"
#include "platform/Prompts.h"
#include "project/ParagraphSettings.h"
#include "project/ProjectRecord.h"

#include <QObject>
#include <QString>

#include <functional>

namespace Quorvandel {

class ProjectModel;

// The rules of the project options dialog, without its window: the values of its controls, what
// each change of them does to the template preview and to the buttons, the optimum and maximum
// counts, the template commands, and what OK stores in the project. The dialog shows these
// values and hands every change the user makes to this object.
class ProjectOptions : public QObject {
    Q_OBJECT

public:
    // What the controls hold, with the project record's meanings.
    struct Values {
        int tickets = 1;
        int questions = 1;
        QString caption;
        int captionAlignment = 1;
        bool oneFile = false;
        ParagraphSettings paragraphs;
        bool repeatsForbidden = false;
        bool balancesTickets = false; // kept beside the project, not in its record
        bool usesTemplate = false;
        int ticketsPerPage = 1;
        bool hidesPageMark = false;
        int signatureAlignment = 1;
        int titleAlignment = 0;
        QString fontName;
        int fontSize = 10;
        QString projectName;
    };

    // The ranges of the boxes (the counts' maxima are those of counts()).
    static constexpr int kMinFontSize = ProjectRecord::kMinFontSize;
    static constexpr int kMaxFontSize = ProjectRecord::kMaxFontSize;
    static constexpr int kMaxTicketsPerPage = ProjectRecord::kMaxTicketsPerPage;
    static constexpr int kMaxAlignment = ProjectRecord::kMaxAlignment;

    ProjectOptions(ProjectModel& project, TicketTemplate& ticketTemplate, Prompts& prompts,
                   QString appDir, QObject* parent = nullptr);

    const Values& values() const { return m_values; }
    // The counts with the maxima their boxes allow now.
    TicketCounts counts() const;
    // A change the user made to the controls. Values are kept within their boxes' ranges; the
    // preview follows the alignments, the indents, the spacing and the page-mark switch.
    void edit(const std::function<void(Values&)>& change);

    // The caption box: a caption picked from its list (an index of TemplateLines::captionPresets),
    // or a text typed. Either rewrites the template's caption line.
    void pickCaption(int preset);
    void typeCaption(const QString& text);
    // The caption box got or lost the input focus.
    void setCaptionBoxFocused(bool focused);
    // The template editor's caret came to rest on this line: on the caption line it gives the
    // caption box its caption, unless the user is working in that box.
    void caretRestsOnLine(int line);

    TicketTemplate& ticketTemplate() { return m_template; }
    const TicketTemplate& ticketTemplate() const { return m_template; }
    const QString& templatePath() const { return m_templatePath; }
    // "Шаблон", "ШАБЛОН: " and the file's name, or what is said of a missing file.
    const QString& templateLabel() const { return m_templateLabel; }
    // "ПРОЕКТ" until shown, then "Проект - " and the project name.
    QString windowTitle() const;
    // OK takes the options whenever the project has files; the two count buttons work on the
    // current entry.
    bool acceptEnabled() const;
    bool optimumEnabled() const;
    bool maximumEnabled() const;
    // What the counts leave unused, said beside them: the files no slot draws from ("Файл
    // «Физика» не используется: в билете 2 вопроса"), or in one-file mode the files other than
    // the current one. Empty when every file feeds the tickets.
    QString unusedFilesNote() const;

    // What the options command does before the dialog shows: the project's record is read into
    // the controls, then the template is prepared for it.
    void open();
    // The record into the controls; the counts' maxima go back to their limits.
    void readRecord();
    // The template file is loaded, its page-mark preview, caption line and formats prepared
    // (a missing file empties it), the project name taken. Raises the error of a template file
    // that cannot be read; the rest is done all the same.
    void prepareTemplate();

    // "Оптимально" and "Максимально". A file that cannot be read raises its error with nothing
    // changed; a file with no questions is reported with nothing changed.
    void setOptimumCounts();
    void setMaximumCounts();

    // OK: the values go into the project, which is marked modified and offered for a run; the
    // template is offered for saving. False, with a message and nothing stored, when the caption
    // is empty or a name cannot be stored.
    bool accept();
    // Cancel: nothing is stored, and the template goes back to what it was when shown.
    void cancel();

    // The template commands of the dialog; their file dialogs start in ShablonFile/. A template
    // opened or saved counts as unmodified; a cancelled dialog leaves the flag as it was.
    void openTemplate();
    void saveTemplate();
    void saveTemplateAs();
    // The save question for a modified template. Yes saves; the flag is cleared whatever the
    // answer.
    void offerToSaveTemplate();

    FileDialogState& templateDialog() { return m_templateDialog; }
    static QString templateFilter();

Q_SIGNALS:
    // Any value, maximum, label, text of the template fields or button state changed.
    void changed();
    // The controls took the record's values (the dialog goes back to its first pages).
    void recordRead();

private:
    void applyPreview();
    void keepInRange(Values& values) const;
    void storeInto(ProjectRecord& rec) const;
    void rewriteCaption(TicketTemplate::CaptionSource source);
    int countQuestionsIn(int file) const;
    bool projectHasFiles() const;
    QString captionProblem() const;
    bool confirmProjectName(QString& path);
    void saveTemplateTo(const QString& path);

    ProjectModel& m_project;
    TicketTemplate& m_template;
    Prompts& m_prompts;
    QString m_appDir;
    Values m_values;
    int m_ticketMaximum = TicketCounts::kTicketLimit;
    int m_questionMaximum = TicketCounts::kQuestionLimit;
    QString m_templatePath;
    QString m_templateLabel = QStringLiteral("Шаблон");
    QString m_shownName;
    bool m_shown = false;
    bool m_captionBoxFocused = false;
    bool m_modifiedBeforeCaptionBox = false;
    TicketTemplate::Snapshot m_shownTemplate;
    FileDialogState m_templateDialog;
};

} // namespace Quorvandel
