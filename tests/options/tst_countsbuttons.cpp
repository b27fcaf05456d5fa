// The options dialog's "Оптимально" and "Максимально": buttons that look like buttons, and say
// beside the counts what they changed.
#include "app/MainWindow.h"
#include "options/ProjectOptionsDialog.h"
#include "project/ProjectActions.h"
#include "project/ProjectModel.h"
#include "support/MainWindowFixture.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Quorvandel;

// Opens the options dialog through the main window's own command, on a copy of the demo project,
// and compares the counts note with the spin boxes' values. One dialog object serves both
// showings, so text left over from the first would be visible in the second.
class TestCountsButtons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void maximumSaysWhatItChanged() {
        MainWindowFixture fixture;
        const QString resources = TestPaths::sourceDir() + QStringLiteral("/resources/");
        const QDir demo(resources + QStringLiteral("InputFile"));
        // File names are appended directly to inputDir(), so that path has to end with a
        // separator.
        for (const QString& name : demo.entryList(QDir::Files))
            QFile::copy(demo.filePath(name), fixture.inputDir() + name);
        MainWindow& form = fixture.start(fixture.inputDir() + QStringLiteral("Демонстрация.kvb"));
        const int files = form.workspace().project().fileCount();
        // With a single file, going from 1 question to the maximum would change nothing, and the
        // "было 1" text expected below could not appear.
        QVERIFY(files >= 2);
        form.workspace().project().setCurrentRow(0);

        ProjectOptionsDialog* dialog = form.optionsDialog();
        // Runs the options command (F2) with `step` on its dialog, which is closed afterwards.
        const auto showOptions = [&form, dialog](const std::function<void()>& step) {
            bool shown = false;
            // Queued before the trigger because the step has to run while trigger() is still
            // showing the dialog; `shown` stays false if the timer has not fired by the time
            // trigger() returns.
            QTimer::singleShot(0, &form, [dialog, step, &shown] {
                shown = dialog->isVisible();
                step();
                // A failed check returns only from `step`, so the dialog is still closed here.
                dialog->reject();
            });
            form.projectActions().projectOptions->trigger();
            QVERIFY(shown);
        };
        showOptions([&] {
            QCOMPARE(dialog->countsNote()->text(), QString());
            auto* maximum = dialog->findChild<QPushButton*>(QStringLiteral("maximum"));
            QVERIFY(maximum && maximum->isEnabled() && !maximum->isFlat());
            dialog->questionsBox()->setValue(1);
            const int tickets = dialog->ticketsBox()->value();
            // Both old values are read before the click. With 3 files the note must say "вопросов
            // в билете 3 (было 1)"; the tickets part is expected only if that count moved too.
            maximum->click();
            QCOMPARE(dialog->questionsBox()->value(), files);
            QString expected = QStringLiteral("Изменено: вопросов в билете %1 (было 1)").arg(files);
            if (dialog->ticketsBox()->value() != tickets)
                expected += QStringLiteral(", билетов %1 (было %2)")
                                .arg(dialog->ticketsBox()->value())
                                .arg(tickets);
            QCOMPARE(dialog->countsNote()->text(), expected + u'.');
            // Pressed again it changes nothing, and says so.
            maximum->click();
            QCOMPARE(dialog->countsNote()->text(),
                     QStringLiteral("Количество билетов и вопросов не изменилось."));
        });
        // The next showing starts without the note.
        showOptions([&] { QCOMPARE(dialog->countsNote()->text(), QString()); });
    }
};

// Widgets need a QApplication, which this main creates; the .moc include is needed because the
// Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestCountsButtons)
#include "tst_countsbuttons.moc"
