#pragma once

#include "platform/KeyboardKeys.h"

#include <QObject>
#include <QString>

#include <optional>

class QEvent;
class QKeyEvent;

namespace Quorvandel {

// The editors' own keyboard layout, the same on every system. At start ("как в системе") the keys
// type what the system's layout gives them. Russian and English type on every character key,
// letters and punctuation alike, what the Russian (ЙЦУКЕН) or the English (US) layout gives that
// key: the key is told by the event's native code, or, where the platform gives none, by the
// character the system typed. Typing in the layout already chosen is never changed. As an event
// filter it applies the layout to the key presses of every editor it is installed on.
class KeyboardLayout : public QObject {
    Q_OBJECT

public:
    enum class State { Pass, Russian, English };

    // The keys are told by the running platform's native codes.
    explicit KeyboardLayout(QObject* parent = nullptr);

    State state() const { return m_state; }
    void setState(State state);
    // From the system's layout the first switch goes to English; from then on English and
    // Russian alternate.
    void switchLayout();

    // How the events name their keys (the running platform's way unless set).
    void setNativeCodes(KeyboardKeys::NativeCodes codes) { m_codes = codes; }

    // What the key of the event types in the layout of the state; nothing when the event types
    // what it brings (no change, or a key that is no character key).
    std::optional<QString> retyped(const QKeyEvent& event);

    // What the keys that typed `text` (under a system layout told from its letters) type in the
    // layout of `state`.
    static QString translate(QStringView text, State state);

Q_SIGNALS:
    void stateChanged(Quorvandel::KeyboardLayout::State state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The character the key that typed `c` gives in the layout of the state.
    QChar retypedCharacter(QChar c, std::optional<int> key, bool shift);

    State m_state = State::Pass;
    KeyboardKeys::NativeCodes m_codes;
    // The system's layout as its letters last showed it.
    std::optional<KeyboardKeys::Layout> m_system;
    bool m_resending = false;
};

} // namespace Quorvandel
