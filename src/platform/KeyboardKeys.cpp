#include "platform/KeyboardKeys.h"

#include <array>

namespace Quorvandel {

namespace KeyboardKeys {
namespace {

struct Key {
    quint16 xkb;     // X11 / Wayland keycode
    quint16 windows; // set-1 scan code
    quint16 mac;     // kVK_ code
    char16_t russian, russianShifted;
    char16_t english, englishShifted;
};

// Row by row, left to right, as the keys stand on the board.
constexpr std::array<Key, 47> kKeys{{
    {49, 0x29, 0x32, u'ё', u'Ё', u'`', u'~'},   {10, 0x02, 0x12, u'1', u'!', u'1', u'!'},
    {11, 0x03, 0x13, u'2', u'"', u'2', u'@'},   {12, 0x04, 0x14, u'3', u'№', u'3', u'#'},
    {13, 0x05, 0x15, u'4', u';', u'4', u'$'},   {14, 0x06, 0x17, u'5', u'%', u'5', u'%'},
    {15, 0x07, 0x16, u'6', u':', u'6', u'^'},   {16, 0x08, 0x1A, u'7', u'?', u'7', u'&'},
    {17, 0x09, 0x1C, u'8', u'*', u'8', u'*'},   {18, 0x0A, 0x19, u'9', u'(', u'9', u'('},
    {19, 0x0B, 0x1D, u'0', u')', u'0', u')'},   {20, 0x0C, 0x1B, u'-', u'_', u'-', u'_'},
    {21, 0x0D, 0x18, u'=', u'+', u'=', u'+'},

    {24, 0x10, 0x0C, u'й', u'Й', u'q', u'Q'},   {25, 0x11, 0x0D, u'ц', u'Ц', u'w', u'W'},
    {26, 0x12, 0x0E, u'у', u'У', u'e', u'E'},   {27, 0x13, 0x0F, u'к', u'К', u'r', u'R'},
    {28, 0x14, 0x11, u'е', u'Е', u't', u'T'},   {29, 0x15, 0x10, u'н', u'Н', u'y', u'Y'},
    {30, 0x16, 0x20, u'г', u'Г', u'u', u'U'},   {31, 0x17, 0x22, u'ш', u'Ш', u'i', u'I'},
    {32, 0x18, 0x1F, u'щ', u'Щ', u'o', u'O'},   {33, 0x19, 0x23, u'з', u'З', u'p', u'P'},
    {34, 0x1A, 0x21, u'х', u'Х', u'[', u'{'},   {35, 0x1B, 0x1E, u'ъ', u'Ъ', u']', u'}'},
    {51, 0x2B, 0x2A, u'\\', u'/', u'\\', u'|'},

    {38, 0x1E, 0x00, u'ф', u'Ф', u'a', u'A'},   {39, 0x1F, 0x01, u'ы', u'Ы', u's', u'S'},
    {40, 0x20, 0x02, u'в', u'В', u'd', u'D'},   {41, 0x21, 0x03, u'а', u'А', u'f', u'F'},
    {42, 0x22, 0x05, u'п', u'П', u'g', u'G'},   {43, 0x23, 0x04, u'р', u'Р', u'h', u'H'},
    {44, 0x24, 0x26, u'о', u'О', u'j', u'J'},   {45, 0x25, 0x28, u'л', u'Л', u'k', u'K'},
    {46, 0x26, 0x25, u'д', u'Д', u'l', u'L'},   {47, 0x27, 0x29, u'ж', u'Ж', u';', u':'},
    {48, 0x28, 0x27, u'э', u'Э', u'\'', u'"'},

    {52, 0x2C, 0x06, u'я', u'Я', u'z', u'Z'},   {53, 0x2D, 0x07, u'ч', u'Ч', u'x', u'X'},
    {54, 0x2E, 0x08, u'с', u'С', u'c', u'C'},   {55, 0x2F, 0x09, u'м', u'М', u'v', u'V'},
    {56, 0x30, 0x0B, u'и', u'И', u'b', u'B'},   {57, 0x31, 0x2D, u'т', u'Т', u'n', u'N'},
    {58, 0x32, 0x2E, u'ь', u'Ь', u'm', u'M'},   {59, 0x33, 0x2B, u'б', u'Б', u',', u'<'},
    {60, 0x34, 0x2F, u'ю', u'Ю', u'.', u'>'},   {61, 0x35, 0x2C, u'.', u',', u'/', u'?'},
}};

} // namespace

NativeCodes codesOf(QStringView platformName) {
    if (platformName == u"xcb" || platformName.startsWith(u"wayland"))
        return NativeCodes::XkbKeycode;
    if (platformName == u"windows")
        return NativeCodes::WindowsScan;
    if (platformName == u"cocoa")
        return NativeCodes::MacVirtualKey;
    return NativeCodes::None;
}

int keyCount() {
    return int(kKeys.size());
}

std::optional<int> keyAt(NativeCodes codes, quint32 scanCode, quint32 virtualKey) {
    if (codes == NativeCodes::None)
        return std::nullopt;
    // An extended key (bit 8 on Windows) is never a character key.
    const quint32 code = codes == NativeCodes::MacVirtualKey ? virtualKey : scanCode;
    if (code == 0 && codes != NativeCodes::MacVirtualKey)
        return std::nullopt;
    for (int i = 0; i < keyCount(); ++i) {
        const Key& key = kKeys[std::size_t(i)];
        const quint16 own = codes == NativeCodes::XkbKeycode    ? key.xkb
                            : codes == NativeCodes::WindowsScan ? key.windows
                                                                : key.mac;
        if (own == code)
            return i;
    }
    return std::nullopt;
}

QChar character(Layout layout, Stroke stroke) {
    if (stroke.key < 0 || stroke.key >= keyCount())
        return {};
    const Key& key = kKeys[std::size_t(stroke.key)];
    if (layout == Layout::Russian)
        return QChar(stroke.shifted ? key.russianShifted : key.russian);
    return QChar(stroke.shifted ? key.englishShifted : key.english);
}

std::optional<Stroke> strokeOf(Layout layout, QChar c) {
    for (int i = 0; i < keyCount(); ++i) {
        for (const bool shifted : {false, true}) {
            if (character(layout, {i, shifted}) == c)
                return Stroke{i, shifted};
        }
    }
    return std::nullopt;
}

bool isLetterOf(Layout layout, QChar c) {
    if (!c.isLetter())
        return false;
    return layout == Layout::Russian ? c.script() == QChar::Script_Cyrillic
                                     : c.script() == QChar::Script_Latin;
}

} // namespace KeyboardKeys

} // namespace Quorvandel
