// Every control the user works with has a name a screen reader says, in Russian, and a control
// that shows only a picture also a tooltip: the main window's, the options dialog's, the
// preview's and its print settings' widgets, walked through QAccessible.
#include "app/MainWindow.h"
#include "options/ProjectOptionsDialog.h"
#include "preview/PreviewWindow.h"
#include "preview/PrintSettingsDialog.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedPrompts.h"
#include "text/DocumentDefaults.h"

#include <QAccessible>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace Quorvandel;

namespace {

bool isInteractive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

bool isRussian(const QString& text) {
    // "OK" is the button's caption in Russian too.
    if (text == u"OK")
        return true;
    for (const QChar c : text)
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    return false;
}

QString describe(const QWidget* widget) {
    return QStringLiteral("%1 \"%2\" in %3")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             widget->parentWidget() ? widget->parentWidget()->objectName() : QString());
}

// The controls of the window that a user can reach, each checked; returns how many.
int checkNames(QWidget& window) {
    int checked = 0;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        // The parts of a composite control (a spin box's edit, a combo box's) are its own.
        QAccessibleInterface* parent =
            QAccessible::queryAccessibleInterface(widget->parentWidget());
        if (parent && isInteractive(parent->role()))
            continue;
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        if (!control || !isInteractive(control->role()))
            continue;
        ++checked;
        // A combo box's name on X11 is its value; a screen reader takes the name it was given
        // through the widget's relation.
        const QString name =
            (control->role() == QAccessible::ComboBox ? widget->accessibleName()
                                                      : control->text(QAccessible::Name))
                .trimmed();
        if (name.isEmpty() || !isRussian(name))
            qWarning("%s: \"%s\"", qPrintable(describe(widget)), qPrintable(name));
        [&] {
            QVERIFY2(!name.isEmpty(),
                     qPrintable(describe(widget) + QStringLiteral(" has no name")));
            QVERIFY2(isRussian(name), qPrintable(describe(widget) + QStringLiteral(": ") + name));
        }();
        // A button that shows only its picture tells what it does when the pointer rests on it.
        if (auto* button = qobject_cast<QToolButton*>(widget);
            button && button->toolButtonStyle() == Qt::ToolButtonIconOnly &&
            !button->icon().isNull()) {
            [&] {
                QVERIFY2(!button->toolTip().isEmpty(),
                         qPrintable(describe(widget) + QStringLiteral(" has no tooltip")));
            }();
        }
    }
    return checked;
}

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mainWindow() {
        MainWindowFixture fixture;
        MainWindow& form = fixture.start();
        QVERIFY(checkNames(form) > 30);
        QVERIFY(!QTest::currentTestFailed());
        // The names follow the hints when a command's state changes them.
        form.editorActions().englishLayout->trigger();
        auto* layout = form.ui().fileToolBar->widgetForAction(form.editorActions().keyboardLayout);
        QCOMPARE(layout->accessibleName(), QStringLiteral("Раскладка клавиатуры: английская"));
        auto* expand = form.ui().fileToolBar->widgetForAction(form.windowActions().expandEditor);
        QCOMPARE(expand->accessibleName(), QStringLiteral("Развернуть редактор"));
        form.windowActions().expandEditor->trigger();
        QCOMPARE(expand->accessibleName(), QStringLiteral("Свернуть редактор"));
    }

    void optionsDialog() {
        MainWindowFixture fixture;
        const QString file = fixture.writeQuestions(QStringLiteral("Физика.vop"), {"1", "2"});
        MainWindow& form = fixture.start(file);
        ProjectOptionsDialog* dialog = form.optionsDialog();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        for (int page = 0; page < dialog->mainPages()->count(); ++page) {
            dialog->mainPages()->setCurrentIndex(page);
            QVERIFY(checkNames(*dialog) > 0);
        }
        // "Оптимально" and "Максимально" look like the buttons they are.
        for (const char* name : {"optimum", "maximum"}) {
            auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY(button && !button->isFlat() && !button->toolTip().isEmpty());
        }
        dialog->reject();
    }

    void previewAndPrintSettings() {
        QTextDocument document;
        DocumentDefaults::apply(document);
        document.setPlainText(QStringLiteral("Билет 1\n1. Вопрос"));
        ScriptedPrompts prompts;
        PreviewWindow preview({&document, 0, 0, PrintSettings{}, &prompts, QString(), true});
        preview.resize(1000, 700);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(checkNames(preview) >= 12);
        bool shown = false;
        QTimer::singleShot(0, &preview, [&] {
            auto* dialog = preview.findChild<PrintSettingsDialog*>();
            if (!dialog)
                return;
            shown = true;
            checkNames(*dialog);
            dialog->reject();
        });
        preview.tool("settings")->trigger();
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
