/*
 * Checks the translation between Qt key events and Windows virtual keys, and the shortcut words
 * built from them. A Qt key code names the character typed, while a virtual key names the physical
 * key, so the keyboard layout, the modifiers and sometimes the scan code are needed to get from
 * one to the other. The tables cover keys that do not depend on the layout, then the Japanese and
 * US punctuation, and a round trip ties both directions together.
 */
#include "platform/gui/KeyCodes.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace qm {
namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

// The modifiers go in twice, first to find the key and then to set the high bits of the word.
// Ctrl+S gives 0x53 for the key plus 0x4000 for Ctrl, so 0x4053; Shift adds 0x2000 and Alt 0x8000.
// The scan code is 0, so only keys that can be told without it belong here.
TShortCut WordOf(int key, Qt::KeyboardModifiers modifiers, TKeyboardLayout layout = TKeyboardLayout::Japanese) {
  return MakeShortCut(VirtualKeyFromQt({key, modifiers, 0}, layout), modifiers);
}

// The editor's default bindings and the IDE's default shortcuts, as Qt delivers the keys.
TEST(KeyCodes, TheDefaultShortcutKeysGiveTheirStoredWords) {
  // Some rows are less plain than they look. The keypad flag sets no bit, so both Enter keys give
  // 0x0D. Back-tab is folded into Tab with Shift, 0x2009. A modifier pressed alone carries its own
  // bit as well, so Shift gives 0x2010. A key that has no virtual key gives 0, meaning no
  // shortcut.
  struct Row {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    TShortCut word;
  } rows[] = {
      {"Ctrl+S", Qt::Key_S, kCtrl, 0x4053},
      {"Ctrl+Z", Qt::Key_Z, kCtrl, 0x405A},
      {"Ctrl+A", Qt::Key_A, kCtrl, 0x4041},
      {"Ctrl+X", Qt::Key_X, kCtrl, 0x4058},
      {"Ctrl+C", Qt::Key_C, kCtrl, 0x4043},
      {"Ctrl+V", Qt::Key_V, kCtrl, 0x4056},
      {"Ctrl+Del", Qt::Key_Delete, kCtrl, 0x402E},
      {"Ctrl+Shift+I", Qt::Key_I, kCtrl | kShift, 0x6049},
      {"Ctrl+Shift+U", Qt::Key_U, kCtrl | kShift, 0x6055},
      {"Ctrl+Shift+K", Qt::Key_K, kCtrl | kShift, 0x604B},
      {"Ctrl+Shift+J", Qt::Key_J, kCtrl | kShift, 0x604A},
      {"Ctrl+F", Qt::Key_F, kCtrl, 0x4046},
      {"Ctrl+F3", Qt::Key_F3, kCtrl, 0x4072},
      {"F3", Qt::Key_F3, kNone, 0x72},
      {"Ctrl+R", Qt::Key_R, kCtrl, 0x4052},
      {"Alt+G", Qt::Key_G, kAlt, 0x8047},
      {"Up", Qt::Key_Up, kNone, 0x26},
      {"Down", Qt::Key_Down, kNone, 0x28},
      {"Left", Qt::Key_Left, kNone, 0x25},
      {"Right", Qt::Key_Right, kNone, 0x27},
      {"Shift+Up", Qt::Key_Up, kShift, 0x2026},
      {"Shift+Down", Qt::Key_Down, kShift, 0x2028},
      {"Shift+Left", Qt::Key_Left, kShift, 0x2025},
      {"Shift+Right", Qt::Key_Right, kShift, 0x2027},
      {"Shift+Alt+Up", Qt::Key_Up, kShift | kAlt, 0xA026},
      {"Shift+Alt+Down", Qt::Key_Down, kShift | kAlt, 0xA028},
      {"Shift+Alt+Left", Qt::Key_Left, kShift | kAlt, 0xA025},
      {"Shift+Alt+Right", Qt::Key_Right, kShift | kAlt, 0xA027},
      {"Ctrl+Up", Qt::Key_Up, kCtrl, 0x4026},
      {"Ctrl+Down", Qt::Key_Down, kCtrl, 0x4028},
      {"Ctrl+Left", Qt::Key_Left, kCtrl, 0x4025},
      {"Ctrl+Right", Qt::Key_Right, kCtrl, 0x4027},
      {"Ctrl+Shift+Up", Qt::Key_Up, kCtrl | kShift, 0x6026},
      {"Ctrl+Shift+Down", Qt::Key_Down, kCtrl | kShift, 0x6028},
      {"Ctrl+Shift+Left", Qt::Key_Left, kCtrl | kShift, 0x6025},
      {"Ctrl+Shift+Right", Qt::Key_Right, kCtrl | kShift, 0x6027},
      {"Ctrl+Shift+Alt+Up", Qt::Key_Up, kCtrl | kShift | kAlt, 0xE026},
      {"Ctrl+Shift+Alt+Down", Qt::Key_Down, kCtrl | kShift | kAlt, 0xE028},
      {"Ctrl+Shift+Alt+Left", Qt::Key_Left, kCtrl | kShift | kAlt, 0xE025},
      {"Ctrl+Shift+Alt+Right", Qt::Key_Right, kCtrl | kShift | kAlt, 0xE027},
      {"Home", Qt::Key_Home, kNone, 0x24},
      {"End", Qt::Key_End, kNone, 0x23},
      {"Shift+Home", Qt::Key_Home, kShift, 0x2024},
      {"Shift+End", Qt::Key_End, kShift, 0x2023},
      {"Shift+Alt+Home", Qt::Key_Home, kShift | kAlt, 0xA024},
      {"Shift+Alt+End", Qt::Key_End, kShift | kAlt, 0xA023},
      {"Ctrl+Home", Qt::Key_Home, kCtrl, 0x4024},
      {"Ctrl+End", Qt::Key_End, kCtrl, 0x4023},
      {"Ctrl+Shift+Home", Qt::Key_Home, kCtrl | kShift, 0x6024},
      {"Ctrl+Shift+End", Qt::Key_End, kCtrl | kShift, 0x6023},
      {"Ctrl+Shift+Alt+Home", Qt::Key_Home, kCtrl | kShift | kAlt, 0xE024},
      {"Ctrl+Shift+Alt+End", Qt::Key_End, kCtrl | kShift | kAlt, 0xE023},
      {"Ins", Qt::Key_Insert, kNone, 0x2D},
      {"PgUp", Qt::Key_PageUp, kNone, 0x21},
      {"PgDn", Qt::Key_PageDown, kNone, 0x22},
      {"Enter", Qt::Key_Return, kNone, 0x0D},
      {"keypad Enter", Qt::Key_Enter, kKeypad, 0x0D},
      {"BkSp", Qt::Key_Backspace, kNone, 0x08},
      {"Tab", Qt::Key_Tab, kNone, 0x09},
      {"Shift+Tab arrives as back-tab", Qt::Key_Backtab, kShift, 0x2009},
      {"Del", Qt::Key_Delete, kNone, 0x2E},
      {"F9", Qt::Key_F9, kNone, 0x78},
      {"F8", Qt::Key_F8, kNone, 0x77},
      {"F7", Qt::Key_F7, kNone, 0x76},
      {"F6", Qt::Key_F6, kNone, 0x75},
      {"Ctrl+Shift+P", Qt::Key_P, kCtrl | kShift, 0x6050},
      {"Ctrl+P", Qt::Key_P, kCtrl, 0x4050},
      {"Alt+F4", Qt::Key_F4, kAlt, 0x8073},
      {"F24", Qt::Key_F24, kNone, 0x87},
      {"Escape", Qt::Key_Escape, kNone, 0x1B},
      {"the right Windows key", Qt::Key_Super_R, kNone, 0x5C},
      {"the left Windows key", Qt::Key_Super_L, kNone, 0x5B},
      {"the application key", Qt::Key_Menu, kNone, 0x5D},
      {"Shift alone", Qt::Key_Shift, kShift, 0x2010},
      {"Ctrl alone", Qt::Key_Control, kCtrl, 0x4011},
      {"Alt alone", Qt::Key_Alt, kAlt, 0x8012},
      {"a key without a virtual key", Qt::Key_MediaPlay, kNone, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(WordOf(row.key, row.modifiers), row.word);
    // These keys sit in the same place on both layouts, so the stored word must not change with
    // the keyboard.
    EXPECT_EQ(WordOf(row.key, row.modifiers, TKeyboardLayout::US), row.word);
  }
}

TEST(KeyCodes, JapaneseKeyboardEvents) {
  struct Row {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // Nonzero only for the yen and ro keys. Both can arrive as a backslash, and the scan code
    // alone tells VK_OEM_5 from VK_OEM_102.
    uint32_t scanCode;
    TVirtualKey vk;
  } rows[] = {
      {"@", Qt::Key_At, kNone, 0, VK_OEM_3},
      {"Shift+@ types `", Qt::Key_QuoteLeft, kShift, 0, VK_OEM_3},
      {"^", Qt::Key_AsciiCircum, kNone, 0, VK_OEM_7},
      {"Shift+^ types ~", Qt::Key_AsciiTilde, kShift, 0, VK_OEM_7},
      {":", Qt::Key_Colon, kNone, 0, VK_OEM_1},
      {"Shift+: types *", Qt::Key_Asterisk, kShift, 0, VK_OEM_1},
      {";", Qt::Key_Semicolon, kNone, 0, VK_OEM_PLUS},
      {"Shift+; types +", Qt::Key_Plus, kShift, 0, VK_OEM_PLUS},
      {"-", Qt::Key_Minus, kNone, 0, VK_OEM_MINUS},
      {"Shift+- types =", Qt::Key_Equal, kShift, 0, VK_OEM_MINUS},
      {"[", Qt::Key_BracketLeft, kNone, 0, VK_OEM_4},
      {"]", Qt::Key_BracketRight, kNone, 0, VK_OEM_6},
      {"the yen key", Qt::Key_Backslash, kNone, kScanCodeYen, VK_OEM_5},
      {"the yen key reported as yen", Qt::Key_yen, kNone, kScanCodeYen, VK_OEM_5},
      {"Shift+yen types |", Qt::Key_Bar, kShift, kScanCodeYen, VK_OEM_5},
      {"the ro key", Qt::Key_Backslash, kNone, kScanCodeRo, VK_OEM_102},
      {"Shift+ro types _", Qt::Key_Underscore, kShift, kScanCodeRo, VK_OEM_102},
      {",", Qt::Key_Comma, kNone, 0, VK_OEM_COMMA},
      {".", Qt::Key_Period, kNone, 0, VK_OEM_PERIOD},
      {"/", Qt::Key_Slash, kNone, 0, VK_OEM_2},
      {"Shift+2 types \"", Qt::Key_QuoteDbl, kShift, 0, '2'},
      {"Shift+7 types '", Qt::Key_Apostrophe, kShift, 0, '7'},
      {"Shift+9 types )", Qt::Key_ParenRight, kShift, 0, '9'},
      {"Zenkaku/Hankaku", Qt::Key_Zenkaku_Hankaku, kNone, 0, VK_KANJI},
      {"Henkan", Qt::Key_Henkan, kNone, 0, VK_CONVERT},
      {"Muhenkan", Qt::Key_Muhenkan, kNone, 0, VK_NONCONVERT},
      {"Hiragana/Katakana", Qt::Key_Hiragana_Katakana, kNone, 0, VK_KANA},
      {"Eisu", Qt::Key_Eisu_toggle, kNone, 0, VK_CAPITAL},
      {"keypad 7", Qt::Key_7, kKeypad, 0, 0x67},
      {"keypad *", Qt::Key_Asterisk, kKeypad, 0, VK_MULTIPLY},
      {"keypad .", Qt::Key_Period, kKeypad, 0, VK_DECIMAL},
      {"keypad Home without NumLock", Qt::Key_Home, kKeypad, 0, VK_HOME},
  };
  // Shifted characters must lead back to the key that types them: an asterisk with Shift is the
  // colon key, VK_OEM_1. The keypad flag overrides that reading, so the same asterisk becomes
  // VK_MULTIPLY and the digit 7 becomes 0x67, while Home stays VK_HOME.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The scan code goes through a real QKeyEvent and is read back from it; the two zeros after it
    // are the native virtual key and native modifiers, which the translation is not given.
    const QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers, row.scanCode, 0, 0);
    EXPECT_EQ(VirtualKeyFromQt({event.key(), event.modifiers(), event.nativeScanCode()}, TKeyboardLayout::Japanese),
              row.vk);
  }
}

// The same characters lie on other keys here: an at sign is Shift+2 and an asterisk Shift+8, where
// the Japanese layout has them on VK_OEM_3 and VK_OEM_1.
TEST(KeyCodes, UsKeyboardEvents) {
  struct Row {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    TVirtualKey vk;
  } rows[] = {
      {";", Qt::Key_Semicolon, kNone, VK_OEM_1},    {"Shift+; types :", Qt::Key_Colon, kShift, VK_OEM_1},
      {"=", Qt::Key_Equal, kNone, VK_OEM_PLUS},     {"'", Qt::Key_Apostrophe, kNone, VK_OEM_7},
      {"`", Qt::Key_QuoteLeft, kNone, VK_OEM_3},    {"\\", Qt::Key_Backslash, kNone, VK_OEM_5},
      {"Shift+- types _", Qt::Key_Underscore, kShift, VK_OEM_MINUS},
      {"Shift+2 types @", Qt::Key_At, kShift, '2'}, {"Shift+8 types *", Qt::Key_Asterisk, kShift, '8'},
      {"Shift+0 types )", Qt::Key_ParenRight, kShift, '0'},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(VirtualKeyFromQt({row.key, row.modifiers, 0}, TKeyboardLayout::US), row.vk);
  }
}

TEST(KeyCodes, EveryVirtualKeyTranslatesBackToAStrokeThatGivesIt) {
  for (TKeyboardLayout layout : {TKeyboardLayout::Japanese, TKeyboardLayout::US}) {
    // Counts the keys that really were compared. Without it, a translation that returned nothing
    // for every key would skip the whole loop and pass.
    int translated = 0;
    for (int vk = 1; vk < 256; ++vk) {
      const TQtKeyStroke stroke = QtKeyFromVirtualKey(static_cast<TVirtualKey>(vk), layout);
      // A zero Qt key means the virtual key has no counterpart in this layout, so there is nothing
      // to translate back.
      if (stroke.Key == 0) continue;
      ++translated;
      // The whole stroke is passed back, with its modifiers and scan code, because the key code
      // alone would not tell a keypad digit from one in the top row.
      EXPECT_EQ(VirtualKeyFromQt(stroke, layout), vk) << "vk " << vk;
    }
    // Letters, digits, keypad, F1-F24, the named keys and the punctuation of the layout.
    EXPECT_GE(translated, 26 + 10 + 15 + 24 + 30 + 11);
  }
}

// The result is the character printed for the key and depends on the layout: VK_OEM_1 is a colon
// on the Japanese one and a semicolon on the US one. Letters come back in upper case even though
// no Shift is involved. Zero stands for a key that types nothing, such as F1, or for a number
// without a key.
TEST(KeyCodes, WhatAKeyTypesUnshifted) {
  EXPECT_EQ(CharFromVirtualKey(VK_OEM_1, TKeyboardLayout::Japanese), u':');
  EXPECT_EQ(CharFromVirtualKey(VK_OEM_1, TKeyboardLayout::US), u';');
  EXPECT_EQ(CharFromVirtualKey(VK_OEM_102, TKeyboardLayout::Japanese), u'\\');
  EXPECT_EQ(CharFromVirtualKey('Q', TKeyboardLayout::US), u'Q');
  EXPECT_EQ(CharFromVirtualKey(VK_DIVIDE, TKeyboardLayout::US), u'/');
  EXPECT_EQ(CharFromVirtualKey(10, TKeyboardLayout::Japanese), 0);
  EXPECT_EQ(CharFromVirtualKey(VK_F1, TKeyboardLayout::Japanese), 0);
}

TEST(KeyCodes, KeyDataCarriesAltInBit29) {
  const QKeyEvent altX(QEvent::KeyPress, Qt::Key_X, kAlt, 53, 0, 0);
  const QKeyEvent plainX(QEvent::KeyPress, Qt::Key_X, kNone, 53, 0, 0);
  const QKeyEvent repeated(QEvent::KeyPress, Qt::Key_X, kNone, 53, 0, 0, QString(), true);
  const QKeyEvent released(QEvent::KeyRelease, Qt::Key_X, kNone, 53, 0, 0);
  // The value is put together from a repeat count of 1 in the low bits, the scan code from bit 16
  // up and the Alt flag in bit 29. For scan code 53, which is 0x35, the plain key gives 0x00350001
  // and Alt makes it 0x20350001.
  EXPECT_EQ(KeyDataOf(altX), 1u | (53u << 16) | kKeyDataAlt);
  EXPECT_EQ(KeyDataOf(plainX), 1u | (53u << 16));
  // Bit 30 marks an auto-repeated press and bit 31 a release. Both checks mask out the other bits,
  // so they say nothing about the rest of the value.
  EXPECT_EQ(KeyDataOf(repeated) & (1u << 30), 1u << 30);
  EXPECT_EQ(KeyDataOf(released) & (1u << 31), 1u << 31);
}

// The word keeps the key in its low eight bits, below the modifier bits. 0x100 does not fit there,
// so the result is 0 even though Ctrl is held, and not a word with Ctrl and a cut-off key.
TEST(KeyCodes, AKeyAbove255HasNoShortcutWord) { EXPECT_EQ(MakeShortCut(0x100, kCtrl), 0); }

}  // namespace
}  // namespace qm
