/*
 * Runs the options dialog inside the real main window on a copy of the demo project. The dialog is
 * modal, so the call that opens it does not return until it closes. Each test therefore schedules
 * its checks on a zero timer first, and they run in the dialog's own event loop. What OK or Cancel
 * did is then read from the workspace's record, the template document and the prompts.
 */
#include "app/MainWindow.h"
#include "options/ProjectOptionsDialog.h"
#include "options/TemplateLines.h"
#include "project/ProjectActions.h"
#include "support/MainWindowFixture.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <functional>

using namespace Quorvandel;

namespace {

// A window with the demo project (its files, its template), ready for the options command.
struct DemoWindow : MainWindowFixture {
    // Set at the end of the constructor, since the window opens the project as it starts and needs
    // the copied files in place.
    MainWindow* form = nullptr;

    DemoWindow() {
        const QString resources = TestPaths::sourceDir() + QStringLiteral("/resources/");
        const QDir demo(resources + QStringLiteral("InputFile"));
        for (const QString& name : demo.entryList(QDir::Files))
            QFile::copy(demo.filePath(name), inputDir() + name);
        // QFile::copy does not create folders, so this one has to exist first.
        QDir().mkpath(appDir() + QStringLiteral("ShablonFile"));
        QFile::copy(resources + QStringLiteral("ShablonFile/DEMO.hbl"),
                    appDir() + QStringLiteral("ShablonFile/DEMO.hbl"));
        form = &start(inputDir() + QStringLiteral("Демонстрация.kvb"));
    }
    // The window has to have a dialog at this point. Calls come from the timer callbacks, which
    // run while the options command is under way.
    ProjectOptionsDialog& dialog() { return *form->optionsDialog(); }

    // Runs the options command (F2); `whileShown` acts on the modal dialog, and it is closed
    // with Cancel unless `whileShown` closed it.
    void showOptions(const std::function<void(ProjectOptionsDialog&)>& whileShown) {
        // Scheduled before the trigger below, which blocks until the dialog closes. A failed check
        // inside `whileShown` returns from that function alone, so the reject after it still ends
        // the modal loop and lets the test finish.
        QTimer::singleShot(0, form, [this, whileShown] {
            QVERIFY(dialog().isVisible());
            whileShown(dialog());
            if (dialog().isVisible())
                dialog().reject();
        });
        // The action is triggered directly and no key is sent, so its shortcut is checked
        // separately.
        QAction* options = form->projectActions().projectOptions;
        QCOMPARE(options->shortcut(), QKeySequence(Qt::Key_F2));
        options->trigger();
    }
};

} // namespace

class TestProjectOptionsDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheProjectOnItsFirstPages();
    void templatePagesShowWhileTheTemplateIsUsed();
    void aFaceTheSystemLacksKeepsItsName();
    void templateEditorTakesLineBreaksWithCtrlEnter();
    void aPickedCaptionRewritesTheTemplateUntilCancel();
    void doubleClickOnTheOptionsPanelOpensIt();
};

// Follows a changed ticket count from the spin box through a click on OK to the record and the
// summary panel.
void TestProjectOptionsDialog::showsTheProjectOnItsFirstPages() {
    DemoWindow w;
    // Shows that the callback ran. Without this flag, a dialog that did not open would leave the
    // checks inside unexecuted and unnoticed.
    bool shown = false;
    w.showOptions([&](ProjectOptionsDialog& d) {
        shown = true;
        QCOMPARE(d.windowTitle(), QStringLiteral("Проект - Демонстрация"));
        QCOMPARE(d.mainPages()->tabText(d.mainPages()->currentIndex()),
                 QStringLiteral("ОПЦИИ ПРОЕКТА"));
        QCOMPARE(d.captionPages()->currentIndex(), 0);
        QStringList presets;
        for (int i = 0; i < d.captionBox()->count(); ++i)
            presets << d.captionBox()->itemText(i);
        QCOMPARE(presets, TemplateLines::captionPresets());
        QCOMPARE(d.captionBox()->currentText(), w.form->workspace().project().record().caption());
        QCOMPARE(d.projectNameBox()->text(), QStringLiteral("Демонстрация"));
        QVERIFY(d.okButton()->isEnabled());
        d.ticketsBox()->setValue(7);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QVERIFY(!d.isVisible());
    });
    QVERIFY(shown);
    QCOMPARE(w.form->workspace().project().record().ticketCount(), 7);
    // The panel shows what OK stored.
    bool found = false;
    // Searches the value column of every row, so the test does not depend on where the ticket
    // count stands.
    for (int row = 0; row < w.form->ui().projectSummary->rowCount(); ++row)
        found = found || w.form->ui().projectSummary->item(row, 1)->text() == QStringLiteral("7");
    QVERIFY(found);
    QVERIFY(w.prompts.unexpected.isEmpty());
}

// The starting state is read from the box, not assumed, so the test holds whether or not the demo
// project uses its template. One click has to reverse the visibility of all three pages.
void TestProjectOptionsDialog::templatePagesShowWhileTheTemplateIsUsed() {
    DemoWindow w;
    w.showOptions([&](ProjectOptionsDialog& d) {
        const bool used = d.useTemplateBox()->isChecked();
        QCOMPARE(d.mainPages()->isTabVisible(0), used);
        QCOMPARE(d.captionPages()->isTabVisible(1), used);
        QCOMPARE(d.captionPages()->isTabVisible(2), used);
        d.useTemplateBox()->click();
        QCOMPARE(d.mainPages()->isTabVisible(0), !used);
        QCOMPARE(d.captionPages()->isTabVisible(1), !used);
        QCOMPARE(d.captionPages()->isTabVisible(2), !used);
        // The addresses are compared: the editor works on the workspace's own document, not on a
        // copy, so edits on either side are the same edits.
        QCOMPARE(d.templateEditor()->document(), &w.form->workspace().ticketTemplate().document());
        QVERIFY(d.templateEditor()->toPlainText().contains(QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ")));
    });
}

void TestProjectOptionsDialog::aFaceTheSystemLacksKeepsItsName() {
    DemoWindow w;
    // Put into the record before the dialog opens. A font box tends to settle on an installed
    // face, and OK would then store that one instead.
    w.form->workspace().project().editOptions(
        [](ProjectRecord& rec) { rec.setFontName(QStringLiteral("MS Sans Serif")); });
    w.showOptions([&](ProjectOptionsDialog& d) {
        QCOMPARE(d.fontBox()->currentText(), QStringLiteral("MS Sans Serif"));
        // Changes another value, so that OK has something to store and the font name has to
        // survive it.
        d.questionsBox()->setValue(2);
        d.accept();
    });
    QCOMPARE(w.form->workspace().project().record().fontName(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(w.form->workspace().project().record().questionsPerTicket(), 2);
}

void TestProjectOptionsDialog::templateEditorTakesLineBreaksWithCtrlEnter() {
    DemoWindow w;
    w.showOptions([&](ProjectOptionsDialog& d) {
        // Makes the template page visible whatever the project says, since the editor on it needs
        // the focus for the keys below.
        d.useTemplateBox()->setChecked(true);
        d.mainPages()->setCurrentIndex(0);
        QTextEdit* editor = d.templateEditor();
        editor->setFocus();
        editor->moveCursor(QTextCursor::Start);
        const int lines = editor->document()->blockCount();
        QTest::keyClicks(editor, QStringLiteral("Lyceum"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        // The break splits the first line after the typed word, so "Lyceum" becomes a block of its
        // own and the count grows by one.
        QCOMPARE(editor->document()->blockCount(), lines + 1);
        QCOMPARE(editor->document()->firstBlock().text(), QStringLiteral("Lyceum"));
        // A count change leaves the edit where it is.
        d.ticketsBox()->setValue(3);
        QCOMPARE(editor->document()->firstBlock().text(), QStringLiteral("Lyceum"));
        // Enter alone is the dialog's: it presses OK, which offers the edited template for saving.
        w.prompts.confirmAnswers << Prompts::Answer::No;
        // The answer is queued above because this key press leads to the save question while it is
        // being handled.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!d.isVisible());
    });
    // The stored 3 shows that Enter went through OK and not Cancel.
    QCOMPARE(w.form->workspace().project().record().ticketCount(), 3);
    QVERIFY(w.prompts.shown.constLast().startsWith(
        QStringLiteral("confirm: Сохранить изменения в файле ")));
}

void TestProjectOptionsDialog::aPickedCaptionRewritesTheTemplateUntilCancel() {
    DemoWindow w;
    const QTextDocument& document = w.form->workspace().ticketTemplate().document();
    // Finds the line by its " N" ending instead of its caption, so it works whichever caption is
    // there. It searches again on each call.
    const auto captionLine = [&document] {
        return document.findBlockByNumber(TemplateLines::lastLineContaining(document, u" N"))
            .text();
    };
    w.showOptions([&](ProjectOptionsDialog& d) {
        QCOMPARE(captionLine(), QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ N"));
        d.captionBox()->setFocus();
        const int test = TemplateLines::captionPresets().indexOf(QStringLiteral("ТЕСТ"));
        d.captionBox()->setCurrentIndex(test);
        // Setting the index from code does not emit `activated`, which is kept for choices made by
        // the user, so the signal is sent by hand.
        Q_EMIT d.captionBox()->activated(test);
        QCOMPARE(captionLine(), QStringLiteral("ТЕСТ N"));
        d.reject();
    });
    QCOMPARE(captionLine(), QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ N"));
    QCOMPARE(w.form->workspace().project().record().caption(), ProjectRecord::defaultCaption());
    // Picked and confirmed, the caption is no edit of the template: OK asks nothing.
    w.showOptions([&](ProjectOptionsDialog& d) {
        d.captionBox()->setFocus();
        const int ticket = TemplateLines::captionPresets().indexOf(QStringLiteral("БИЛЕТ"));
        d.captionBox()->setCurrentIndex(ticket);
        Q_EMIT d.captionBox()->activated(ticket);
        // `click()` does not move the focus as a mouse would, so the caption box is left
        // explicitly before OK.
        d.okButton()->setFocus();
        d.okButton()->click();
    });
    QCOMPARE(captionLine(), QStringLiteral("БИЛЕТ N"));
    QCOMPARE(w.form->workspace().project().record().caption(), QStringLiteral("БИЛЕТ"));
    QVERIFY(w.prompts.shown.isEmpty());
}

void TestProjectOptionsDialog::doubleClickOnTheOptionsPanelOpensIt() {
    DemoWindow w;
    bool shown = false;
    // Capturing by reference works because the signal below returns only after the dialog is
    // closed, while `w` and `shown` still exist.
    QTimer::singleShot(0, w.form, [&] {
        shown = w.dialog().isVisible();
        w.dialog().reject();
    });
    Q_EMIT w.form->ui().projectSummary->cellDoubleClicked(0, 0);
    QVERIFY(shown);
}

QTEST_MAIN(TestProjectOptionsDialog)
#include "tst_projectoptionsdialog.moc"
