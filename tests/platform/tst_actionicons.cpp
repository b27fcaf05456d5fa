// The pictures of the commands: the desktop's icon theme by the freedesktop names where it has
// them, the program's own pictures where it lacks one, and on a desktop without any theme.
#include "app/MainWindow.h"
#include "platform/ActionIcons.h"
#include "preview/PreviewWindow.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

using namespace Quorvandel;

namespace {

// Every button of every tool bar of the window shows a picture; returns how many were looked at.
int checkPictures(QWidget& window) {
    int looked = 0;
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (!button || action->isSeparator())
                continue;
            ++looked;
            [&] {
                QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
                QVERIFY2(!action->icon().pixmap(22).isNull(), qPrintable(action->objectName()));
            }();
        }
    }
    return looked;
}

} // namespace

class TestActionIcons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void themeGivesThePictures() {
        MainWindowFixture fixture; // looks for the installed theme
        if (!QIcon::hasThemeIcon(QStringLiteral("document-open")))
            QSKIP("no icon theme installed (adwaita-icon-theme)");
        MainWindow& form = fixture.start();
        // The names the desktop's theme has come from it.
        for (QAction* action :
             {form.editorActions().openFile, form.editorActions().saveFile,
              form.editorActions().bold, form.editorActions().find, form.windowActions().preview}) {
            QVERIFY2(!action->icon().name().isEmpty(), qPrintable(action->objectName()));
            QVERIFY(QIcon::hasThemeIcon(action->icon().name()));
        }
        QCOMPARE(form.windowActions().preview->icon().name(),
                 QStringLiteral("document-print-preview"));
        QVERIFY(checkPictures(form) > 30);
    }

    // A name the theme lacks gets the program's own picture, drawn or the style's.
    void ownPicturesWhereTheThemeLacksOne() {
        MainWindowFixture fixture;
        const QString theme = QIcon::themeName();
        QIcon::setThemeName(QStringLiteral("no-such-theme"));
        QVERIFY(!QIcon::hasThemeIcon(QStringLiteral("document-open")));
        {
            MainWindow& form = fixture.start();
            QVERIFY(checkPictures(form) > 30);
            QTextDocument document;
            document.setPlainText(QStringLiteral("Билет"));
            ScriptedPrompts prompts;
            PreviewWindow preview({&document, 0, 0, PrintSettings{}, &prompts, QString(), true});
            QCOMPARE(checkPictures(preview), 12);
        }
        QVERIFY(ActionIcons::themed(QStringLiteral("no-such-picture")).isNull());
        QIcon::setThemeName(theme);
    }
};

QTEST_MAIN(TestActionIcons)
#include "tst_actionicons.moc"
