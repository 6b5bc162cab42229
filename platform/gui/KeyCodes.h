// Virtual-key codes and the shortcut word. Stored shortcut and key maps hold these values, so
// every Qt key event is translated by the one table here.
#pragma once

#include <cstdint>

#include <Qt>

class QKeyEvent;

namespace qm {

using TVirtualKey = uint16_t;
// The shortcut word: virtual key in bits 0-7, plus scShift, scCtrl and scAlt.
using TShortCut = uint16_t;

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

inline constexpr TVirtualKey VK_CANCEL = 0x03;
inline constexpr TVirtualKey VK_BACK = 0x08;
inline constexpr TVirtualKey VK_TAB = 0x09;
inline constexpr TVirtualKey VK_CLEAR = 0x0C;
inline constexpr TVirtualKey VK_RETURN = 0x0D;
inline constexpr TVirtualKey VK_SHIFT = 0x10;
inline constexpr TVirtualKey VK_CONTROL = 0x11;
inline constexpr TVirtualKey VK_MENU = 0x12;
inline constexpr TVirtualKey VK_PAUSE = 0x13;
inline constexpr TVirtualKey VK_CAPITAL = 0x14;
inline constexpr TVirtualKey VK_KANA = 0x15;
inline constexpr TVirtualKey VK_KANJI = 0x19;
inline constexpr TVirtualKey VK_ESCAPE = 0x1B;
inline constexpr TVirtualKey VK_CONVERT = 0x1C;
inline constexpr TVirtualKey VK_NONCONVERT = 0x1D;
inline constexpr TVirtualKey VK_SPACE = 0x20;
inline constexpr TVirtualKey VK_PRIOR = 0x21;
inline constexpr TVirtualKey VK_NEXT = 0x22;
inline constexpr TVirtualKey VK_END = 0x23;
inline constexpr TVirtualKey VK_HOME = 0x24;
inline constexpr TVirtualKey VK_LEFT = 0x25;
inline constexpr TVirtualKey VK_UP = 0x26;
inline constexpr TVirtualKey VK_RIGHT = 0x27;
inline constexpr TVirtualKey VK_DOWN = 0x28;
inline constexpr TVirtualKey VK_SELECT = 0x29;
inline constexpr TVirtualKey VK_PRINT = 0x2A;
inline constexpr TVirtualKey VK_EXECUTE = 0x2B;
inline constexpr TVirtualKey VK_SNAPSHOT = 0x2C;
inline constexpr TVirtualKey VK_INSERT = 0x2D;
inline constexpr TVirtualKey VK_DELETE = 0x2E;
inline constexpr TVirtualKey VK_HELP = 0x2F;
inline constexpr TVirtualKey VK_LWIN = 0x5B;
inline constexpr TVirtualKey VK_RWIN = 0x5C;
inline constexpr TVirtualKey VK_APPS = 0x5D;
inline constexpr TVirtualKey VK_NUMPAD0 = 0x60;
inline constexpr TVirtualKey VK_MULTIPLY = 0x6A;
inline constexpr TVirtualKey VK_ADD = 0x6B;
inline constexpr TVirtualKey VK_SUBTRACT = 0x6D;
inline constexpr TVirtualKey VK_DECIMAL = 0x6E;
inline constexpr TVirtualKey VK_DIVIDE = 0x6F;
inline constexpr TVirtualKey VK_F1 = 0x70;
inline constexpr TVirtualKey VK_F24 = 0x87;
inline constexpr TVirtualKey VK_NUMLOCK = 0x90;
inline constexpr TVirtualKey VK_SCROLL = 0x91;
inline constexpr TVirtualKey VK_OEM_1 = 0xBA;
inline constexpr TVirtualKey VK_OEM_PLUS = 0xBB;
inline constexpr TVirtualKey VK_OEM_COMMA = 0xBC;
inline constexpr TVirtualKey VK_OEM_MINUS = 0xBD;
inline constexpr TVirtualKey VK_OEM_PERIOD = 0xBE;
inline constexpr TVirtualKey VK_OEM_2 = 0xBF;
inline constexpr TVirtualKey VK_OEM_3 = 0xC0;
inline constexpr TVirtualKey VK_OEM_4 = 0xDB;
inline constexpr TVirtualKey VK_OEM_5 = 0xDC;
inline constexpr TVirtualKey VK_OEM_6 = 0xDD;
inline constexpr TVirtualKey VK_OEM_7 = 0xDE;
inline constexpr TVirtualKey VK_OEM_102 = 0xE2;
inline constexpr TVirtualKey VK_PLAY = 0xFA;
inline constexpr TVirtualKey VK_ZOOM = 0xFB;

// The punctuation keys carry different virtual keys on the two layouts the stored maps come
// from: the same ";" key is VK_OEM_PLUS on a Japanese keyboard and VK_OEM_1 on a US one.
enum class TKeyboardLayout : uint8_t { Japanese, US };

// Japanese when the keyboard's input locale is Japanese, else US, unless set.
TKeyboardLayout CurrentKeyboardLayout();
void SetKeyboardLayout(TKeyboardLayout layout);

// The X key codes of the two keys that only a Japanese keyboard has and that both type "\".
inline constexpr uint32_t kScanCodeYen = 132;
inline constexpr uint32_t kScanCodeRo = 97;

// A Qt key as an event carries it: the key, the keypad flag and, where it decides the
// virtual key, the native scan code.
struct TQtKeyStroke {
  int Key = 0;
  Qt::KeyboardModifiers Modifiers;
  uint32_t ScanCode = 0;
};

// 0 for a key without a virtual key.
TVirtualKey VirtualKeyFromQt(const TQtKeyStroke& stroke, TKeyboardLayout layout);
TVirtualKey VirtualKeyOf(const QKeyEvent& event);
// The stroke that gives vk back (the unshifted key for punctuation); Key 0 when none.
TQtKeyStroke QtKeyFromVirtualKey(TVirtualKey vk, TKeyboardLayout layout);
// What the key types unshifted: the capital letter, the digit, the punctuation of the layout,
// the keypad operator, a blank; 0 for the others.
char16_t CharFromVirtualKey(TVirtualKey vk, TKeyboardLayout layout);

// The shortcut word of a key with Shift, Ctrl and Alt as modifiers; 0 for a key above 255.
TShortCut MakeShortCut(TVirtualKey vk, Qt::KeyboardModifiers modifiers);
TShortCut ShortCutOf(const QKeyEvent& event);

// The key data word of a key message: repeat count 1, the scan code in bits 16-23, bit 29 when
// Alt is held, bit 30 for an auto-repeated press, bit 31 for a release.
inline constexpr uint32_t kKeyDataAlt = 1u << 29;
uint32_t KeyDataOf(const QKeyEvent& event);

}  // namespace qm
