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
class QAction;
class QWidget;

namespace Quorvandel {

class PanelStatusBar;
class ProjectListView;
class ScrollingStrip;
struct EditorActions;
struct ProjectActions;
struct WindowActions;

// The widgets of the main window: the project side on the left, the file editor on the right,
// the waiting strip along the bottom, the main menu and the editors' context menu.
struct MainWindowLayout {
    // The commands the menus and tool bars offer.
    struct Actions {
        const WindowActions& window;
        const ProjectActions& project;
        const EditorActions& editor;
        QAction* run;
        QAction* runRecord;
        QAction* runHistory;
        QAction* examSheet;
    };

    // Builds the whole tree into the window.
    MainWindowLayout(QMainWindow* window, const Actions& actions);

    QWidget* basePanel;
    QSplitter* sideSplitter; // the splitter between the two sides; its handle is the middle bar

    QFrame* projectPanel;
    QLabel* projectTitle;
    QToolBar* projectToolBar;
    QTableWidget* projectSummary;
    QSplitter* projectSplitter;
    QLabel* fileListCaption;
    ProjectListView* fileList;
    QToolBar* fileListToolBar;
    PanelStatusBar* projectStatusBar;

    QFrame* editorPanel;
    QLabel* editorTitle;
    QToolBar* formatToolBar;
    QToolBar* fontToolBar;
    QSpinBox* fontSize;
    QFontComboBox* fontName;
    QComboBox* fontColor;
    QToolBar* fileToolBar;
    QTextEdit* editor;
    QProgressBar* busyAnimation;
    PanelStatusBar* editorStatusBar;

    ScrollingStrip* waitingStrip;

    QMenu* ticketsMenu;
    QMenu* editorContextMenu;
    QMenu* layoutMenu; // the keyboard command's choices
    QAction* siteLink;
    QAction* forumLink;
};

} // namespace Quorvandel
