#include "app/MainWindowLayout.h"

#include "app/MainActions.h"
#include "platform/PanelStatusBar.h"
#include "platform/ScrollingStrip.h"
#include "project/ProjectListBox.h"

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

const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);

QFont fontOf(const QString& family, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({family, family.startsWith(QLatin1String("Times"))
                                  ? QStringLiteral("Liberation Serif")
                                  : QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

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
    return bar;
}

// A menu item that runs another action under a caption of its own and follows its state.
QAction* captionedAs(QAction* target, const QString& caption, QObject* owner) {
    auto* item = new QAction(target->icon(), caption, owner);
    item->setStatusTip(target->statusTip());
    item->setIconVisibleInMenu(true);
    item->setEnabled(target->isEnabled());
    QObject::connect(item, &QAction::triggered, target, &QAction::trigger);
    QObject::connect(target, &QAction::enabledChanged, item, &QAction::setEnabled);
    return item;
}

// The bar between the options panel and the file list: dragging it moves the border between
// them, and it carries the caption of the list along its bottom.
class CaptionedHandle : public QSplitterHandle {
public:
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
    QLabel* m_caption;
};

} // namespace

MainWindowLayout::MainWindowLayout(QMainWindow* window, const MainActions& a) {
    window->setFont(fontOf(QStringLiteral("MS Sans Serif"), 11, false));

    auto* central = new QWidget(window);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    window->setCentralWidget(central);

    BasePnl = new QWidget(central);
    BasePnl->setObjectName(QStringLiteral("BasePnl"));
    auto* baseLayout = new QHBoxLayout(BasePnl);
    baseLayout->setContentsMargins(20, 0, 20, 0); // LeftPnl and RightPnl: empty strips
    baseLayout->setSpacing(0);
    MiddlePnl = new QSplitter(Qt::Horizontal, BasePnl);
    MiddlePnl->setObjectName(QStringLiteral("MiddlePnl"));
    MiddlePnl->setHandleWidth(10);
    MiddlePnl->setChildrenCollapsible(false);
    baseLayout->addWidget(MiddlePnl);
    centralLayout->addWidget(BasePnl, 1);

    SecretPanel = new ScrollingStrip(central);
    SecretPanel->setObjectName(QStringLiteral("SecretPanel"));
    SecretPanel->setFixedHeight(21);
    centralLayout->addWidget(SecretPanel);

    // The project side.
    ProjectPanel = new QFrame(MiddlePnl);
    ProjectPanel->setObjectName(QStringLiteral("ProjectPanel"));
    ProjectPanel->setFrameShape(QFrame::Box);
    ProjectPanel->setMinimumWidth(120);
    auto* projectLayout = new QVBoxLayout(ProjectPanel);
    projectLayout->setContentsMargins(1, 1, 1, 1);
    projectLayout->setSpacing(0);

    Panel1 = titleBar(QStringLiteral("Опции проекта"), 33, ProjectPanel);
    projectLayout->addWidget(Panel1);
    ProjectBar1 =
        toolBar(Qt::Horizontal,
                {a.OpenProject, a.SaveProject, a.SaveAsProject, a.CloseProject, a.Tools, a.Run},
                QSize(30, 30), ProjectPanel);
    projectLayout->addWidget(ProjectBar1);

    Label1 = new QLabel(QStringLiteral("Файлы проекта"));
    Label1->setFont(fontOf(QStringLiteral("MS Sans Serif"), 19, true));
    {
        QPalette palette = Label1->palette();
        palette.setColor(QPalette::WindowText, kNavy);
        Label1->setPalette(palette);
    }
    RxSplitter1 = new CaptionedSplitter(Label1, ProjectPanel);
    RxSplitter1->setObjectName(QStringLiteral("RxSplitter1"));
    RxSplitter1->setHandleWidth(37);
    RxSplitter1->setChildrenCollapsible(false);
    projectLayout->addWidget(RxSplitter1, 1);

    ProjectList = new QTableWidget(11, 2, RxSplitter1);
    ProjectList->setObjectName(QStringLiteral("ProjectList"));
    ProjectList->setFrameShape(QFrame::NoFrame);
    ProjectList->setShowGrid(false);
    ProjectList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ProjectList->setSelectionMode(QAbstractItemView::NoSelection);
    ProjectList->setFocusPolicy(Qt::NoFocus);
    ProjectList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProjectList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProjectList->horizontalHeader()->hide();
    ProjectList->verticalHeader()->hide();
    ProjectList->verticalHeader()->setDefaultSectionSize(21);
    ProjectList->setColumnWidth(0, 160);
    ProjectList->horizontalHeader()->setStretchLastSection(true);
    ProjectList->setFont(fontOf(QStringLiteral("Times New Roman"), 13, true));
    {
        QPalette palette = ProjectList->palette();
        palette.setColor(QPalette::Text, kTeal);
        ProjectList->setPalette(palette);
    }

    auto* listArea = new QWidget(RxSplitter1);
    auto* listLayout = new QHBoxLayout(listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    ListBox = new ProjectListBox(listArea);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setFrameShape(QFrame::NoFrame);
    ListBox->setFont(fontOf(QStringLiteral("Times New Roman"), 16, true));
    {
        QPalette palette = ListBox->palette();
        palette.setColor(QPalette::Text, kTeal);
        ListBox->setPalette(palette);
    }
    listLayout->addWidget(ListBox, 1);
    ProjectBar2 = toolBar(Qt::Vertical, {a.AddVop, a.DelVop, a.MoveUp, a.MoveDown, a.ReNameF},
                          QSize(37, 32), listArea);
    listLayout->addWidget(ProjectBar2);
    RxSplitter1->setSizes({232, 200});
    RxSplitter1->setStretchFactor(1, 1);

    StatusBar1 = new PanelStatusBar(2, ProjectPanel);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    projectLayout->addWidget(StatusBar1);

    // The file editor side.
    FilePanel = new QFrame(MiddlePnl);
    FilePanel->setObjectName(QStringLiteral("FilePanel"));
    FilePanel->setFrameShape(QFrame::Box);
    FilePanel->setMinimumWidth(200);
    auto* fileLayout = new QVBoxLayout(FilePanel);
    fileLayout->setContentsMargins(1, 1, 1, 1);
    fileLayout->setSpacing(0);
    Panel4 = titleBar(QStringLiteral("Радактор файлов"), 25, FilePanel);
    fileLayout->addWidget(Panel4);

    FileBar2Top = toolBar(
        Qt::Horizontal,
        {a.Bold, a.Italic, a.Underline, a.BottonIndex, a.TopIndex, a.Left, a.Centre, a.Richt},
        QSize(29, 28), FilePanel);
    fileLayout->addWidget(FileBar2Top);
    FileBar2Bottom = new QToolBar(FilePanel);
    FileBar2Bottom->setMovable(false);
    FontSize = new QSpinBox(FileBar2Bottom);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setRange(0, 96);
    FontSize->setFixedWidth(45);
    FontSize->setToolTip(QStringLiteral("Размер шрифта"));
    FontSize->setStatusTip(FontSize->toolTip());
    FontName = new QFontComboBox(FileBar2Bottom);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setFixedWidth(163);
    FontName->setToolTip(QStringLiteral("Шрифт"));
    FontName->setStatusTip(FontName->toolTip());
    FontColor = new QComboBox(FileBar2Bottom);
    FontColor->setObjectName(QStringLiteral("FontColor"));
    FontColor->setFixedWidth(125);
    FontColor->setToolTip(QStringLiteral("Цвет шрифта"));
    FontColor->setStatusTip(FontColor->toolTip());
    for (QWidget* w : {static_cast<QWidget*>(FontSize), static_cast<QWidget*>(FontName),
                       static_cast<QWidget*>(FontColor)}) {
        FileBar2Bottom->addWidget(w);
        // Character formatting connects them.
        w->setEnabled(false);
    }
    fileLayout->addWidget(FileBar2Bottom);

    auto* editorRow = new QWidget(FilePanel);
    auto* editorLayout = new QHBoxLayout(editorRow);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(0);
    FileBar1 = toolBar(Qt::Vertical,
                       {a.ResizeRed, a.FileOpen, a.FileSave, a.FileSaveAs, a.FileClear,
                        a.Calculator, a.PrintDlg, a.InsertSymbol, a.InsertImage, a.InsertLabel,
                        a.AutoNumer, a.LangKey, a.OutExit},
                       QSize(45, 30), editorRow);
    editorLayout->addWidget(FileBar1);

    auto* editorStack = new QWidget(editorRow);
    auto* stack = new QStackedLayout(editorStack);
    stack->setStackingMode(QStackedLayout::StackAll);
    RxRed = new QTextEdit(editorStack);
    RxRed->setObjectName(QStringLiteral("RxRed"));
    RxRed->setFrameShape(QFrame::NoFrame);
    RxRed->setAcceptRichText(true);
    RxRed->setTabChangesFocus(false);
    RxRed->setLineWrapMode(QTextEdit::WidgetWidth);
    RxRed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RxRed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RxRed->setContextMenuPolicy(Qt::CustomContextMenu);
    {
        QPalette palette = RxRed->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        RxRed->setPalette(palette);
        const QFont font = fontOf(QStringLiteral("Times New Roman"), 11, false);
        RxRed->setFont(font);
        RxRed->document()->setDefaultFont(font);
    }
    Anim = new QProgressBar(editorStack);
    Anim->setObjectName(QStringLiteral("Anim"));
    Anim->setRange(0, 0);
    Anim->setTextVisible(false);
    Anim->setMaximumHeight(24);
    Anim->hide();
    stack->addWidget(RxRed);
    stack->addWidget(Anim);
    stack->setCurrentWidget(RxRed);
    editorLayout->addWidget(editorStack, 1);
    fileLayout->addWidget(editorRow, 1);

    StatusBar = new PanelStatusBar(3, FilePanel);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    fileLayout->addWidget(StatusBar);

    MiddlePnl->addWidget(ProjectPanel);
    MiddlePnl->addWidget(FilePanel);
    MiddlePnl->setStretchFactor(0, 0);
    MiddlePnl->setStretchFactor(1, 1);
    MiddlePnl->setSizes({357, 823 - 40 - 357 - 10});

    // The main menu.
    QMenuBar* bar = window->menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    file->addActions({a.FileOpen, a.OpenProject});
    file->addSeparator();
    file->addActions({a.FileSave, a.SaveProject});
    file->addSeparator();
    file->addActions({a.FileSaveAs, a.SaveAsProject});
    file->addSeparator();
    file->addActions({a.FileClear, a.CloseProject});
    file->addSeparator();
    QMenu* general = file->addMenu(QStringLiteral("Общие установки"));
    general->addActions({a.StartLoad, a.ShortPath, a.XPStyle});
    file->addActions({a.PrintDlg, a.OutExit});

    QMenu* edit = bar->addMenu(QStringLiteral("Правка"));
    edit->addActions(
        {a.EditCut, a.EditCopy, a.EditPaste, a.EditDelete, a.EditUndo, a.EditSelectAll});

    QMenu* insert = bar->addMenu(QStringLiteral("Вставка"));
    insert->addActions({a.Paragraph, a.Font});
    insert->addSeparator();
    insert->addActions({a.AutoNumer, a.InsertLabel});
    insert->addSeparator();
    insert->addActions({a.InsertImage, a.InsertSymbol});

    Tickets1 = bar->addMenu(QStringLiteral("Билеты"));
    Tickets1->setObjectName(QStringLiteral("Tickets1"));
    Tickets1->addActions({a.Tools, a.Run});

    QMenu* service = bar->addMenu(QStringLiteral("Сервис"));
    service->addAction(captionedAs(a.SearchFind, QStringLiteral("Найти и заменить"), service));
    service->addActions({a.Calculator, a.LangKey});

    QMenu* help = bar->addMenu(QStringLiteral("Помощь"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addActions({a.HelpAbout, a.HelpContents});
    auto* site = help->addAction(QStringLiteral("Сайт программы"));
    site->setObjectName(QStringLiteral("N10"));
    auto* forum = help->addAction(QStringLiteral("Форум"));
    forum->setObjectName(QStringLiteral("N14"));

    // The editors' context menu.
    RedMenu = new QMenu(window);
    RedMenu->setObjectName(QStringLiteral("RedMenu"));
    RedMenu->addActions({a.EditCopy, a.EditCut, a.EditDelete, a.EditPaste, a.EditSelectAll,
                         a.EditUndo, a.Bold, a.Italic, a.Underline, a.Font});
    RedMenu->addAction(
        captionedAs(a.InsertLabel, QStringLiteral("Вставить метку - разделитель"), RedMenu));
    RedMenu->addAction(a.LangKey);
}

} // namespace Quorvandel
