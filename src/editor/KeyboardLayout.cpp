#include "editor/KeyboardLayout.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <iterator>

namespace Quorvandel {

namespace {

// The keys of the US layout and what the Russian (ЙЦУКЕН) layout types on them, without and with
// Shift: the letters, the punctuation keys that carry letters, and the keys whose punctuation
// moves ("/" types the full stop, Shift+2 the quotation mark, Shift+3 the number sign ...).
constexpr char16_t kLatin[] =
    u"qwertyuiop[]asdfghjkl;'zxcvbnm,.`/QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~?@#$^&";
constexpr char16_t kRussian[] =
    u"йцукенгшщзхъфывапролджэячсмитьбюё.ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ,\"№;:?";
static_assert(std::size(kLatin) == std::size(kRussian));

bool isCyrillic(char16_t c) {
    return (c >= u'А' && c <= u'я') || c == u'ё' || c == u'Ё' || c == u'№';
}

char16_t translated(char16_t c, KeyboardLayout::State state) {
    if (state == KeyboardLayout::State::Russian) {
        for (std::size_t i = 0; i + 1 < std::size(kLatin); ++i) {
            if (kLatin[i] == c)
                return kRussian[i];
        }
    } else if (state == KeyboardLayout::State::English && isCyrillic(c)) {
        for (std::size_t i = 0; i + 1 < std::size(kRussian); ++i) {
            if (kRussian[i] == c)
                return kLatin[i];
        }
    }
    return c;
}

} // namespace

KeyboardLayout::KeyboardLayout(QObject* parent)
    : QObject(parent) {}

void KeyboardLayout::switchLayout() {
    m_state = m_state == State::English ? State::Russian : State::English;
    Q_EMIT stateChanged(m_state);
}

QString KeyboardLayout::translate(QStringView text, State state) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        result += QChar(translated(c.unicode(), state));
    return result;
}

bool KeyboardLayout::eventFilter(QObject* watched, QEvent* event) {
    if (m_state == State::Pass || m_resending || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shortcuts keep their keys.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QObject::eventFilter(watched, event);
    const QString text = translate(key->text(), m_state);
    if (text == key->text())
        return QObject::eventFilter(watched, event);
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                    key->nativeVirtualKey(), key->nativeModifiers(), text, key->isAutoRepeat(),
                    quint16(key->count()));
    m_resending = true;
    QCoreApplication::sendEvent(watched, &typed);
    m_resending = false;
    return true;
}

} // namespace Quorvandel
