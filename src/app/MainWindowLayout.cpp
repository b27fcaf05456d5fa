/*
 * Builds the main window's widget tree in one constructor and leaves pointers to its parts in the
 * struct's public fields. The tree grows from the outside in: the central column, the project
 * side, the editor side, then the menu bar and the context menu. Qt parents own the widgets, not
 * the struct, so the pointers hold only as long as the window's tree does. The commands come in
 * ready made, and one QAction may sit in several menus and tool bars, so enabling or disabling it
 * once changes it in each of those places.
 */
#include "app/MainWindowLayout.h"

#include "app/WindowActions.h"
#include "editor/DocumentEdit.h"
#include "editor/EditorActions.h"
#include "editor/EditorTitle.h"
#include "platform/AccessibleNames.h"
#include "platform/PanelStatusBar.h"
#include "platform/ScrollingStrip.h"
#include "project/ProjectActions.h"
#include "project/ProjectListView.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedLayout>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Quorvandel {

namespace {

// Navy colours the captions, teal the project summary and the file list.
const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);

// Qt tries the families in order, so the second name is used where the first is not installed:
// "Times New Roman" falls back to Liberation Serif, and "MS Sans Serif", like any name not
// starting with "Times", to Liberation Sans. The size is in pixels, so it does not follow the
// screen's resolution as points would.
QFont fontOf(const QString& family, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({family, family.startsWith(QLatin1String("Times"))
                                  ? QStringLiteral("Liberation Serif")
                                  : QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The height is fixed, so a layout can only stretch the bar sideways. The palette is copied,
// changed and set back, because a widget gives out its palette for reading only.
QLabel* titleBar(const QString& caption, int height, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(height);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setFont(fontOf(QStringLiteral("MS Sans Serif"), 19, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    label->setPalette(palette);
    return label;
}

// Each button gets a fixed size, which pins both its minimum and its maximum; a caller that wants
// one button wider must release these limits itself, as is done for the run button.
QToolBar* toolBar(Qt::Orientation orientation, const QList<QAction*>& actions, QSize button,
                  QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setOrientation(orientation);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(22, 22));
    for (QAction* action : actions) {
        bar->addAction(action);
        if (QWidget* w = bar->widgetForAction(action))
            w->setFixedSize(button);
    }
    // Comes after the loop, because the buttons exist only once their actions have been added.
    AccessibleNames::nameButtonsByHints(bar);
    return bar;
}

// A menu item that runs another action under a caption of its own and follows its state.
QAction* captionedAs(QAction* target, const QString& caption, QObject* owner) {
    // Icon, caption and status tip are taken once, here; a later change of them in the target does
    // not reach this item. Only the enabled state is followed.
    auto* item = new QAction(target->icon(), caption, owner);
    item->setStatusTip(target->statusTip());
    item->setIconVisibleInMenu(true);
    // The signal below reports later changes only, so the state at this moment has to be copied by
    // hand.
    item->setEnabled(target->isEnabled());
    QObject::connect(item, &QAction::triggered, target, &QAction::trigger);
    QObject::connect(target, &QAction::enabledChanged, item, &QAction::setEnabled);
    return item;
}

// The bar between the options panel and the file list: dragging it moves the border between
// them, and it carries the caption of the list along its bottom.
class CaptionedHandle : public QSplitterHandle {
public:
    // Takes the caption over from whatever parent it had. A splitter makes a handle for each child
    // it receives and keeps the first one hidden, so with two children this runs twice: the hidden
    // handle gets the caption first, then the visible one takes it away. A third child would move
    // the caption on to the new handle.
    CaptionedHandle(Qt::Orientation orientation, QSplitter* parent, QLabel* caption)
        : QSplitterHandle(orientation, parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
        caption->setParent(this);
        caption->setFixedHeight(24);
        caption->setAlignment(Qt::AlignCenter);
        layout->addWidget(caption);
    }
};

// Exists to supply its own handles. The caption must be made before the splitter gets its first
// child, since that is when the first handle is created.
class CaptionedSplitter : public QSplitter {
public:
    CaptionedSplitter(QLabel* caption, QWidget* parent)
        : QSplitter(Qt::Vertical, parent)
        , m_caption(caption) {}

protected:
    QSplitterHandle* createHandle() override {
        return new CaptionedHandle(orientation(), this, m_caption);
    }

private:
    // Not owned here: the handle that took it last is its parent.
    QLabel* m_caption;
};

} // namespace

// The action sets are used only while this runs; the menus and bars keep the QAction pointers, not
// the references. The actions must therefore exist beforehand, which MainWindow ensures for its
// three sets by declaring them before m_ui, as members are constructed in the order of their
// declaration.
MainWindowLayout::MainWindowLayout(QMainWindow* window, const Actions& actions) {
    const WindowActions& w = actions.window;
    const ProjectActions& p = actions.project;
    const EditorActions& e = actions.editor;
    QAction* run = actions.run;
    // Widgets below that set no font of their own inherit this one.
    window->setFont(fontOf(QStringLiteral("MS Sans Serif"), 11, false));

    auto* central = new QWidget(window);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    window->setCentralWidget(central);

    basePanel = new QWidget(central);
    basePanel->setObjectName(QStringLiteral("basePanel"));
    auto* baseLayout = new QHBoxLayout(basePanel);
    baseLayout->setContentsMargins(20, 0, 20, 0); // empty strips at the sides
    baseLayout->setSpacing(0);
    sideSplitter = new QSplitter(Qt::Horizontal, basePanel);
    sideSplitter->setObjectName(QStringLiteral("sideSplitter"));
    sideSplitter->setHandleWidth(10);
    // Dragging the bar cannot squeeze a side away: it stops at the panels' minimum widths, 120 for
    // the project and 200 for the editor.
    sideSplitter->setChildrenCollapsible(false);
    baseLayout->addWidget(sideSplitter);
    // The stretch of 1 gives this panel the height that the waiting strip, fixed at 21 pixels,
    // leaves over.
    centralLayout->addWidget(basePanel, 1);

    waitingStrip = new ScrollingStrip(central);
    waitingStrip->setObjectName(QStringLiteral("waitingStrip"));
    waitingStrip->setFixedHeight(21);
    centralLayout->addWidget(waitingStrip);

    // The project side.
    projectPanel = new QFrame(sideSplitter);
    projectPanel->setObjectName(QStringLiteral("projectPanel"));
    projectPanel->setFrameShape(QFrame::Box);
    projectPanel->setMinimumWidth(120);
    auto* projectLayout = new QVBoxLayout(projectPanel);
    projectLayout->setContentsMargins(1, 1, 1, 1);
    projectLayout->setSpacing(0);

    projectTitle = titleBar(QStringLiteral("Опции проекта"), 33, projectPanel);
    projectLayout->addWidget(projectTitle);
    projectToolBar = toolBar(
        Qt::Horizontal,
        {p.openProject, p.saveProject, p.saveProjectAs, p.closeProject, p.projectOptions, run},
        QSize(30, 30), projectPanel);
    // The main command shows its caption beside its picture.
    if (auto* runButton = qobject_cast<QToolButton*>(projectToolBar->widgetForAction(run))) {
        runButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The tool bar helper fixed this button at 30 by 30, which would cut the caption off. Only
        // the width is released; the height stays 30, in line with the other buttons.
        runButton->setMinimumWidth(0);
        runButton->setMaximumWidth(QWIDGETSIZE_MAX);
        QFont bold = runButton->font();
        bold.setBold(true);
        runButton->setFont(bold);
    }
    projectLayout->addWidget(projectToolBar);

    // Starts without a parent. The handles of the splitter below adopt it as the splitter receives
    // its children.
    fileListCaption = new QLabel(QStringLiteral("Файлы проекта"));
    fileListCaption->setFont(fontOf(QStringLiteral("MS Sans Serif"), 19, true));
    {
        QPalette palette = fileListCaption->palette();
        palette.setColor(QPalette::WindowText, kNavy);
        fileListCaption->setPalette(palette);
    }
    projectSplitter = new CaptionedSplitter(fileListCaption, projectPanel);
    projectSplitter->setObjectName(QStringLiteral("projectSplitter"));
    // The caption takes the lower 24 of these 37 pixels, which leaves 13 bare above it.
    projectSplitter->setHandleWidth(37);
    projectSplitter->setChildrenCollapsible(false);
    projectLayout->addWidget(projectSplitter, 1);

    // Being created with the splitter as parent is enough to become its child, so the order of
    // creation sets the order on screen: the summary is on top, and the list area made later lies
    // under it.
    projectSummary = new QTableWidget(11, 2, projectSplitter);
    projectSummary->setObjectName(QStringLiteral("projectSummary"));
    projectSummary->setFrameShape(QFrame::NoFrame);
    projectSummary->setShowGrid(false);
    // The table only displays: its cells cannot be edited or selected, and it takes no keyboard
    // focus.
    projectSummary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    projectSummary->setSelectionMode(QAbstractItemView::NoSelection);
    projectSummary->setFocusPolicy(Qt::NoFocus);
    projectSummary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    projectSummary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    projectSummary->horizontalHeader()->hide();
    projectSummary->verticalHeader()->hide();
    projectSummary->verticalHeader()->setDefaultSectionSize(21);
    // Both columns share the panel's width: a wider panel shows longer keys whole.
    projectSummary->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    projectSummary->setFont(fontOf(QStringLiteral("Times New Roman"), 13, true));
    AccessibleNames::name(projectSummary, QStringLiteral("Опции проекта"));
    {
        QPalette palette = projectSummary->palette();
        palette.setColor(QPalette::Text, kTeal);
        projectSummary->setPalette(palette);
    }

    // The list and its vertical tool bar share one widget, so that the splitter sees them as a
    // single child and makes no handle between them.
    auto* listArea = new QWidget(projectSplitter);
    auto* listLayout = new QHBoxLayout(listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    fileList = new ProjectListView(listArea);
    fileList->setObjectName(QStringLiteral("fileList"));
    fileList->setFrameShape(QFrame::NoFrame);
    fileList->setFont(fontOf(QStringLiteral("Times New Roman"), 16, true));
    {
        QPalette palette = fileList->palette();
        palette.setColor(QPalette::Text, kTeal);
        fileList->setPalette(palette);
    }
    AccessibleNames::name(fileList, QStringLiteral("Файлы проекта"));
    listLayout->addWidget(fileList, 1);
    fileListToolBar =
        toolBar(Qt::Vertical, {p.addFile, p.removeFile, p.moveFileUp, p.moveFileDown, p.renameFile},
                QSize(37, 32), listArea);
    listLayout->addWidget(fileListToolBar);
    // Eleven summary rows of 21 pixels make 231, which fits in the 232 given here; this matters
    // because the summary has no scroll bars. Extra height goes to the list, the only child with a
    // stretch factor.
    projectSplitter->setSizes({232, 200});
    projectSplitter->setStretchFactor(1, 1);

    projectStatusBar = new PanelStatusBar(2, projectPanel);
    projectStatusBar->setObjectName(QStringLiteral("projectStatusBar"));
    projectLayout->addWidget(projectStatusBar);

    // The file editor side.
    editorPanel = new QFrame(sideSplitter);
    editorPanel->setObjectName(QStringLiteral("editorPanel"));
    editorPanel->setFrameShape(QFrame::Box);
    editorPanel->setMinimumWidth(200);
    auto* fileLayout = new QVBoxLayout(editorPanel);
    fileLayout->setContentsMargins(1, 1, 1, 1);
    fileLayout->setSpacing(0);
    editorTitle = titleBar(EditorTitle::caption(), 25, editorPanel);
    editorTitle->setObjectName(QStringLiteral("editorTitle"));
    // A long file name does not widen the panel.
    editorTitle->setMinimumWidth(1);
    fileLayout->addWidget(editorTitle);

    formatToolBar = toolBar(Qt::Horizontal,
                            {e.bold, e.italic, e.underline, e.subscript, e.superscript, e.alignLeft,
                             e.alignCenter, e.alignRight},
                            QSize(29, 28), editorPanel);
    fileLayout->addWidget(formatToolBar);
    fontToolBar = new QToolBar(editorPanel);
    fontToolBar->setMovable(false);
    fontSize = new QSpinBox(fontToolBar);
    fontSize->setObjectName(QStringLiteral("fontSize"));
    fontSize->setRange(0, 96);
    fontSize->setFixedWidth(45);
    fontSize->setToolTip(QStringLiteral("Размер шрифта"));
    // The tool tip is written once and used three times: here as the status tip, and in the loop
    // below as the accessible name.
    fontSize->setStatusTip(fontSize->toolTip());
    fontName = new QFontComboBox(fontToolBar);
    fontName->setObjectName(QStringLiteral("fontName"));
    fontName->setFixedWidth(163);
    fontName->setToolTip(QStringLiteral("Шрифт"));
    fontName->setStatusTip(fontName->toolTip());
    fontColor = new QComboBox(fontToolBar);
    fontColor->setObjectName(QStringLiteral("fontColor"));
    fontColor->setToolTip(QStringLiteral("Цвет шрифта"));
    fontColor->setStatusTip(fontColor->toolTip());
    // The casts give the three fields one common type, without which the list would not compile.
    // The order of the list is the order on the bar.
    for (QWidget* field : {static_cast<QWidget*>(fontSize), static_cast<QWidget*>(fontName),
                           static_cast<QWidget*>(fontColor)}) {
        fontToolBar->addWidget(field);
        AccessibleNames::name(field, field->toolTip());
    }
    fileLayout->addWidget(fontToolBar);

    auto* editorRow = new QWidget(editorPanel);
    auto* editorLayout = new QHBoxLayout(editorRow);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(0);
    // The keyboard command switches between English and Russian; its menu chooses any layout,
    // the system's among them.
    layoutMenu = new QMenu(window);
    layoutMenu->setObjectName(QStringLiteral("layoutMenu"));
    layoutMenu->addActions({e.systemLayout, e.russianLayout, e.englishLayout});
    // With a menu of its own, this action appears as a submenu wherever another menu lists it, as
    // the service and context menus do. The action does not own the menu; the window does.
    e.keyboardLayout->setMenu(layoutMenu);
    fileToolBar = toolBar(Qt::Vertical,
                          {w.expandEditor, e.openFile, e.saveFile, e.saveFileAs, e.closeFile,
                           e.calculator, w.preview, e.insertSymbol, e.insertImage, e.newPage,
                           e.autoNumber, e.keyboardLayout, w.exit},
                          QSize(45, 30), editorRow);
    // Pressing the button itself runs the command, and only the arrow beside it opens the menu of
    // layouts.
    if (auto* layoutButton =
            qobject_cast<QToolButton*>(fileToolBar->widgetForAction(e.keyboardLayout)))
        layoutButton->setPopupMode(QToolButton::MenuButtonPopup);
    editorLayout->addWidget(fileToolBar);

    auto* editorStack = new QWidget(editorRow);
    auto* stack = new QStackedLayout(editorStack);
    // Both pages stay visible in the same place with the current one raised, unlike the default
    // mode, which hides the others.
    stack->setStackingMode(QStackedLayout::StackAll);
    editor = new DocumentEdit(editorStack);
    editor->setObjectName(QStringLiteral("editor"));
    editor->setFrameShape(QFrame::NoFrame);
    editor->setAcceptRichText(true);
    // Tab is typed into the text instead of moving the focus to the next widget.
    editor->setTabChangesFocus(false);
    editor->setLineWrapMode(QTextEdit::WidgetWidth);
    // Lines wrap at the widget's width, so there is nothing to scroll sideways. The vertical bar
    // is always there, so the width for wrapping does not jump when the text outgrows the view.
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A right click only emits customContextMenuRequested; Qt's standard menu does not open.
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    AccessibleNames::name(editor, QStringLiteral("Текст файла"));
    {
        QPalette palette = editor->palette();
        // Fixed black on white, so the page does not follow a dark desktop theme.
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        editor->setPalette(palette);
        // In points, as documents measure their text, so that the editor's zoom scales it.
        QFont font = fontOf(QStringLiteral("Times New Roman"), 11, false);
        // A QFont holds either a pixel or a point size, and the last call wins: the 11 pixels
        // passed above are dropped in favour of 8 points.
        font.setPointSize(8);
        editor->setFont(font);
        editor->document()->setDefaultFont(font);
    }
    busyAnimation = new QProgressBar(editorStack);
    busyAnimation->setObjectName(QStringLiteral("busyAnimation"));
    // An empty range turns the bar into a busy indicator that moves without showing a percentage.
    busyAnimation->setRange(0, 0);
    busyAnimation->setTextVisible(false);
    busyAnimation->setMaximumHeight(24);
    // Has to be hidden explicitly, since the stacking mode chosen above does not hide a page that
    // is not current.
    busyAnimation->hide();
    stack->addWidget(editor);
    stack->addWidget(busyAnimation);
    stack->setCurrentWidget(editor);
    editorLayout->addWidget(editorStack, 1);
    fileLayout->addWidget(editorRow, 1);

    editorStatusBar = new PanelStatusBar(3, editorPanel);
    editorStatusBar->setObjectName(QStringLiteral("editorStatusBar"));
    fileLayout->addWidget(editorStatusBar);

    // Both panels are already in the splitter through their parent. Adding a child again moves it
    // to the end, so these two calls leave the project at index 0 and the editor at index 1, as
    // the stretch factors and sizes below expect.
    sideSplitter->addWidget(projectPanel);
    sideSplitter->addWidget(editorPanel);
    sideSplitter->setStretchFactor(0, 0);
    sideSplitter->setStretchFactor(1, 1);
    // Of 823 pixels, 40 go to the two side margins, 357 to the project and 10 to the handle,
    // leaving 416 for the editor. If the real width differs, the splitter shares out the
    // difference.
    sideSplitter->setSizes({357, 823 - 40 - 357 - 10});

    // The main menu.
    QMenuBar* bar = window->menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    // Each of the first four groups pairs a command for the file with the same command for the
    // project.
    file->addActions({e.openFile, p.openProject});
    file->addSeparator();
    file->addActions({e.saveFile, p.saveProject});
    file->addSeparator();
    file->addActions({e.saveFileAs, p.saveProjectAs});
    file->addSeparator();
    file->addActions({e.closeFile, p.closeProject});
    file->addSeparator();
    QMenu* general = file->addMenu(QStringLiteral("Общие установки"));
    general->addActions({w.reloadLastProject, w.shortPathInTitle, w.xpMenus});
    file->addActions({w.preview, w.exit});

    QMenu* edit = bar->addMenu(QStringLiteral("&Правка"));
    edit->addActions({w.cut, w.copy, w.paste, w.deleteSelection, w.undo, w.redo, w.selectAll});

    QMenu* insert = bar->addMenu(QStringLiteral("&Вставка"));
    insert->addActions({e.paragraph, e.font});
    insert->addSeparator();
    insert->addActions({e.autoNumber, e.newPage, e.questionWeight});
    insert->addSeparator();
    insert->addActions({e.insertImage, e.insertSymbol});

    ticketsMenu = bar->addMenu(QStringLiteral("&Билеты"));
    ticketsMenu->setObjectName(QStringLiteral("ticketsMenu"));
    ticketsMenu->addActions({p.projectOptions, run});
    ticketsMenu->addSeparator();
    ticketsMenu->addActions({actions.runRecord, actions.examSheet, actions.runHistory});

    QMenu* service = bar->addMenu(QStringLiteral("&Сервис"));
    // Find needs another caption here than its own, so a stand-alone item forwards to it. The menu
    // owns that item.
    service->addAction(captionedAs(e.find, QStringLiteral("Найти и заменить"), service));
    service->addAction(e.findNext);
    service->addActions({e.calculator, e.keyboardLayout});

    QMenu* help = bar->addMenu(QStringLiteral("П&омощь"));
    help->setObjectName(QStringLiteral("helpMenu"));
    help->addActions({w.about, w.helpContents});
    // The two links come from no action set: the menu creates and owns them, and the fields hand
    // them out.
    siteLink = help->addAction(QStringLiteral("Сайт программы"));
    siteLink->setObjectName(QStringLiteral("siteLink"));
    forumLink = help->addAction(QStringLiteral("Форум"));
    forumLink->setObjectName(QStringLiteral("forumLink"));

    // The editors' context menu.
    editorContextMenu = new QMenu(window);
    editorContextMenu->setObjectName(QStringLiteral("editorContextMenu"));
    editorContextMenu->addActions({w.copy, w.cut, w.deleteSelection, w.paste, w.selectAll, w.undo,
                                   e.bold, e.italic, e.underline, e.font});
    editorContextMenu->addAction(
        captionedAs(e.newPage, QStringLiteral("Вставить метку - разделитель"), editorContextMenu));
    editorContextMenu->addAction(e.keyboardLayout);
}

} // namespace Quorvandel
