#include "editor/KeyboardLayout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace Quorvandel {

using KeyboardKeys::Layout;

KeyboardLayout::KeyboardLayout(QObject* parent)
    : QObject(parent)
    , m_codes(KeyboardKeys::codesOf(QGuiApplication::platformName())) {}

void KeyboardLayout::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(m_state);
}

void KeyboardLayout::switchLayout() {
    setState(m_state == State::English ? State::Russian : State::English);
}

QChar KeyboardLayout::retypedCharacter(QChar c, std::optional<int> key, bool shift) {
    const Layout target = m_state == State::Russian ? Layout::Russian : Layout::English;
    const Layout other = target == Layout::Russian ? Layout::English : Layout::Russian;
    // A letter of the chosen layout's alphabet is typed in it already: the system's layout is
    // that one (or a variant of it), and its punctuation stays too.
    if (KeyboardKeys::isLetterOf(target, c)) {
        m_system = target;
        return c;
    }
    if (KeyboardKeys::isLetterOf(other, c))
        m_system = other;
    else if (m_system == target)
        return c;

    KeyboardKeys::Stroke stroke{key.value_or(-1), shift};
    if (!key) {
        // Without the key's code, the key is the one that types the character in the other
        // layout; a character both layouts type is left as it is unless the system's layout is
        // known to be the other one.
        const auto inOther = KeyboardKeys::strokeOf(other, c);
        if (!inOther || (KeyboardKeys::strokeOf(target, c) && m_system != other))
            return c;
        stroke = *inOther;
    }
    QChar typed = KeyboardKeys::character(target, stroke);
    if (typed.isNull())
        return c;
    // A letter keeps the case it was typed in (Caps Lock inverts Shift for letters alone).
    if (c.isLetter() && typed.isLetter())
        typed = c.isUpper() ? typed.toUpper() : typed.toLower();
    return typed;
}

std::optional<QString> KeyboardLayout::retyped(const QKeyEvent& event) {
    if (m_state == State::Pass)
        return std::nullopt;
    // Shortcuts keep their keys; the third level (AltGr) and the numeric pad type as they are.
    constexpr Qt::KeyboardModifiers kept = Qt::ControlModifier | Qt::AltModifier |
                                           Qt::MetaModifier | Qt::GroupSwitchModifier |
                                           Qt::KeypadModifier;
    const QString text = event.text();
    if ((event.modifiers() & kept) || text.size() != 1 || !text.at(0).isPrint())
        return std::nullopt;
    const std::optional<int> key =
        KeyboardKeys::keyAt(m_codes, event.nativeScanCode(), event.nativeVirtualKey());
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const QChar typed = retypedCharacter(text.at(0), key, shift);
    if (typed == text.at(0))
        return std::nullopt;
    return QString(typed);
}

QString KeyboardLayout::translate(QStringView text, State state) {
    KeyboardLayout layout;
    layout.m_state = state;
    layout.m_codes = KeyboardKeys::NativeCodes::None;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        result += state == State::Pass ? c : layout.retypedCharacter(c, std::nullopt, false);
    return result;
}

bool KeyboardLayout::eventFilter(QObject* watched, QEvent* event) {
    if (m_resending || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<QString> text = retyped(*key);
    if (!text)
        return QObject::eventFilter(watched, event);
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                    key->nativeVirtualKey(), key->nativeModifiers(), *text, key->isAutoRepeat(),
                    quint16(key->count()));
    m_resending = true;
    QCoreApplication::sendEvent(watched, &typed);
    m_resending = false;
    return true;
}

} // namespace Quorvandel
