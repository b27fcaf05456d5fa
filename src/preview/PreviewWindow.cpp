/*
 * Shows a document as printed sheets and prints them, both from a pagination that is built only
 * when needed. invalidate() drops it, paginate() builds it again if it is missing, layOutAgain()
 * places the sheets on the canvas, and refresh() draws the current ones and fills the status bar.
 * The navigation and zoom tools change m_current, m_scale or m_twoSheets and then end in
 * refresh(), directly or through layOutAgain(). The settings dialog works on the same QPrinter as
 * the pagination, so a change made there must pass through invalidate() before the sheets are laid
 * out again.
 */
#include "preview/PreviewWindow.h"

#include "platform/AccessibleNames.h"
#include "platform/Command.h"
#include "platform/CommandAction.h"
#include "platform/OverrideCursor.h"
#include "platform/PanelStatusBar.h"
#include "platform/Prompts.h"
#include "platform/UserError.h"
#include "preview/FitNote.h"
#include "preview/PaginatedSheets.h"
#include "preview/PreviewScale.h"
#include "preview/PrintSettingsDialog.h"
#include "preview/PrinterOutput.h"
#include "preview/RefreshTime.h"
#include "preview/SheetView.h"
#include "text/PageMark.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace Quorvandel {

namespace {

// The PDF printer carries this name from the start; printSheets() offers its file name part in the
// save dialog and puts it back after printing.
QString defaultPdfName() {
    return QStringLiteral("Билеты.pdf");
}

} // namespace

PreviewWindow::PreviewWindow(const Setup& setup, QWidget* parent)
    : QDialog(parent)
    , m_document(setup.document)
    , m_selectionStart(setup.selectionStart)
    , m_selectionEnd(setup.selectionEnd)
    , m_settings(setup.settings)
    , m_prompts(*setup.prompts)
    , m_pdfFolder(setup.pdfFolder)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_scale(PreviewScale::opening(setup.settings.scale, setup.settings.landscape)) {
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(QStringLiteral("Предпросмотр"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The stored settings are forced into range before the first pagination uses them. The scale
    // needs no such line: PreviewScale::opening() has already turned, for example, the default 1
    // into 356 for a portrait sheet.
    m_settings.columns = std::clamp(m_settings.columns, 1, SheetGeometry::kMaxColumns);
    m_settings.copies = qMax(1, m_settings.copies);

    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // toPdfFile wins over installed printers. When m_hasPrinter is true the list is not empty, so
    // printers.first() is valid even if the system names no default printer.
    m_hasPrinter = !printers.isEmpty() && !setup.toPdfFile;
    if (m_hasPrinter) {
        const QString preferred = QPrinterInfo::defaultPrinterName();
        m_printer->setPrinterName(preferred.isEmpty() ? printers.first() : preferred);
    } else {
        PrinterOutput::setUpPdf(*m_printer, defaultPdfName());
    }

    m_scroll = new QScrollArea;
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new QWidget;
    // Created before the two sheets, so that as their older sibling it is stacked beneath them and
    // shows only where they leave it uncovered.
    m_shadow = new QFrame(m_canvas);
    m_shadow->setStyleSheet(QStringLiteral("background-color: black;"));
    m_main = new SheetView(m_canvas);
    m_main->setObjectName(QStringLiteral("mainSheet"));
    m_second = new SheetView(m_canvas);
    m_second->setObjectName(QStringLiteral("secondSheet"));
    m_scroll->setWidget(m_canvas);
    m_scroll->viewport()->installEventFilter(this);

    m_sheetNumber = new QSpinBox;
    m_sheetNumber->setObjectName(QStringLiteral("sheetNumber"));
    m_sheetNumber->setToolTip(QStringLiteral("Перейти к странице"));
    // The upper limit is provisional: refresh() sets it to the real sheet count after the first
    // pagination.
    m_sheetNumber->setRange(1, 100);
    m_sheetNumber->setValue(1);
    m_status = new PanelStatusBar(3);
    m_status->setPanelWidths(50);
    // Which sheets hold a page laid out smaller, or cut, to fit the sheet.
    m_fitNote = new QLabel;
    m_fitNote->setObjectName(QStringLiteral("fitNote"));
    // A long note is cut at the window's edge (its tooltip says it whole); it never widens the
    // window.
    m_fitNote->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_fitNote->setMinimumWidth(0);
    m_status->addWidget(m_fitNote, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tools = new QToolBar;
    tools->setObjectName(QStringLiteral("previewTools"));
    layout->addWidget(tools);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);
    QPalette grey = tools->palette();
    grey.setColor(QPalette::Window, QColor(160, 160, 164));
    tools->setPalette(grey);
    tools->setAutoFillBackground(true);

    // The object name is what tool() searches for, and the hint serves as the action's text and
    // its tooltip, from which the buttons are named for screen readers further down.
    const auto add = [this, tools](const char* name, const char* icon, const QString& hint,
                                   const QList<QKeySequence>& keys, auto handler) {
        QAction* action = tools->addAction(themedIcon(icon), hint);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
    };
    using Keys = QList<QKeySequence>;
    add("print", "document-print", QStringLiteral("Печатать все страницы"), {},
        [this] { printAll(); });
    add("oneSheet", "zoom-original", QStringLiteral("Одна страница"), {}, [this] { layOutOne(); });
    // Two sheets are for portrait only; in landscape the action does nothing, and optimum() leaves
    // the two-sheet view when the orientation has become landscape.
    add("twoSheets", "view-restore", QStringLiteral("Две страницы"), {}, [this] {
        if (!m_settings.landscape)
            layOutTwo();
    });
    // Key_Equal is listed beside Key_Plus because on many keyboards plus is the shifted equals
    // key, so enlarging works without Shift.
    add("larger", "zoom-in", QStringLiteral("Увеличить масштаб"),
        Keys{QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal),
             Qt::KeypadModifier | Qt::Key_Plus, Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal},
        [this] {
            m_scale = PreviewScale::larger(m_scale);
            layOutAgain();
        });
    add("smaller", "zoom-out", QStringLiteral("Уменьшить масштаб"),
        Keys{QKeySequence(Qt::Key_Minus), Qt::KeypadModifier | Qt::Key_Minus,
             Qt::CTRL | Qt::Key_Minus},
        [this] {
            m_scale = PreviewScale::smaller(m_scale);
            layOutAgain();
        });
    add("optimum", "zoom-fit-best", QStringLiteral("Оптимальный масштаб"), {},
        [this] { optimum(); });
    add("next", "go-next", QStringLiteral("Следующая страница"),
        Keys{QKeySequence(Qt::Key_PageDown)}, [this] {
            if (m_current < sheetCount())
                ++m_current;
            refresh();
        });
    add("back", "go-previous", QStringLiteral("Предыдущая страница"),
        Keys{QKeySequence(Qt::Key_PageUp)}, [this] {
            if (m_current > 1)
                --m_current;
            refresh();
        });
    add("last", "go-last", QStringLiteral("Последняя страница"), Keys{QKeySequence(Qt::Key_End)},
        [this] {
            // Sheets are numbered from 1, while sheetCount() is 0 for an empty pagination or none
            // at all; qMax keeps the number valid.
            m_current = qMax(1, sheetCount());
            refresh();
        });
    add("first", "go-first", QStringLiteral("Первая страница"), Keys{QKeySequence(Qt::Key_Home)},
        [this] {
            m_current = 1;
            refresh();
        });
    tools->addWidget(m_sheetNumber);
    // Ctrl+P, as in every program: the print settings, where Enter prints.
    add("settings", "document-properties", QStringLiteral("Настройка печати и печать"),
        Keys{Qt::CTRL | Qt::Key_P}, [this] { showSettings(); });
    tools->addSeparator();
    add("close", "window-close", QStringLiteral("Закрыть"), {}, [this] { accept(); });
    // Connected after the initial setValue(1), so building the window triggers no layout. A value
    // past the last sheet leaves m_current as it was, and refresh() then writes m_current back
    // into the box.
    connect(m_sheetNumber, &QSpinBox::valueChanged, this, [this](int value) {
        if (value > 0 && value <= sheetCount())
            m_current = value;
        layOutAgain();
    });
    // Every control is reached by Tab, and a reader of the screen names each.
    for (QAction* action : tools->actions()) {
        // A tool bar creates its buttons without keyboard focus, so each has to be given it here.
        if (QWidget* button = tools->widgetForAction(action))
            button->setFocusPolicy(Qt::StrongFocus);
    }
    AccessibleNames::nameButtonsByHints(tools);
    AccessibleNames::name(m_sheetNumber, m_sheetNumber->toolTip());
    AccessibleNames::name(m_scroll, QStringLiteral("Листы"));

    // Maximized, also where no window manager does it.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

// Defined here, where PaginatedSheets and QPrinter are complete types, as the unique_ptr members
// need for deleting them; the header only declares both.
PreviewWindow::~PreviewWindow() = default;

QAction* PreviewWindow::tool(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

PrintSettings PreviewWindow::settings() const {
    // Zooming changes m_scale alone and leaves m_settings.scale behind, so the live value is put
    // into the returned copy.
    PrintSettings s = m_settings;
    s.scale = m_scale;
    return s;
}

void PreviewWindow::invalidate() {
    // An empty m_whole is the mark of a stale pagination that paginate() tests, so both have to go
    // together; a selection left behind would still be preferred by shownSheets().
    m_whole.reset();
    m_selection.reset();
}

void PreviewWindow::paginate() {
    // Callers may call this freely before using the sheets: it costs nothing while a pagination
    // stands.
    if (m_whole)
        return;
    OverrideCursor wait;
    // The page as the printer gives it in the orientation printed.
    PrinterOutput::applySettings(*m_printer, m_settings);
    const SheetGeometry geometry(PrinterOutput::pageArea(*m_printer), m_settings);
    m_whole = std::make_unique<PaginatedSheets>(*m_document, geometry, PageMark::line());
    if (m_selectionMode)
        m_selection = std::make_unique<PaginatedSheets>(
            *m_document, geometry, PageMark::line(),
            PaginatedSheets::Range{m_selectionStart, m_selectionEnd});
    // Counts real paginations only; calls that found one standing returned above.
    ++m_paginations;
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes as "Закрыть" does, keeping what was set here: a key never loses it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

const PaginatedSheets& PreviewWindow::shownSheets() const {
    // Needs a pagination: without one m_whole is null and must not be dereferenced. sheetCount()
    // checks for that itself, the other callers run paginate() first.
    return m_selection ? *m_selection : *m_whole;
}

int PreviewWindow::sheetCount() const {
    return m_whole ? shownSheets().sheetCount() : 0;
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    // Every change of the room for the sheets (the window's size) comes back to one sheet,
    // centred in the room the scroll box now has.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize &&
        m_scroll->viewport()->width() != m_laidOutWidth) {
        // Recorded before laying out, because resizing the canvas can show or hide a scroll bar
        // and so resize the viewport again from within layOutOne(). The initial -1 makes the first
        // resize lay the sheets out; a change of height alone does not.
        m_laidOutWidth = m_scroll->viewport()->width();
        layOutOne();
    }
    return QDialog::eventFilter(watched, event);
}

void PreviewWindow::layOutOne() {
    m_twoSheets = false;
    layOutAgain();
}

void PreviewWindow::layOutTwo() {
    m_twoSheets = true;
    layOutAgain();
}

void PreviewWindow::layOutAgain() {
    // Must come first: the sheet's proportions are taken from m_whole, which is null after
    // invalidate().
    paginate();
    const QSize sheet = sheetSizeOnScreen(m_scale, m_whole->geometry().page().portraitAspect(),
                                          m_settings.landscape);
    const int w = sheet.width();
    const int h = sheet.height();
    const int sheets = m_twoSheets ? 2 : 1;
    // Centres the sheets, but keeps 5 pixels at the left when they are wider than the viewport.
    // With a viewport of 1000 and two sheets 356 wide, x is (1000 - 712) / 2 = 144, and the shadow
    // starts at 149.
    const int x = qMax(5, (m_scroll->viewport()->width() - sheets * w) / 2);
    m_shadow->setGeometry(x + 5, 10, sheets * w, h);
    if (m_twoSheets) {
        // The left sheet is one pixel narrower than its place, so that a line of the shadow
        // separates it from the right one.
        m_main->setGeometry(x, 5, w - 1, h);
        m_second->setGeometry(x + w, 5, w - 2, h);
        m_second->show();
    } else {
        m_main->setGeometry(x, 5, w, h);
        m_second->hide();
    }
    // The canvas has no layout of its own, so its size is set by hand: the shadow reaches x + 5 +
    // sheets * w and 10 + h, and 5 pixels remain beyond it on both sides.
    m_canvas->resize(x + sheets * w + 10, h + 15);
    refresh();
}

void PreviewWindow::refresh() {
    QElapsedTimer clock;
    clock.start();
    OverrideCursor wait;
    paginate();
    // A third of the window each, less the bar's spacing: fixed widths that added up to more
    // than the window would widen it at every refresh.
    m_status->setPanelWidths(qMax(50, width() / (m_fitNote->text().isEmpty() ? 3 : 5) - 12));
    const int count = sheetCount();
    // A new pagination may have fewer sheets than the old one, so the number is brought back into
    // range before anything is drawn; an empty text stays at 1.
    m_current = std::clamp(m_current, 1, qMax(1, count));
    m_main->showSheet(&shownSheets(), m_current, m_settings.numberSheets);
    // repaint() draws at once, where update() would wait for the event loop; the time shown in the
    // last panel therefore includes the drawing.
    m_main->repaint();
    if (m_twoSheets) {
        // The right-hand sheet is always the whole text's, also in selection mode.
        m_second->showSheet(m_whole.get(), m_current + 1, m_settings.numberSheets);
        m_second->repaint();
        m_status->setPanelText(
            0, QStringLiteral("Страницы номер %1 и  %2").arg(m_current).arg(m_current + 1));
    } else {
        m_status->setPanelText(0, QStringLiteral("Страница номер %1").arg(m_current));
    }
    m_status->setPanelText(1, QStringLiteral("Всего страниц %1").arg(count));
    m_fitNote->setText(fitNote(shownSheets().shrunkSheets(), shownSheets().cutSheets()));
    m_fitNote->setToolTip(m_fitNote->text());
    {
        // Both calls below can emit valueChanged, whose handler lays out again and would come back
        // into refresh().
        const QSignalBlocker quiet(m_sheetNumber);
        m_sheetNumber->setMaximum(qMax(1, count));
        m_sheetNumber->setValue(m_current);
    }
    m_status->setPanelText(2, refreshTimeText(clock.elapsed()));
}

void PreviewWindow::optimum() {
    m_scale = PreviewScale::optimum(m_settings.landscape);
    if (m_settings.landscape)
        m_twoSheets = false;
    layOutAgain();
}

void PreviewWindow::printAll() {
    // The argument sheetCount() is evaluated before printSheets() can paginate for itself, and
    // would be 0 without a pagination.
    paginate();
    printSheets(1, sheetCount());
}

void PreviewWindow::printSheets(int from, int to) {
    runCommand(m_prompts, [&] {
        paginate();
        const PaginatedSheets& sheets = shownSheets();
        const auto range = SheetPrinting::existingSheets(from, to, sheets.sheetCount());
        QPrinter& printer = *m_printer;
        // Asked of the printer rather than of m_hasPrinter, because the printer setup dialog works
        // on this same QPrinter and may have changed its output.
        const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
        const QString placeholder = printer.outputFileName();
        if (toFile) {
            FileDialogState dialog{m_pdfFolder, QStringLiteral("Документ PDF (*.pdf)|*.pdf"), 1,
                                   QFileInfo(placeholder).fileName(),
                                   QStringList{QStringLiteral("pdf")}};
            // Cancelling leaves before the output name is touched, so there is nothing to restore.
            if (!m_prompts.saveFile(dialog))
                return;
            printer.setOutputFileName(dialog.fileName);
        }
        PrinterOutput::applySettings(printer, m_settings);
        // Restores the name on every way out from here, an exception during printing included, so
        // that the next print offers it again.
        const auto placeholderBack = qScopeGuard([&] {
            if (toFile)
                printer.setOutputFileName(placeholder);
        });
        OverrideCursor wait;
        PrinterOutput::print(printer, sheets, range, m_settings.numberSheets);
    });
}

void PreviewWindow::showSettings() {
    PrintSettingsDialog dialog(*m_printer, this);
    PrintChoice offered = m_lastChoice;
    offered.settings = m_settings;
    // Both ends are the sheet on view. As a fresh PrintChoice has Range::Sheets, the dialog first
    // offers to print just that sheet, unless text is selected.
    offered.fromSheet = offered.toSheet = m_current;
    if (m_selectionStart < m_selectionEnd)
        offered.range = PrintChoice::Range::Selection;
    dialog.setChoice(offered);
    // A printer or paper chosen there holds whatever closes the dialog: the sheets follow it.
    bool printerChanged = false;
    // The handler writes to a local variable by reference; that holds because the dialog, and with
    // it the connection, ends with this function.
    connect(&dialog, &PrintSettingsDialog::printerChanged, this, [&] {
        printerChanged = true;
        invalidate();
    });
    if (dialog.exec() != QDialog::Accepted) {
        // The other settings are dropped on cancelling, but after a printer change the pagination
        // is gone and has to be built again.
        if (printerChanged)
            layOutAgain();
        return;
    }
    const PrintChoice choice = dialog.choice();
    m_lastChoice = choice;
    // The dialog has no field for the scale and its choice carries the default, so the old value
    // is carried over.
    const qint32 scale = m_settings.scale;
    m_settings = choice.settings;
    m_settings.scale = scale;
    // The old number belonged to the previous pagination. A chosen range of sheets is unaffected,
    // since it is kept in choice.
    m_current = 1;
    const bool wantsSelection = choice.range == PrintChoice::Range::Selection;
    const bool noSelection = m_selectionStart >= m_selectionEnd;
    m_selectionMode = wantsSelection && !noSelection;
    invalidate();
    // Besides fitting the size this paginates with the new settings, so sheetCount() below counts
    // the new sheets.
    optimum();
    // The new settings are already applied and the whole text is on view; only the printing is
    // refused.
    if (wantsSelection && noSelection) {
        m_prompts.message(QStringLiteral("Текст не выделен: печатать нечего."));
        return;
    }
    if (!choice.printNow)
        return;
    switch (choice.range) {
    case PrintChoice::Range::AllSheets:
        printSheets(1, sheetCount());
        break;
    case PrintChoice::Range::Sheets:
        printSheets(choice.fromSheet, choice.toSheet);
        break;
    case PrintChoice::Range::Selection:
        printSheets(1, 1);
        break;
    }
}

} // namespace Quorvandel
