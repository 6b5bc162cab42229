// The text of a shortcut and the names of virtual keys.
#include "ui/ShortCutText.h"

#include <cstdio>

#include "platform/rtl/Utf.h"

namespace qm {

namespace {

struct TKeyName {
  TVirtualKey key;
  const char* name;
};

// Keys named by a word; digits, letters, the keypad digits and the function keys are made up.
constexpr TKeyName kKeyNames[] = {
    {1, "LButton"},      {2, "RButton"},     {3, "Cancel"},      {4, "MButton"},      {8, "Backspace"},
    {9, "Tab"},          {12, "Clear"},      {13, "Return"},     {16, "Shift"},       {17, "Control"},
    {18, "Menu"},        {19, "Pause"},      {20, "Capital"},    {21, "Kana"},        {23, "Junja"},
    {24, "Final"},       {25, "Hanja"},      {27, "ESC"},        {28, "Convert"},     {29, "Nonconvert"},
    {30, "Accept"},      {31, "Modechange"}, {32, "Space"},      {33, "Prior"},       {34, "Next"},
    {35, "End"},         {36, "Home"},       {37, "Left"},       {38, "Up"},          {39, "Right"},
    {40, "Down"},        {41, "Select"},     {42, "Print"},      {43, "Execute"},     {44, "Snapshot"},
    {45, "Insert"},      {46, "Delete"},     {47, "Help"},       {91, "WIN"},         {92, "WIN"},
    {93, "APP"},         {106, "*"},         {107, "+"},         {108, "Separator"},  {109, "-"},
    {110, "Decimal"},    {111, "/"},         {144, "Numlock"},   {145, "Scroll"},     {229, "ProcessKey"},
    {246, "Attn"},       {247, "Crsel"},     {248, "Exsel"},     {249, "Ereof"},      {250, "Play"},
    {251, "Zoom"},       {252, "Noname"},    {253, "Pai"},       {254, "OemClear"},
};

}  // namespace

// Tries the sources from fixed to layout-dependent. Digits and letters are their own character
// code, keypad digits and function keys are computed from their offset (VK_NUMPAD0 + 5 gives "Num
// 5", VK_F1 + 11 gives "F12"), and the rest is looked up in the table. Left and right Windows keys
// share "WIN", so a name cannot always be turned back into one key.
std::string KeyToName(TVirtualKey key) {
  if (key < 255) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return "Num " + std::to_string(key - VK_NUMPAD0);
    if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
    for (const TKeyName& named : kKeyNames)
      if (named.key == key) return named.name;
  }
  // Reached by keys the table lacks and by 255 and above. The answer follows the keyboard layout
  // of the moment, so it should not be stored as a lasting name.
  if (const char16_t typed = CharFromVirtualKey(key, CurrentKeyboardLayout()))
    return Utf16ToUtf8(std::u16string_view(&typed, 1));
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", key & 0xFF);
  return hex;
}

// The low byte is the key and the modifiers are separate bits, so scCtrl | scShift | 'S' passes
// three tests and gives "Ctrl + Shift + S". A word with modifiers but a zero low byte ends after
// the last modifier, without a trailing " + ".
std::string ShortCutToText(TShortCut shortCut) {
  std::string text;
  const auto add = [&text](const std::string& part) {
    if (!text.empty()) text += " + ";
    text += part;
  };
  if (shortCut & scCtrl) add("Ctrl");
  if (shortCut & scShift) add("Shift");
  if (shortCut & scAlt) add("Alt");
  if (const TVirtualKey key = shortCut & 0xFF) add(KeyToName(key));
  return text;
}

}  // namespace qm
