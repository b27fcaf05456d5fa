#include "editor/FormattingControls.h"

#include "editor/CurrentText.h"
#include "editor/EditorActions.h"
#include "editor/ParagraphDialog.h"
#include "editor/ParagraphMeasures.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <optional>

namespace Quorvandel {

namespace {

// The entry that shows a colour the list does not offer.
constexpr int kColourRole = Qt::UserRole;

bool isBold(const QTextCharFormat& format) {
    return format.fontWeight() >= QFont::DemiBold;
}

QIcon swatch(const QColor& colour) {
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

QList<std::pair<QColor, QString>> FormattingControls::colours() {
    return {
        {QColor(0, 0, 0), QStringLiteral("Черный")},
        {QColor(128, 0, 0), QStringLiteral("Темно-красный")},
        {QColor(0, 128, 0), QStringLiteral("Зеленый")},
        {QColor(128, 128, 0), QStringLiteral("Оливковый")},
        {QColor(0, 0, 128), QStringLiteral("Темно-синий")},
        {QColor(128, 0, 128), QStringLiteral("Фиолетовый")},
        {QColor(0, 128, 128), QStringLiteral("Сине-зеленый")},
        {QColor(128, 128, 128), QStringLiteral("Серый")},
        {QColor(192, 192, 192), QStringLiteral("Серебристый")},
        {QColor(255, 0, 0), QStringLiteral("Красный")},
        {QColor(0, 255, 0), QStringLiteral("Ярко-зеленый")},
        {QColor(255, 255, 0), QStringLiteral("Желтый")},
        {QColor(0, 0, 255), QStringLiteral("Синий")},
        {QColor(255, 0, 255), QStringLiteral("Сиреневый")},
        {QColor(0, 255, 255), QStringLiteral("Голубой")},
        {QColor(255, 255, 255), QStringLiteral("Белый")},
    };
}

FormattingControls::FormattingControls(const EditorActions& actions, QTextEdit* editor,
                                       const Fields& fields, Prompts& prompts, QObject* parent)
    : QObject(parent)
    , m_actions(actions)
    , m_editor(editor)
    , m_fields(fields)
    , m_prompts(prompts) {
    for (const auto& [colour, name] : colours())
        m_fields.colour->addItem(swatch(colour), name, colour);
    // As wide as its longest name, swatch and arrow: no name is cut short.
    m_fields.colour->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_fields.colour->setFixedWidth(m_fields.colour->sizeHint().width());
    // A typed size or face applies when it is confirmed or the field is left: one change, one
    // undo step, not one per keystroke.
    m_fields.size->setKeyboardTracking(false);
    m_fields.name->setInsertPolicy(QComboBox::NoInsert);
    connectCommands();
    synchronise();
}

void FormattingControls::connectCommands() {
    const EditorActions& a = m_actions;
    connect(a.bold, &QAction::triggered, this, [this](bool checked) {
        toggleStyle(m_actions.bold, checked, isBold, [](QTextCharFormat& f, bool on) {
            f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        });
    });
    connect(a.italic, &QAction::triggered, this, [this](bool checked) {
        toggleStyle(
            m_actions.italic, checked, [](const QTextCharFormat& f) { return f.fontItalic(); },
            [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
    });
    connect(a.underline, &QAction::triggered, this, [this](bool checked) {
        toggleStyle(
            m_actions.underline, checked,
            [](const QTextCharFormat& f) { return f.fontUnderline(); },
            [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
    });
    connect(a.superscript, &QAction::triggered, this,
            [this](bool checked) { setScript(checked, QTextCharFormat::AlignSuperScript); });
    connect(a.subscript, &QAction::triggered, this,
            [this](bool checked) { setScript(checked, QTextCharFormat::AlignSubScript); });
    connect(a.alignLeft, &QAction::triggered, this, [this] { align(Qt::AlignLeft); });
    connect(a.alignCenter, &QAction::triggered, this, [this] { align(Qt::AlignHCenter); });
    connect(a.alignRight, &QAction::triggered, this, [this] { align(Qt::AlignRight); });
    connect(a.font, &QAction::triggered, this, &FormattingControls::chooseFont);
    connect(a.paragraph, &QAction::triggered, this, &FormattingControls::editParagraph);

    connect(m_fields.size, &QSpinBox::valueChanged, this, &FormattingControls::applySize);
    connect(m_fields.name, &QComboBox::textActivated, this, [this](const QString& name) {
        m_fields.name->lineEdit()->setModified(false);
        applyName(name);
    });
    connect(m_fields.name->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        QLineEdit* edit = m_fields.name->lineEdit();
        if (!edit->isModified())
            return;
        edit->setModified(false);
        applyName(edit->text());
    });
    // The user's pick alone: filling the field from the text never recolours it.
    connect(m_fields.colour, &QComboBox::activated, this, &FormattingControls::applyColour);

    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &FormattingControls::synchronise);
    connect(m_editor, &QTextEdit::selectionChanged, this, &FormattingControls::synchronise);
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &FormattingControls::synchronise);
    // Undo and redo change the look of the text under a caret that stays where it is. Once the
    // change is done: a run of edits (a generation, a replace-all) reads the text once.
    connect(m_editor, &QTextEdit::textChanged, this, [this] {
        if (m_synchronisePending)
            return;
        m_synchronisePending = true;
        QTimer::singleShot(0, this, [this] {
            m_synchronisePending = false;
            synchronise();
        });
    });
}

void FormattingControls::actOn(QTextEdit* other) {
    if (m_other)
        disconnect(m_other, &QObject::destroyed, this, nullptr);
    const bool wasElsewhere = m_actingElsewhere;
    m_other = other;
    m_actingElsewhere = other != nullptr;
    if (other) {
        // An editor that goes away gives the commands back.
        // It is half destroyed by then: let go of it without looking at it as an editor.
        connect(other, &QObject::destroyed, this, [this] {
            m_other.clear();
            actOn(nullptr);
        });
        if (!wasElsewhere) {
            m_newPageWasEnabled = m_actions.newPage->isEnabled();
            m_actions.newPage->setEnabled(false);
        }
    } else if (wasElsewhere) {
        m_actions.newPage->setEnabled(m_newPageWasEnabled);
    }
}

QTextEdit* FormattingControls::characterTarget() const {
    return m_other ? m_other.data() : m_editor;
}

void FormattingControls::changeText(QTextEdit* editor,
                                    const std::function<void(CurrentText&)>& change) {
    QTextCursor cursor = editor->textCursor();
    CurrentText text(cursor);
    change(text);
    editor->setTextCursor(cursor);
}

void FormattingControls::mergeIntoMain(const QTextCharFormat& change) {
    changeText(m_editor, [&change](CurrentText& text) { text.merge(change); });
}

void FormattingControls::toggleStyle(QAction* action, bool checked,
                                     const std::function<bool(const QTextCharFormat&)>& isSet,
                                     const std::function<void(QTextCharFormat&, bool)>& set) {
    if (m_other) {
        // The other editor's text decides; the main editor's button shows the main text still.
        action->setChecked(!checked);
        changeText(m_other, [&](CurrentText& text) {
            QTextCharFormat change;
            set(change, !isSet(text.format()));
            text.merge(change);
        });
        return;
    }
    if (m_synchronising)
        return;
    QTextCharFormat change;
    set(change, checked);
    mergeIntoMain(change);
    synchronise();
}

void FormattingControls::setScript(bool checked, int alignment) {
    if (m_synchronising)
        return;
    QTextCharFormat change;
    change.setVerticalAlignment(checked ? QTextCharFormat::VerticalAlignment(alignment)
                                        : QTextCharFormat::AlignNormal);
    mergeIntoMain(change);
}

void FormattingControls::align(Qt::Alignment alignment) {
    if (m_synchronising)
        return;
    QTextCursor cursor = m_editor->textCursor();
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
    m_editor->setTextCursor(cursor);
    synchronise();
}

void FormattingControls::chooseFont() {
    QTextEdit* target = characterTarget();
    QTextCursor cursor = target->textCursor();
    CurrentText text(cursor);
    const QTextCharFormat format = text.format();
    const QString stored = CurrentText::familyOf(format);
    const QFont initial = format.font();
    const std::optional<QFont> chosen = m_prompts.chooseFont(initial);
    if (!chosen)
        return;
    QTextCharFormat change;
    // A face the system lacks is shown as its substitute; left as it was, it keeps its name.
    const bool sameFace =
        chosen->family() == stored || chosen->family() == QFontInfo(initial).family();
    change.setProperty(QTextFormat::FontFamilies, sameFace ? stored : chosen->family());
    if (chosen->pointSizeF() > 0)
        change.setFontPointSize(chosen->pointSizeF());
    change.setFontWeight(chosen->weight());
    change.setFontItalic(chosen->italic());
    change.setFontUnderline(chosen->underline());
    change.setFontStrikeOut(chosen->strikeOut());
    change.setFontFixedPitch(chosen->fixedPitch());
    text.merge(change);
    target->setTextCursor(cursor);
}

void FormattingControls::editParagraph() {
    // The main editor's paragraphs, also while another editor takes the character commands.
    QTextCursor cursor = m_editor->textCursor();
    const QTextBlock first = m_editor->document()->findBlock(cursor.selectionStart());
    ParagraphDialog dialog(m_editor->window());
    dialog.setMeasures(ParagraphMeasures::of(first.blockFormat()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.measures().applyTo(cursor);
    m_editor->setTextCursor(cursor);
}

void FormattingControls::applySize(int points) {
    // 0 is the field's "no size" and applies nothing.
    if (m_synchronising || points < 1)
        return;
    QTextCharFormat change;
    change.setFontPointSize(points);
    mergeIntoMain(change);
}

void FormattingControls::applyName(const QString& name) {
    if (m_synchronising || name.trimmed().isEmpty())
        return;
    mergeIntoMain(CurrentText::familyChange(name.trimmed()));
}

void FormattingControls::applyColour(int index) {
    if (m_synchronising || index < 0)
        return;
    const QColor colour = m_fields.colour->itemData(index, kColourRole).value<QColor>();
    if (!colour.isValid())
        return;
    QTextCharFormat change;
    change.setForeground(colour);
    mergeIntoMain(change);
}

void FormattingControls::showColour(const QColor& colour) {
    QComboBox* box = m_fields.colour;
    const int listed = int(colours().size());
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i, kColourRole).value<QColor>() == colour) {
            box->setCurrentIndex(i);
            return;
        }
    }
    // A colour the list lacks is shown in an entry of its own at the end.
    if (box->count() > listed)
        box->removeItem(listed);
    box->addItem(swatch(colour), colour.name(), colour);
    box->setCurrentIndex(listed);
}

void FormattingControls::synchronise() {
    // An editor whose text is being replaced has no cursor for a moment.
    if (m_synchronising || m_editor->textCursor().isNull())
        return;
    m_synchronising = true;
    const auto lower = qScopeGuard([this] { m_synchronising = false; });
    const QTextCursor cursor = m_editor->textCursor();
    QTextCursor reading = cursor;
    const QTextCharFormat format = CurrentText(reading).format();
    const EditorActions& a = m_actions;
    a.bold->setChecked(isBold(format));
    a.italic->setChecked(format.fontItalic());
    a.underline->setChecked(format.fontUnderline());
    a.superscript->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    a.subscript->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSubScript);

    m_fields.size->setValue(qRound(format.fontPointSize()));
    const QString family = CurrentText::familyOf(format);
    // The list opens on the face, or on none for a face the system lacks.
    m_fields.name->setCurrentIndex(m_fields.name->findText(family));
    // The name the text stores, also for a face the system lacks.
    m_fields.name->setEditText(family);
    m_fields.name->lineEdit()->setModified(false);

    // Loading and generating leave the colour field as it was.
    const QCursor* shown = QGuiApplication::overrideCursor();
    if (!shown || shown->shape() != Qt::WaitCursor) {
        const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush)
                                  ? format.foreground().color()
                                  : m_editor->palette().color(QPalette::Text);
        showColour(colour.toRgb());
    }

    const QTextBlock block = m_editor->document()->findBlock(cursor.selectionStart());
    const Qt::Alignment horizontal = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    // No command sets justified alignment: its buttons stay as they were.
    if (horizontal & Qt::AlignHCenter)
        a.alignCenter->setChecked(true);
    else if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
        a.alignRight->setChecked(true);
    else if (!(horizontal & Qt::AlignJustify))
        a.alignLeft->setChecked(true);
}

} // namespace Quorvandel
