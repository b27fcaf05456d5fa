#pragma once

#include "preview/PrintChoice.h"
#include "preview/PrintSettings.h"
#include "preview/SheetGeometry.h"

#include <QDialog>

#include <memory>

QT_BEGIN_NAMESPACE
class QAction;
class QFrame;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QTextDocument;
QT_END_NAMESPACE

namespace Quorvandel {

class PaginatedSheets;
class PanelStatusBar;
class Prompts;
class SheetView;

// "Предпросмотр": the document cut into the sheets the printer will print, one or two at a time at
// a size the user chooses, with the print settings dialog and printing. The sheets are laid out
// at the printer's page and resolution (A4 at 600 dpi, printed into a PDF file the user names,
// when no printer is installed), and paginated once for every change of settings or printer.
class PreviewWindow : public QDialog {
    Q_OBJECT

public:
    struct Setup {
        const QTextDocument* document = nullptr;
        int selectionStart = 0; // the editor's selection; empty when equal
        int selectionEnd = 0;
        PrintSettings settings;
        Prompts* prompts = nullptr;
        QString pdfFolder; // where the PDF file dialog starts
        // Print into a PDF file the user names, whatever printers are installed.
        bool toPdfFile = false;
    };

    PreviewWindow(const Setup& setup, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The settings as they stand now, the sheet size among them; the caller keeps them when the
    // window was closed with its close button ("Закрыть"), which accepts it.
    PrintSettings settings() const;

    int currentSheet() const { return m_current; }
    int sheetCount() const;
    int scale() const { return m_scale; }
    bool showsTwoSheets() const { return m_twoSheets; }
    bool inSelectionMode() const { return m_selectionMode; }
    int paginationCount() const { return m_paginations; }
    QPrinter& printer() { return *m_printer; }
    PanelStatusBar* statusPanels() const { return m_status; }
    SheetView* mainView() const { return m_main; }
    SheetView* secondView() const { return m_second; }
    QSpinBox* sheetNumber() const { return m_sheetNumber; }
    // By the tool button's object name ("print", "oneSheet", "twoSheets", "larger", "smaller",
    // "optimum", "next", "back", "last", "first", "settings", "close").
    QAction* tool(const char* name) const;

    QLabel* fitNoteLabel() const { return m_fitNote; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createTools();
    void invalidate();
    void paginate();
    const PaginatedSheets& shownSheets() const;
    void layOutOne();
    void layOutTwo();
    void layOutAgain();
    void refresh();
    void goTo(int sheet);
    void optimum();
    void printAll();
    void printSheets(int from, int to);
    void showSettings();

    const QTextDocument* m_document;
    int m_selectionStart;
    int m_selectionEnd;
    PrintSettings m_settings;
    Prompts& m_prompts;
    QString m_pdfFolder;
    std::unique_ptr<QPrinter> m_printer;
    bool m_hasPrinter = false;
    std::unique_ptr<PaginatedSheets> m_whole;
    std::unique_ptr<PaginatedSheets> m_selection;
    bool m_selectionMode = false;
    PrintChoice m_lastChoice; // what the settings dialog keeps between its showings
    int m_scale;
    int m_current = 1;
    bool m_twoSheets = false;
    int m_paginations = 0;
    int m_laidOutWidth = -1;

    QScrollArea* m_scroll;
    QWidget* m_canvas;
    QFrame* m_shadow;
    SheetView* m_main;
    SheetView* m_second;
    QSpinBox* m_sheetNumber;
    PanelStatusBar* m_status;
    QLabel* m_fitNote;
};

} // namespace Quorvandel
