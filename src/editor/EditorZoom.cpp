#include "editor/EditorZoom.h"

#include "platform/CommandAction.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Quorvandel {

namespace {

constexpr std::array kPercents{50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
constexpr int kNormalStep = 4;
static_assert(kPercents[kNormalStep] == 100);

} // namespace

EditorZoom::EditorZoom(QTextEdit* editor)
    : QObject(editor)
    , m_editor(editor)
    , m_step(kNormalStep) {
    const auto command = [editor](const CommandLook& look, const QList<QKeySequence>& keys) {
        QAction* action = createCommandAction(editor, look);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        editor->addAction(action);
        return action;
    };
    zoomInAction =
        command({"zoomIn", "Вид", QStringLiteral("Крупнее"), {}, {}, themedIcon("zoom-in")},
                {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomOutAction =
        command({"zoomOut", "Вид", QStringLiteral("Мельче"), {}, {}, themedIcon("zoom-out")},
                {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    resetAction = command(
        {"zoomReset", "Вид", QStringLiteral("Обычный размер"), {}, {}, themedIcon("zoom-original")},
        {QKeySequence(Qt::CTRL | Qt::Key_0)});
    connect(zoomInAction, &QAction::triggered, this, &EditorZoom::zoomIn);
    connect(zoomOutAction, &QAction::triggered, this, &EditorZoom::zoomOut);
    connect(resetAction, &QAction::triggered, this, &EditorZoom::reset);
    // The wheel turns over the text, which is the viewport's.
    editor->viewport()->installEventFilter(this);
}

EditorZoom::~EditorZoom() {
    if (m_zoomed && m_zoomed->documentLayout()->paintDevice() == &m_device)
        m_zoomed->documentLayout()->setPaintDevice(nullptr);
}

int EditorZoom::percent() const {
    return kPercents.at(m_step);
}

void EditorZoom::setPercent(int percent) {
    const auto nearest =
        std::min_element(kPercents.begin(), kPercents.end(), [percent](int a, int b) {
            return std::abs(a - percent) < std::abs(b - percent);
        });
    m_step = int(nearest - kPercents.begin());
    apply();
}

void EditorZoom::reset() {
    m_step = kNormalStep;
    apply();
}

void EditorZoom::zoomBy(int steps) {
    m_step = std::clamp(m_step + steps, 0, int(kPercents.size()) - 1);
    apply();
}

void EditorZoom::apply() {
    QTextDocument* document = m_editor->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    m_zoomed = document;
    if (percent() == 100) {
        layout->setPaintDevice(nullptr);
    } else {
        const double dpi = m_editor->logicalDpiY() * percent() / 100.0;
        const int dotsPerMeter = qRound(dpi / 0.0254);
        m_device = QImage(1, 1, QImage::Format_RGB32);
        m_device.setDotsPerMeterX(dotsPerMeter);
        m_device.setDotsPerMeterY(dotsPerMeter);
        layout->setPaintDevice(&m_device);
    }
    // Laid out again for the new device; neither the text nor its modified flag changes.
    document->markContentsDirty(0, document->characterCount());
    m_editor->viewport()->update();
    m_editor->ensureCursorVisible();
    Q_EMIT zoomed(percent());
}

bool EditorZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            if (delta != 0)
                zoomBy(delta > 0 ? 1 : -1);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Quorvandel
