// The text of shortcuts and the names of virtual keys.
#include <gtest/gtest.h>

#include "ui/ShortCutText.h"

namespace qm {
namespace {

// A key code and the exact name expected for it.
struct TNameRow {
  TVirtualKey key;
  const char* name;
};

TEST(ShortCutText, EveryKeyHasItsName) {
  // Keys without a fixed name take the character they type on the current layout, so the expected
  // names hold for this layout: 0xBA gives ":" here and ";" on the US one. A key that types
  // nothing falls back to its code in hex, and for 0x141 that is the low byte, "0x41", not the
  // letter A.
  SetKeyboardLayout(TKeyboardLayout::Japanese);
  const TNameRow rows[] = {
      {1, "LButton"},   {2, "RButton"},      {3, "Cancel"},      {4, "MButton"},     {8, "Backspace"},
      {9, "Tab"},       {12, "Clear"},       {13, "Return"},     {16, "Shift"},      {17, "Control"},
      {18, "Menu"},     {19, "Pause"},       {20, "Capital"},    {21, "Kana"},       {23, "Junja"},
      {24, "Final"},    {25, "Hanja"},       {27, "ESC"},        {28, "Convert"},    {29, "Nonconvert"},
      {30, "Accept"},   {31, "Modechange"},  {32, "Space"},      {33, "Prior"},      {34, "Next"},
      {35, "End"},      {36, "Home"},        {37, "Left"},       {38, "Up"},         {39, "Right"},
      {40, "Down"},     {41, "Select"},      {42, "Print"},      {43, "Execute"},    {44, "Snapshot"},
      {45, "Insert"},   {46, "Delete"},      {47, "Help"},       {'0', "0"},         {'9', "9"},
      {'A', "A"},       {'Z', "Z"},          {91, "WIN"},        {92, "WIN"},        {93, "APP"},
      {96, "Num 0"},    {105, "Num 9"},      {106, "*"},         {107, "+"},         {108, "Separator"},
      {109, "-"},       {110, "Decimal"},    {111, "/"},         {112, "F1"},        {123, "F12"},
      {135, "F24"},     {144, "Numlock"},    {145, "Scroll"},    {229, "ProcessKey"}, {246, "Attn"},
      {247, "Crsel"},   {248, "Exsel"},      {249, "Ereof"},     {250, "Play"},      {251, "Zoom"},
      {252, "Noname"},  {253, "Pai"},        {254, "OemClear"},
      // Without a name: what the key types on the layout, else its code.
      {0xBA, ":"},      {0xBB, ";"},         {0xE2, "\\"},       {10, "0x0A"},       {0, "0x00"},
      {255, "0xFF"},    {0x141, "0x41"},
  };
  for (const TNameRow& row : rows) EXPECT_EQ(KeyToName(row.key), row.name) << "key " << row.key;

  SetKeyboardLayout(TKeyboardLayout::US);
  EXPECT_EQ(KeyToName(0xBA), ";") << "the US layout types another character on the same key";
  // The layout set here outlasts the test, so it is put back for whatever runs next.
  SetKeyboardLayout(TKeyboardLayout::Japanese);
}

// A whole shortcut, modifiers and key in one number, and the text expected for it.
struct TTextRow {
  TShortCut shortCut;
  const char* text;
};

TEST(ShortCutText, ModifiersComeInTheOrderCtrlShiftAltBeforeTheKey) {
  SetKeyboardLayout(TKeyboardLayout::Japanese);
  // The low byte is the key, and the high bits are modifiers: 0x2000 Shift, 0x4000 Ctrl, 0x8000
  // Alt. So 0xE027 is all three plus 0x27, Right. With a zero low byte the key is left out
  // altogether, without a trailing plus: 0x6000 gives "Ctrl + Shift", and 0 gives an empty text
  // although KeyToName(0) is "0x00".
  const TTextRow rows[] = {
      {0, ""},
      {0x72, "F3"},
      {0x4053, "Ctrl + S"},
      {0x2026, "Shift + Up"},
      {0x8073, "Alt + F4"},
      {0x6049, "Ctrl + Shift + I"},
      {0xA024, "Shift + Alt + Home"},
      {0xE027, "Ctrl + Shift + Alt + Right"},
      {0x6000, "Ctrl + Shift"},
      {0x8000, "Alt"},
      {0x400A, "Ctrl + 0x0A"},
  };
  // std::hex affects just the failure message, which then shows the shortcut as it is written in
  // the table.
  for (const TTextRow& row : rows) EXPECT_EQ(ShortCutToText(row.shortCut), row.text) << std::hex << row.shortCut;
}

}  // namespace
}  // namespace qm
