// The preview window: its size, sheets and status texts, navigation, the print settings dialog
// and printing into a PDF file, driven offscreen with scripted prompts.
#include "platform/PanelStatusBar.h"
#include "preview/PreviewWindow.h"
#include "preview/PrintSettingsDialog.h"
#include "preview/SheetView.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompts.h"
#include "text/DocumentDefaults.h"
#include "text/PageMark.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>

#include <functional>

using namespace Quorvandel;

namespace {

// Each ticket takes four paragraphs, so ticket t starts at paragraph 4(t - 1). selection() relies
// on this to find ticket 2 at paragraph 4; a change of the lines here must be carried over there.
void writeTickets(QTextDocument& document, int count) {
    DocumentDefaults::apply(document);
    QStringList lines;
    for (int t = 1; t <= count; ++t)
        lines << QStringLiteral("Билет %1").arg(t) << QStringLiteral("1. Вопрос")
              << PageMark::line() << QString();
    document.setPlainText(lines.join(QLatin1Char('\n')));
}

// A preview of five one-page tickets, printing into a PDF file.
struct Preview {
    // Equal selection ends, the default, mean that nothing is selected. The document is filled
    // before the window is built, since the window gets a pointer to it.
    explicit Preview(PrintSettings settings = {}, int selectionStart = 0, int selectionEnd = 0) {
        writeTickets(document, 5);
        window = std::make_unique<PreviewWindow>(PreviewWindow::Setup{
            &document, selectionStart, selectionEnd, settings, &prompts, dir.path(), true});
        // A fixed size set before showing gives every test the same starting layout;
        // sizesAndTwoSheets() later resizes away from it on purpose.
        window->resize(1366, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Panel 0 names the sheet or sheets on show, panel 1 the total and panel 2 the working time.
    QString panel(int i) const { return window->statusPanels()->panelText(i); }
    void press(const char* tool) const { window->tool(tool)->trigger(); }
    // Opens the print settings, lets `choose` set them, and closes the dialog with `button`.
    void settings(const std::function<void(PrintSettingsDialog&)>& choose, const char* button) {
        // The timer has to be set before the dialog opens, because triggering the tool returns
        // only when the dialog is closed. The callback then runs inside the dialog's own event
        // loop, makes the choices and clicks the button, which lets press() return.
        QTimer::singleShot(0, window.get(), [this, choose, button] {
            auto* dialog = window->findChild<PrintSettingsDialog*>();
            QVERIFY(dialog);
            choose(*dialog);
            dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
        press("settings");
    }

    QTemporaryDir dir;
    QTextDocument document;
    ScriptedPrompts prompts;
    // Declared last so that it is destroyed first: the window holds pointers to the document and
    // the prompts, which must still exist while it closes.
    std::unique_ptr<PreviewWindow> window;
};

} // namespace

// Each test builds its own Preview, so no sheet, scale or setting carries over from one to the
// next. The numbers 5 for sheets and 356 for the optimum scale follow from that common start.
class TestPreviewWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensAtTheOptimumWithTheSheetCount() {
        PrintSettings stored;
        stored.scale = 1; // a one-pixel sheet would show nothing
        Preview p(stored);
        QCOMPARE(p.window->scale(), 356);
        // The scale is the width of the sheet in pixels, so view and scale must agree.
        QCOMPARE(p.window->mainView()->width(), 356);
        QCOMPARE(p.window->sheetCount(), 5);
        QCOMPARE(p.panel(0), QStringLiteral("Страница номер 1"));
        QCOMPARE(p.panel(1), QStringLiteral("Всего страниц 5"));
        // The time differs from run to run, so only its form is checked: whole seconds, a comma
        // and three digits, as in "0,042".
        QVERIFY(QRegularExpression(QStringLiteral("^Время работы: \\d+,\\d{3} сек$"))
                    .match(p.panel(2))
                    .hasMatch());
        // Opening the window must lay the sheets out exactly once; later tests count on from this
        // 1.
        QCOMPARE(p.window->paginationCount(), 1);
        QCOMPARE(p.window->tool("print")->toolTip(), QStringLiteral("Печатать все страницы"));
        QCOMPARE(p.window->sheetNumber()->toolTip(), QStringLiteral("Перейти к странице"));
    }

    void sizesAndTwoSheets() {
        Preview p;
        // One press changes the scale by 80: 356 goes up to 436, then down through 356, 276 and
        // 196 to 116.
        p.press("larger");
        QCOMPARE(p.window->scale(), 436);
        p.press("smaller");
        p.press("smaller");
        QCOMPARE(p.window->scale(), 276);
        p.press("smaller");
        QCOMPARE(p.window->scale(), 196);
        p.press("smaller");
        QCOMPARE(p.window->scale(), 116);
        // Another step would give 36, so the scale stays at its lower limit of 116.
        p.press("smaller");
        QCOMPARE(p.window->scale(), 116);
        p.press("optimum");
        QCOMPARE(p.window->scale(), 356);
        p.press("twoSheets");
        QVERIFY(p.window->showsTwoSheets());
        QVERIFY(p.window->secondView()->isVisible());
        QCOMPARE(p.window->secondView()->sheet(), 2);
        // The two spaces before the second number belong to the expected text.
        QCOMPARE(p.panel(0), QStringLiteral("Страницы номер 1 и  2"));
        // A resize comes back to one sheet, without paginating again.
        p.window->resize(1200, 650);
        // The change may arrive only with later events, so the check is repeated until it holds or
        // times out.
        QTRY_VERIFY(!p.window->showsTwoSheets());
        QCOMPARE(p.window->paginationCount(), 1);
    }

    void navigation() {
        Preview p;
        p.press("next");
        p.press("next");
        QCOMPARE(p.window->currentSheet(), 3);
        p.press("back");
        QCOMPARE(p.window->currentSheet(), 2);
        p.press("last");
        QCOMPARE(p.window->currentSheet(), 5);
        // On the last sheet "next" changes nothing; it neither runs past 5 nor wraps round to 1.
        // "back" on sheet 1 is held to the same rule below.
        p.press("next");
        QCOMPARE(p.window->currentSheet(), 5);
        p.press("first");
        p.press("back");
        QCOMPARE(p.window->currentSheet(), 1);
        // Setting the number field jumps straight to the sheet, and the view and the status text
        // have to follow it.
        p.window->sheetNumber()->setValue(4);
        QCOMPARE(p.window->currentSheet(), 4);
        QCOMPARE(p.window->mainView()->sheet(), 4);
        QCOMPARE(p.panel(0), QStringLiteral("Страница номер 4"));
    }

    // "Просмотр" applies the settings: sheet 1 at the optimum, paginated once more.
    void lookingAtNewSettings() {
        Preview p;
        // Moves away from the optimum and from sheet 1 first; otherwise the return to both,
        // checked below, would pass without anything having been reset.
        p.press("larger");
        p.press("next");
        p.settings(
            [](PrintSettingsDialog& d) {
                QCOMPARE(d.fromSheet()->value(), 2); // the sheet on show
                QCOMPARE(d.toSheet()->value(), 2);
                // Button ids count from 0, so id 1 is two columns, and five tickets at two to a
                // sheet make three sheets.
                d.columns()->button(1)->click();
                d.numbering()->setChecked(true);
            },
            "look");
        QCOMPARE(p.window->sheetCount(), 3);
        QCOMPARE(p.window->currentSheet(), 1);
        QCOMPARE(p.window->scale(), 356);
        QCOMPARE(p.window->paginationCount(), 2);
        QCOMPARE(p.window->settings().columns, 2);
        QVERIFY(p.window->settings().numberSheets);
        QVERIFY(p.prompts.shown.isEmpty());
    }

    // A printer or paper changed in the printer dialog holds although the settings are cancelled:
    // the sheets are laid out for it again.
    void cancelAfterAPrinterChange() {
        Preview p;
        // The signal is emitted by hand in place of a real printer dialog, which a test without a
        // user could not get through.
        p.settings([](PrintSettingsDialog& d) { Q_EMIT d.printerChanged(); }, "cancel");
        QCOMPARE(p.window->paginationCount(), 2);
        QCOMPARE(p.window->sheetCount(), 5);
        // The counterpart: five columns are chosen and cancelled with no printer change, so the
        // count stays at 2 and the settings keep one column.
        p.settings([](PrintSettingsDialog& d) { d.columns()->button(4)->click(); }, "cancel");
        QCOMPARE(p.window->paginationCount(), 2);
        QCOMPARE(p.window->settings().columns, 1);
    }

    // Nothing to print is said, and nothing is printed.
    void nothingToPrint_data() {
        // The range ids are those of the dialog's button group: 0 for all sheets, 1 for the sheets
        // from one number to another, 2 for the selection.
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("said");
        QTest::newRow("selection without one")
            << 2 << 1 << 1 << QStringLiteral("message: Текст не выделен: печатать нечего.");
        // A reversed range is refused and not turned round, even though sheets 2 and 3 both exist.
        QTest::newRow("first sheet after the last")
            << 1 << 3 << 2
            << QStringLiteral(
                   "error: Первый лист диапазона (3) стоит после последнего (2): печатать нечего.");
        // The whole range lies past the end, which is an error, while a range that only ends past
        // it is cut short in printsTheSheetsIntoAFile(). The fields must also accept numbers above
        // the sheet count, since the message repeats 7 and 9.
        QTest::newRow("sheets that do not exist")
            << 1 << 7 << 9 << QStringLiteral("error: Листов с 7 по 9 нет: в документе листов 5.");
    }
    void nothingToPrint() {
        QFETCH(int, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, said);
        Preview p;
        p.settings(
            [&](PrintSettingsDialog& d) {
                d.range()->button(range)->click();
                d.fromSheet()->setValue(from);
                d.toSheet()->setValue(to);
            },
            "print");
        // Comparing the whole list demands exactly one message; its prefix tells a plain message
        // from an error.
        QCOMPARE(p.prompts.shown, QStringList{said});
        QVERIFY(!p.window->inSelectionMode());
    }

    void printsTheSheetsIntoAFile_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("pages");
        QTest::newRow("all sheets") << 0 << 0 << 0 << 5;
        QTest::newRow("sheets 2 to 3") << 1 << 2 << 3 << 2;
        // Of sheets 4 to 8 only 4 and 5 exist, so two pages are printed.
        QTest::newRow("range past the end") << 1 << 4 << 8 << 2;
    }
    void printsTheSheetsIntoAFile() {
        QFETCH(int, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, pages);
        Preview p;
        const QString pdf = p.dir.filePath(QStringLiteral("out.pdf"));
        // The answer has to be in place before the dialog opens, because printing asks for the
        // file name before settings() returns.
        p.prompts.answerFile(pdf);
        p.settings(
            [&](PrintSettingsDialog& d) {
                d.range()->button(range)->click();
                d.fromSheet()->setValue(from);
                d.toSheet()->setValue(to);
            },
            "print");
        QVERIFY2(p.prompts.unexpected.isEmpty(), qPrintable(p.prompts.unexpected.join(u'\n')));
        // Checked before the skip, so that a machine without poppler still proves that a file was
        // written.
        QVERIFY(QFile::exists(pdf));
        if (!PdfText::available())
            QSKIP("poppler-utils (pdfinfo, pdftotext) are not installed");
        QCOMPARE(PdfText::pageCount(pdf), pages);
    }

    // A selection opens the settings on "Выделенный текст"; its sheet is the only one.
    void selection() {
        // The selection has to be given when the window is built, so its position is worked out
        // beforehand in a second document with the same text.
        QTextDocument probe;
        writeTickets(probe, 5);
        const int from = probe.findBlockByNumber(4).position();
        // The head "Билет 2" is seven characters long, so the selection covers exactly that line.
        const int to = from + 7;
        Preview p({}, from, to);
        p.settings([](PrintSettingsDialog& d) { QCOMPARE(d.range()->checkedId(), 2); }, "look");
        QVERIFY(p.window->inSelectionMode());
        QCOMPARE(p.window->sheetCount(), 1);
        QCOMPARE(p.panel(1), QStringLiteral("Всего страниц 1"));
        // The right-hand sheet goes on showing the whole text.
        p.press("twoSheets");
        QCOMPARE(p.window->secondView()->sheet(), 2);
    }

    void closeButtonAccepts() {
        Preview p;
        p.press("larger");
        p.press("close");
        QCOMPARE(p.window->result(), int(QDialog::Accepted));
        QCOMPARE(p.window->settings().scale, 436);
        // A second window shows the other way out: reject() ends with Rejected, unlike the close
        // button.
        Preview q;
        q.window->reject();
        QCOMPARE(q.window->result(), int(QDialog::Rejected));
    }

    // The preview worked by keyboard: the sheets turn and the size changes by key, Ctrl+P opens
    // the print settings, Esc closes keeping the settings as the close button does.
    void keyboard() {
        Preview p;
        QWidget* sheets = p.window->findChild<QScrollArea*>();
        QVERIFY(sheets);
        sheets->setFocus();
        // Keys go to the widget that has the focus, as they would from a real keyboard, and to the
        // window itself when nothing has it.
        const auto key = [&p](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : p.window.get(),
                            Qt::Key(k), modifiers);
        };
        key(Qt::Key_PageDown);
        key(Qt::Key_PageDown);
        QCOMPARE(p.window->currentSheet(), 3);
        key(Qt::Key_PageUp);
        QCOMPARE(p.window->currentSheet(), 2);
        key(Qt::Key_End);
        QCOMPARE(p.window->currentSheet(), 5);
        key(Qt::Key_Home);
        QCOMPARE(p.window->currentSheet(), 1);
        key(Qt::Key_Plus);
        QCOMPARE(p.window->scale(), 436);
        key(Qt::Key_Minus);
        key(Qt::Key_Minus);
        QCOMPARE(p.window->scale(), 276);

        // Ctrl+P: the print settings, where "Все страницы" is one click from what they offer and
        // Enter prints.
        bool offered = false;
        // Set before Ctrl+P for the same reason as in Preview::settings(). The captured variables
        // are still alive when it runs, since the key press returns only after the dialog is
        // closed.
        QTimer::singleShot(0, p.window.get(), [&p, &offered] {
            auto* dialog = p.window->findChild<PrintSettingsDialog*>();
            // Without a dialog the flag stays false and the check after the key press reports it,
            // where using the null pointer would crash.
            if (!dialog)
                return;
            offered = true;
            QCOMPARE(dialog->range()->checkedId(), 1);
            dialog->range()->button(0)->click();
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        const QString pdf = p.dir.filePath(QStringLiteral("Билеты.pdf"));
        p.prompts.answerFile(pdf);
        key(Qt::Key_P, Qt::ControlModifier);
        QVERIFY(offered);
        QVERIFY(QFile::exists(pdf));
        // A condition in place of QSKIP, which would leave the function and drop the Esc checks
        // below.
        if (PdfText::available())
            QCOMPARE(PdfText::pageCount(pdf), 5);

        // Esc keeps what was set, as "Закрыть" does.
        p.press("larger");
        const int scale = p.window->scale();
        QTest::keyClick(p.window.get(), Qt::Key_Escape);
        QCOMPARE(p.window->result(), int(QDialog::Accepted));
        QVERIFY(!p.window->isVisible());
        QCOMPARE(p.window->settings().scale, scale);
    }

    // Tab goes through every control of the window, each named for a screen reader.
    void tabReachesEveryControl() {
        Preview p;
        QList<QWidget*> controls;
        // Only named actions with a button on the toolbar are collected; widgetForAction() gives
        // null for the others.
        for (QAction* action : p.window->findChildren<QAction*>()) {
            if (!action->objectName().isEmpty())
                if (QWidget* button = p.window->findChild<QToolBar*>()->widgetForAction(action))
                    controls << button;
        }
        controls << p.window->sheetNumber();
        // Twelve toolbar buttons and the sheet number field. Adding or removing a tool means
        // changing this number.
        QCOMPARE(controls.size(), 13);
        QSet<QWidget*> reached;
        p.window->activateWindow();
        controls.first()->setFocus();
        // The limit of 40 presses, about three rounds of 13 controls, ends the loop if the focus
        // goes in circles without reaching one of them.
        for (int i = 0; i < 40 && reached.size() < controls.size(); ++i) {
            QWidget* focused = QApplication::focusWidget();
            // A control also counts as reached when a widget inside it has the focus.
            for (QWidget* control : controls)
                if (focused == control || (focused && control->isAncestorOf(focused)))
                    reached << control;
            QTest::keyClick(focused ? focused : p.window.get(), Qt::Key_Tab);
        }
        QCOMPARE(reached.size(), controls.size());
    }

    // The status line says which sheets hold a ticket laid out smaller to fit its page.
    void statusSaysWhichSheetsAreShrunk() {
        Preview p;
        QCOMPARE(p.window->fitNoteLabel()->text(), QString());
        QTextDocument tall;
        DocumentDefaults::apply(tall);
        QStringList lines;
        for (int t = 1; t <= 3; ++t) {
            lines << QStringLiteral("Билет %1").arg(t);
            // The second ticket runs longer than a page.
            for (int q = 0; q < (t == 2 ? 150 : 2); ++q)
                lines << QStringLiteral("%1. Вопрос").arg(q + 1);
            lines << PageMark::line() << QString();
        }
        tall.setPlainText(lines.join(QLatin1Char('\n')));
        // A window of its own is needed because Preview fills its document with five short
        // tickets. It borrows the prompts and the directory of p, which is declared earlier and so
        // outlives it.
        PreviewWindow window({&tall, 0, 0, PrintSettings{}, &p.prompts, p.dir.path(), true});
        window.resize(1366, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The ticket with 150 questions still takes a single sheet, being shrunk and not split, so
        // three tickets make three sheets and the note names only the second.
        QCOMPARE(window.sheetCount(), 3);
        QCOMPARE(window.fitNoteLabel()->text(),
                 QStringLiteral("Уменьшены, чтобы уместиться: страницы на листе 2"));
    }
};

// The windows above need a QApplication, which QTEST_MAIN creates before it runs the tests.
QTEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"
