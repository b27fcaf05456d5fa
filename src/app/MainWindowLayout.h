#pragma once

class QComboBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QMainWindow;
class QMenu;
class QProgressBar;
class QSpinBox;
class QSplitter;
class QTableWidget;
class QTextEdit;
class QToolBar;
class QWidget;

namespace Quorvandel {

class PanelStatusBar;
class ProjectListBox;
class ScrollingStrip;
struct MainActions;

// The widgets of the main window: the project side on the left, the file editor on the right,
// the waiting strip along the bottom, the main menu and the editors' context menu.
struct MainWindowLayout {
    // Builds the whole tree into the window.
    MainWindowLayout(QMainWindow* window, const MainActions& actions);

    QWidget* BasePnl;
    QSplitter* MiddlePnl; // the splitter between the two sides; its handle is the middle bar

    QFrame* ProjectPanel;
    QLabel* Panel1;
    QToolBar* ProjectBar1;
    QTableWidget* ProjectList;
    QSplitter* RxSplitter1;
    QLabel* Label1;
    ProjectListBox* ListBox;
    QToolBar* ProjectBar2;
    PanelStatusBar* StatusBar1;

    QFrame* FilePanel;
    QLabel* Panel4;
    QToolBar* FileBar2Top;
    QToolBar* FileBar2Bottom;
    QSpinBox* FontSize;
    QFontComboBox* FontName;
    QComboBox* FontColor;
    QToolBar* FileBar1;
    QTextEdit* RxRed;
    QProgressBar* Anim;
    PanelStatusBar* StatusBar;

    ScrollingStrip* SecretPanel;

    QMenu* Tickets1;
    QMenu* RedMenu;
};

} // namespace Quorvandel
