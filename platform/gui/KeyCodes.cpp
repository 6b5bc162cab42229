// Virtual-key codes and the shortcut word.
#include "platform/gui/KeyCodes.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLocale>

#include <optional>

namespace qm {

namespace {

// Translates between Qt key events, virtual keys and the characters they type, and packs the words
// built from them. An event goes through VirtualKeyOf into VirtualKeyFromQt, which tries letters,
// digits and function keys by arithmetic, then the fixed tables, and last the punctuation table of
// the layout; ShortCutOf adds the modifier bits to the result. QtKeyFromVirtualKey and
// CharFromVirtualKey go the other way through the unshifted tables. The layout is the one shared
// state: events read it, while the translating functions take it as a parameter.
struct TNamedKey {
  int qt;
  TVirtualKey vk;
};

// Keys whose virtual key is the same on every layout. The first row of a virtual key is the
// one it translates back to.
constexpr TNamedKey kNamedKeys[] = {
    {Qt::Key_Cancel, VK_CANCEL},
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Eisu_toggle, VK_CAPITAL},
    {Qt::Key_Hiragana_Katakana, VK_KANA},
    {Qt::Key_Hiragana, VK_KANA},
    {Qt::Key_Katakana, VK_KANA},
    {Qt::Key_Kana_Lock, VK_KANA},
    {Qt::Key_Kana_Shift, VK_KANA},
    {Qt::Key_Zenkaku_Hankaku, VK_KANJI},
    {Qt::Key_Zenkaku, VK_KANJI},
    {Qt::Key_Hankaku, VK_KANJI},
    {Qt::Key_Kanji, VK_KANJI},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Henkan, VK_CONVERT},
    {Qt::Key_Muhenkan, VK_NONCONVERT},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Select, VK_SELECT},
    {Qt::Key_Printer, VK_PRINT},
    {Qt::Key_Execute, VK_EXECUTE},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_SysReq, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Play, VK_PLAY},
    {Qt::Key_Zoom, VK_ZOOM},
};

// Keypad keys that type an operator or a digit carry their own virtual keys.
constexpr TNamedKey kKeypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},     {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

// Serves both directions: the tables searched by character may have several rows for one virtual
// key, the unshifted ones searched by virtual key have one row for each.
struct TPunctuation {
  char16_t typed;  // what the key event reports, shifted or not
  TVirtualKey vk;
};

// Punctuation by the character typed, per layout, shifted characters included; a shifted
// digit stands for its digit key.
constexpr TPunctuation kJapanese[] = {
    {u'-', VK_OEM_MINUS},  {u'=', VK_OEM_MINUS},  {u'^', VK_OEM_7},      {u'~', VK_OEM_7},
    {u'\\', VK_OEM_5},     {u'|', VK_OEM_5},      {0x00A5, VK_OEM_5},    {u'_', VK_OEM_102},
    {u'@', VK_OEM_3},      {u'`', VK_OEM_3},      {u'[', VK_OEM_4},      {u'{', VK_OEM_4},
    {u']', VK_OEM_6},      {u'}', VK_OEM_6},      {u';', VK_OEM_PLUS},   {u'+', VK_OEM_PLUS},
    {u':', VK_OEM_1},      {u'*', VK_OEM_1},      {u',', VK_OEM_COMMA},  {u'<', VK_OEM_COMMA},
    {u'.', VK_OEM_PERIOD}, {u'>', VK_OEM_PERIOD}, {u'/', VK_OEM_2},      {u'?', VK_OEM_2},
    {u'!', u'1'},          {u'"', u'2'},          {u'#', u'3'},          {u'$', u'4'},
    {u'%', u'5'},          {u'&', u'6'},          {u'\'', u'7'},         {u'(', u'8'},
    {u')', u'9'},
};

// The same character can belong to another key than in kJapanese: "*" is the 8 key here but
// VK_OEM_1 there.
constexpr TPunctuation kUS[] = {
    {u'-', VK_OEM_MINUS},  {u'_', VK_OEM_MINUS},  {u'=', VK_OEM_PLUS},   {u'+', VK_OEM_PLUS},
    {u'[', VK_OEM_4},      {u'{', VK_OEM_4},      {u']', VK_OEM_6},      {u'}', VK_OEM_6},
    {u'\\', VK_OEM_5},     {u'|', VK_OEM_5},      {u';', VK_OEM_1},      {u':', VK_OEM_1},
    {u'\'', VK_OEM_7},     {u'"', VK_OEM_7},      {u'`', VK_OEM_3},      {u'~', VK_OEM_3},
    {u',', VK_OEM_COMMA},  {u'<', VK_OEM_COMMA},  {u'.', VK_OEM_PERIOD}, {u'>', VK_OEM_PERIOD},
    {u'/', VK_OEM_2},      {u'?', VK_OEM_2},      {u'!', u'1'},          {u'@', u'2'},
    {u'#', u'3'},          {u'$', u'4'},          {u'%', u'5'},          {u'^', u'6'},
    {u'&', u'7'},          {u'*', u'8'},          {u'(', u'9'},          {u')', u'0'},
};

// What each punctuation key types unshifted.
constexpr TPunctuation kJapaneseUnshifted[] = {
    {u':', VK_OEM_1}, {u';', VK_OEM_PLUS}, {u',', VK_OEM_COMMA}, {u'-', VK_OEM_MINUS}, {u'.', VK_OEM_PERIOD},
    {u'/', VK_OEM_2}, {u'@', VK_OEM_3},    {u'[', VK_OEM_4},     {u'\\', VK_OEM_5},    {u']', VK_OEM_6},
    {u'^', VK_OEM_7}, {u'\\', VK_OEM_102},
};

// Has no row for VK_OEM_102, so on a US layout that key translates back to nothing.
constexpr TPunctuation kUSUnshifted[] = {
    {u';', VK_OEM_1}, {u'=', VK_OEM_PLUS}, {u',', VK_OEM_COMMA}, {u'-', VK_OEM_MINUS}, {u'.', VK_OEM_PERIOD},
    {u'/', VK_OEM_2}, {u'`', VK_OEM_3},    {u'[', VK_OEM_4},     {u'\\', VK_OEM_5},    {u']', VK_OEM_6},
    {u'\'', VK_OEM_7},
};

// Empty until a layout is set or first asked for; after that it stays, even if the input locale
// changes.
std::optional<TKeyboardLayout> chosenLayout;

template <size_t N>
TVirtualKey FindPunctuation(const TPunctuation (&table)[N], char16_t typed) {
  for (const TPunctuation& p : table)
    if (p.typed == typed) return p.vk;
  return 0;
}

// 0 can mean "not found" because no row types character 0; callers test the result directly.
template <size_t N>
char16_t FindTyped(const TPunctuation (&table)[N], TVirtualKey vk) {
  for (const TPunctuation& p : table)
    if (p.vk == vk) return p.typed;
  return 0;
}

}  // namespace

TKeyboardLayout CurrentKeyboardLayout() {
  if (!chosenLayout) {
    // Without an input method the default locale decides.
    const QLocale locale = QGuiApplication::inputMethod() ? QGuiApplication::inputMethod()->locale() : QLocale();
    chosenLayout = locale.language() == QLocale::Japanese ? TKeyboardLayout::Japanese : TKeyboardLayout::US;
  }
  return *chosenLayout;
}

// Replaces a detected layout as well, from the next event on; there is no way back to detection.
void SetKeyboardLayout(TKeyboardLayout layout) { chosenLayout = layout; }

// The order of the tests matters: the keypad flag has to be looked at before a character is taken
// for punctuation, and the named keys come before the range check that would reject most of them.
TVirtualKey VirtualKeyFromQt(const TQtKeyStroke& stroke, TKeyboardLayout layout) {
  const int key = stroke.Key;
  const bool keypad = stroke.Modifiers.testFlag(Qt::KeypadModifier);
  // Qt's letter and digit codes are the ASCII capitals and digits, and so are the virtual keys; no
  // table is needed.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<TVirtualKey>(key);
  // Keypad 7 gives 0x60 + 7 = 0x67, the 7 of the main row 0x37.
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<TVirtualKey>(keypad ? VK_NUMPAD0 + (key - Qt::Key_0) : key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<TVirtualKey>(VK_F1 + (key - Qt::Key_F1));
  // Left to the punctuation tables, keypad "*" would become VK_OEM_1 or the 8 key. Keypad keys not
  // listed, such as Enter, go on to kNamedKeys.
  if (keypad)
    for (const TNamedKey& k : kKeypadKeys)
      if (k.qt == key) return k.vk;
  for (const TNamedKey& k : kNamedKeys)
    if (k.qt == key) return k.vk;
  // Only Latin-1 characters may pass: the cast below keeps 16 bits, so a special key such as
  // 0x0100002D would otherwise turn into "-". The upper bound still lets the yen sign 0xA5
  // through.
  if (key < 0x20 || key > 0xFF) return 0;
  const char16_t typed = static_cast<char16_t>(key);
  if (layout == TKeyboardLayout::Japanese) {
    // Both the yen key and the key left of right Shift type "\"; only the position tells them apart.
    if (typed == u'\\' && stroke.ScanCode == kScanCodeRo) return VK_OEM_102;
    // With Shift the two keys type "|" and "_", which have rows of their own, so no scan code is
    // needed.
    return FindPunctuation(kJapanese, typed);
  }
  return FindPunctuation(kUS, typed);
}

TVirtualKey VirtualKeyOf(const QKeyEvent& event) {
  return VirtualKeyFromQt({event.key(), event.modifiers(), event.nativeScanCode()}, CurrentKeyboardLayout());
}

// Tries the groups in much the same order as VirtualKeyFromQt, and sets the keypad flag or scan
// code that function needs to return the same virtual key.
TQtKeyStroke QtKeyFromVirtualKey(TVirtualKey vk, TKeyboardLayout layout) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return {vk, Qt::NoModifier, 0};
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return {Qt::Key_0 + (vk - VK_NUMPAD0), Qt::KeypadModifier, 0};
  if (vk >= VK_F1 && vk <= VK_F24) return {Qt::Key_F1 + (vk - VK_F1), Qt::NoModifier, 0};
  // VK_DECIMAL has two rows; the first makes it a period.
  for (const TNamedKey& k : kKeypadKeys)
    if (k.vk == vk) return {k.qt, Qt::KeypadModifier, 0};
  // VK_TAB comes back as Key_Tab, not Key_Backtab, because its row is first.
  for (const TNamedKey& k : kNamedKeys)
    if (k.vk == vk) return {k.qt, Qt::NoModifier, 0};
  if (layout == TKeyboardLayout::Japanese) {
    // Both keys must be handled before the table, which would give "\" with scan code 0 for
    // either, and VK_OEM_102 would then translate back as VK_OEM_5.
    if (vk == VK_OEM_102) return {Qt::Key_Backslash, Qt::NoModifier, kScanCodeRo};
    if (vk == VK_OEM_5) return {Qt::Key_Backslash, Qt::NoModifier, kScanCodeYen};
    if (const char16_t typed = FindTyped(kJapaneseUnshifted, vk)) return {typed, Qt::NoModifier, 0};
  } else if (const char16_t typed = FindTyped(kUSUnshifted, vk)) {
    return {typed, Qt::NoModifier, 0};
  }
  return {};
}

char16_t CharFromVirtualKey(TVirtualKey vk, TKeyboardLayout layout) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
  if (vk == VK_SPACE) return u' ';
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<char16_t>(u'0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
    default: break;
  }
  // Keys that type nothing, such as VK_HOME, are in neither table and give 0.
  return layout == TKeyboardLayout::Japanese ? FindTyped(kJapaneseUnshifted, vk) : FindTyped(kUSUnshifted, vk);
}

// Ctrl+Shift+S gives 0x53 | 0x2000 | 0x4000 = 0x6053. Other modifiers, the keypad flag among them,
// leave no trace in the word.
TShortCut MakeShortCut(TVirtualKey vk, Qt::KeyboardModifiers modifiers) {
  // A larger code would run into the bits above the key byte, where the modifiers are.
  if (vk > 0xFF) return 0;
  TShortCut word = vk;
  if (modifiers.testFlag(Qt::ShiftModifier)) word |= scShift;
  if (modifiers.testFlag(Qt::ControlModifier)) word |= scCtrl;
  if (modifiers.testFlag(Qt::AltModifier)) word |= scAlt;
  return word;
}

// Shift+1 on a US layout arrives as "!", is taken back to the 1 key and gives 0x2031.
TShortCut ShortCutOf(const QKeyEvent& event) { return MakeShortCut(VirtualKeyOf(event), event.modifiers()); }

uint32_t KeyDataOf(const QKeyEvent& event) {
  // The mask keeps a wide scan code out of the flag bits; scan code 97 gives 0x00610001.
  uint32_t data = 1 | ((event.nativeScanCode() & 0xFF) << 16);
  if (event.modifiers().testFlag(Qt::AltModifier)) data |= kKeyDataAlt;
  if (event.isAutoRepeat()) data |= 1u << 30;
  if (event.type() == QEvent::KeyRelease) data |= 1u << 31;
  return data;
}

}  // namespace qm
