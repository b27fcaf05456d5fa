#pragma once

#include <QObject>
#include <QString>

class QEvent;

namespace Quorvandel {

// The editors' own keyboard layout, the same on every system. At start the keys pass as the
// system's layout types them. Russian turns what the keys of a Latin layout type into the
// ЙЦУКЕН characters of the same keys; English turns the characters of a Russian layout back into
// the Latin ones of their keys (Latin text typed in English passes unchanged, as does Cyrillic
// text typed in Russian). As an event filter it applies the layout to the key presses of every
// editor it is installed on.
class KeyboardLayout : public QObject {
    Q_OBJECT

public:
    enum class State { Pass, Russian, English };

    explicit KeyboardLayout(QObject* parent = nullptr);

    State state() const { return m_state; }
    // The first switch goes to English; from then on English and Russian alternate.
    void switchLayout();

    // What the keys that typed `text` type in the layout of `state`.
    static QString translate(QStringView text, State state);

Q_SIGNALS:
    void stateChanged(Quorvandel::KeyboardLayout::State state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    State m_state = State::Pass;
    bool m_resending = false;
};

} // namespace Quorvandel
