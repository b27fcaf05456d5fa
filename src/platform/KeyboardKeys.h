#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace Quorvandel {

// The character keys of a PC keyboard, told apart by where they stand (the keys of the US ANSI
// board, which every layout shares), and what the Russian (ЙЦУКЕН) and the English (US) layout
// type on each of them, without and with Shift.
namespace KeyboardKeys {

enum class Layout { Russian, English };

// How the platform names a key in its events (QKeyEvent's native scan code and virtual key).
enum class NativeCodes {
    None,         // no native codes (offscreen, minimal): keys are told by their characters
    XkbKeycode,   // X11 and Wayland: the evdev code plus 8, in the scan code
    WindowsScan,  // Windows: the set-1 scan code (bit 8 marks extended keys)
    MacVirtualKey // macOS: the kVK_ code, in the virtual key
};

// The codes of the running platform, by the name of its Qt platform plugin.
NativeCodes codesOf(QStringView platformName);

// A key by its place (0 … keyCount() − 1) and whether Shift was down.
struct Stroke {
    int key = -1;
    bool shifted = false;
    bool operator==(const Stroke&) const = default;
};

int keyCount();

// The key at a native code; nothing for keys other than the character keys (digits of the
// numeric pad, space, function keys) and for codes the platform does not give.
std::optional<int> keyAt(NativeCodes codes, quint32 scanCode, quint32 virtualKey);

// What the layout types on the key.
QChar character(Layout layout, Stroke stroke);

// The key that types `c` in the layout; nothing when the layout types it on no character key.
std::optional<Stroke> strokeOf(Layout layout, QChar c);

// Whether `c` is a letter of the layout's alphabet (Cyrillic for Russian, Latin for English).
bool isLetterOf(Layout layout, QChar c);

} // namespace KeyboardKeys

} // namespace Quorvandel
