// Checks the class words of all code units against the block table and ICU's character ages.
#include "editor/draw/CharClass.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "editor/draw/UnassignedInUnicode2.h"

namespace qm {
namespace {

// One block of code units, both ends included. The number is the low byte of a class word and also
// the index into kCharBlockNames.
struct BlockRow {
  int number;
  std::u16string_view name;
  uint32_t first;
  uint32_t last;
};

// The listed blocks; every other code unit is in block 0.
constexpr BlockRow kBlockRows[] = {
    {1, u"UCK_C0_CTL", 0x0000, 0x001F},
    {2, u"UCK_BASIC_LATIN", 0x0020, 0x007F},
    {3, u"UCK_C1_CTL", 0x0080, 0x009F},
    {4, u"UCK_LATIN1_SUP", 0x00A0, 0x00FF},
    {5, u"UCK_LATIN_EX_A", 0x0100, 0x017F},
    {6, u"UCK_LATIN_EX_B", 0x0180, 0x024F},
    {7, u"UCK_IPA_EX", 0x0250, 0x02AF},
    {8, u"UCK_SML", 0x02B0, 0x02FF},
    {9, u"UCK_CDM", 0x0300, 0x036F},
    {10, u"UCK_BASIC_GREEK", 0x0370, 0x03FF},
    {11, u"UCK_CYRILLIC", 0x0400, 0x04FF},
    {12, u"UCK_ARMENIAN", 0x0530, 0x058F},
    {13, u"UCK_HEBREW", 0x0590, 0x05FF},
    {14, u"UCK_ARABIC", 0x0600, 0x06FF},
    {15, u"UCK_DEVANAGARI", 0x0900, 0x097F},
    {16, u"UCK_BENGALI", 0x0980, 0x09FF},
    {17, u"UCK_GURMUKHI", 0x0A00, 0x0A7F},
    {18, u"UCK_GUJARATI", 0x0A80, 0x0AFF},
    {19, u"UCK_ORIYA", 0x0B00, 0x0B7F},
    {20, u"UCK_TAMIL", 0x0B80, 0x0BFF},
    {21, u"UCK_TELUGU", 0x0C00, 0x0C7F},
    {22, u"UCK_KANNADA", 0x0C80, 0x0CFF},
    {23, u"UCK_MALAYALAM", 0x0D00, 0x0D7F},
    {24, u"UCK_THAI", 0x0E00, 0x0E7F},
    {25, u"UCK_LAO", 0x0E80, 0x0EFF},
    {26, u"UCK_TIBETAN", 0x0F00, 0x0FBF},
    {27, u"UCK_GEORGIAN", 0x10A0, 0x10FF},
    {28, u"UCK_HANGUL_JAMO", 0x1100, 0x11FF},
    {29, u"UCK_LATIN_EX_ADD", 0x1E00, 0x1EFF},
    {30, u"UCK_GREEK_EX", 0x1F00, 0x1FFF},
    {31, u"UCK_GEN_PUNC", 0x2000, 0x206F},
    {32, u"UCK_SS_SCRIPTS", 0x2070, 0x209F},
    {33, u"UCK_CUR_SYMBOLS", 0x20A0, 0x20CF},
    {34, u"UCK_CDM_SYMBOLS", 0x20D0, 0x20FF},
    {35, u"UCK_LL_SYMBOLS", 0x2100, 0x214F},
    {36, u"UCK_NUMBER_FORMS", 0x2150, 0x218F},
    {37, u"UCK_ARROWS", 0x2190, 0x21FF},
    {38, u"UCK_MATH_OPERATORS", 0x2200, 0x22FF},
    {39, u"UCK_MISC_TECHNICAL", 0x2300, 0x23FF},
    {40, u"UCK_CTL_PICTURES", 0x2400, 0x243F},
    {41, u"UCK_OCR", 0x2440, 0x245F},
    {42, u"UCK_CIRCLED_NUMBERS", 0x2460, 0x24FF},
    {43, u"UCK_BOX_DRAWING", 0x2500, 0x257F},
    {44, u"UCK_BLOCK_ELEMENTS", 0x2580, 0x259F},
    {45, u"UCK_GEO_SHAPES", 0x25A0, 0x25FF},
    {46, u"UCK_MISC_SYMBOLS", 0x2600, 0x26FF},
    {47, u"UCK_DINGBATS", 0x2700, 0x27BF},
    {48, u"UCK_CJK_SYMBOLS", 0x3000, 0x303F},
    {49, u"UCK_HIRAGANA", 0x3040, 0x309F},
    {50, u"UCK_KATAKANA", 0x30A0, 0x30FF},
    {51, u"UCK_BOPOMOFO", 0x3100, 0x312F},
    {52, u"UCK_HANGUL_COMP_JAMO", 0x3130, 0x318F},
    {53, u"UCK_KANBUN", 0x3190, 0x319F},
    {54, u"UCK_ENCLOSED_CJK_LM", 0x3200, 0x32FF},
    {55, u"UCK_CJK_COMP", 0x3300, 0x33FF},
    {56, u"UCK_CJK_IDEOGRAPHS", 0x4E00, 0x9FA5},
    {57, u"UCK_HANGUL_SYLLABLES", 0xAC00, 0xD7A3},
    {58, u"UCK_HI_SURROGATES", 0xD800, 0xDB7F},
    {59, u"UCK_PU_HI_SURROGATES", 0xDB80, 0xDBFF},
    {60, u"UCK_LO_SURROGATES", 0xDC00, 0xDFFF},
    {61, u"UCK_PRIVATE_AREA", 0xE000, 0xF8FF},
    {62, u"UCK_CJK_COMP_IDEOGRAPHS", 0xF900, 0xFAFF},
    {63, u"UCK_ALPHA_PRE_FORMS", 0xFB00, 0xFB4F},
    {64, u"UCK_ARABIC_PRE_FORMS_A", 0xFB50, 0xFDFF},
    {65, u"UCK_C_HALF_FORMS", 0xFE20, 0xFE2F},
    {66, u"UCK_CJK_COMP_FORMS", 0xFE30, 0xFE4F},
    {67, u"UCK_SMALL_FORM_VARIANTS", 0xFE50, 0xFE6F},
    {68, u"UCK_ARABIC_PRE_FORMS_B", 0xFE70, 0xFEFF},
    {69, u"UCK_HAF_FORMS", 0xFF00, 0xFFEF},
    {70, u"UCK_SPECIALS", 0xFFF0, 0xFFFF},
};

// A range of code units, both ends included, with the kind that belongs in the high byte of the
// class word.
struct KindRow {
  uint32_t first;
  uint32_t last;
  int kind;
};

// Code units whose kind is fixed whatever the character database says.
constexpr KindRow kFixedKinds[] = {
    {0x0000, 0x0000, 2},  {0x0009, 0x0009, 3},  {0x000A, 0x000A, 4},  {0x000D, 0x000D, 5},
    {0x0020, 0x0020, 6},  {0x3000, 0x3000, 6},  {0x0021, 0x002F, 7},  {0x003A, 0x0040, 7},
    {0x005B, 0x0060, 7},  {0x007B, 0x007E, 7},  {0xFF01, 0xFF0F, 7},  {0xFF1A, 0xFF20, 7},
    {0xFF3B, 0xFF40, 7},  {0x0030, 0x0039, 8},  {0xFF10, 0xFF19, 8},  {0x0041, 0x005A, 9},
    {0x0061, 0x007A, 9},  {0xFF21, 0xFF3A, 9},  {0xFF41, 0xFF5A, 9},  {0xFF61, 0xFF9F, 10},
};

// True when ICU gives the unit no age at all or one later than 2.0. A newer ICU does not change
// the answer: a unit assigned later only moves from no age to an age above 2.0.
bool IcuSaysUnassignedInUnicode2(uint32_t c) {
  UVersionInfo age;
  u_charAge(static_cast<UChar32>(c), age);
  const UVersionInfo unicode2 = {2, 0, 0, 0};
  // ICU reports a unit that was never assigned as age 0.0.0.0. That sorts below 2.0, so the
  // comparison alone would take it for an old character.
  const bool never = age[0] == 0 && age[1] == 0 && age[2] == 0 && age[3] == 0;
  return never || std::memcmp(age, unicode2, sizeof age) > 0;
}

// Works out the class word from the tables above and ICU, independently of GetCharClass, as kind
// << 8 | block. For 'a' the block is 2 and the kind 9, which gives 0x0902.
uint32_t ExpectedClass(uint32_t c) {
  int block = 0;
  for (const BlockRow& row : kBlockRows) {
    // The rows do not overlap, so at most one matches and the search needs no early exit.
    if (c >= row.first && c <= row.last) block = row.number;
  }
  // A unit outside the listed blocks has class 0 as a whole. Leaving here keeps it from getting
  // kind 1 below: 0x9FA6, just after the ideographs, must give 0x0000 and not 0x0100.
  if (block == 0) return 0;
  int kind = 0;
  for (const KindRow& row : kFixedKinds) {
    if (c >= row.first && c <= row.last) kind = row.kind;
  }
  // A fixed kind wins over the age, and the first five blocks, up to 0x017F, never get kind 1. The
  // euro sign 0x20AC has no fixed kind and lies in block 33, so its late age turns 0x0021 into
  // 0x0121.
  if (kind == 0 && block >= 6 && IcuSaysUnassignedInUnicode2(c)) kind = 1;
  return static_cast<uint32_t>(kind) << 8 | static_cast<uint32_t>(block);
}

// Pads to at least four digits, as code units are usually written. The array has room for the
// eight digits of the largest value and the terminator.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

TEST(CharClass, AgreesWithTheBlockTableAndIcuAgesForEveryCodeUnit) {
  int mismatches = 0;
  for (uint32_t c = 0; c <= 0xFFFF; ++c) {
    const uint32_t expected = ExpectedClass(c);
    const uint32_t actual = GetCharClass(c);
    // The order of the conditions matters: the counter rises only on a mismatch. Messages stop
    // after 20, but counting goes on, so the final check still reports the full total.
    if (actual != expected && ++mismatches <= 20) {
      ADD_FAILURE() << "U+" << Hex(c) << ": got 0x" << Hex(actual) << ", expected 0x" << Hex(expected);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Checks the range table by itself, because GetCharClass cannot reveal all its errors: units
// outside the blocks get class 0 and fixed kinds hide the age, whatever the table says.
TEST(CharClass, CommittedUnassignedTableMatchesIcuAgesForEveryCodeUnit) {
  int mismatches = 0;
  for (uint32_t c = 0; c <= 0xFFFF; ++c) {
    const bool inTable = InRangeTree<kUnassignedInUnicode2>(c);
    if (inTable != IcuSaysUnassignedInUnicode2(c) && ++mismatches <= 20) {
      ADD_FAILURE() << "U+" << Hex(c) << (inTable ? " is listed but assigned" : " is unassigned but not listed");
    }
  }
  EXPECT_EQ(mismatches, 0) << "regenerate editor/draw/UnassignedInUnicode2.h with gen_unassigned_in_unicode2";
}

TEST(CharClass, GivesTheFixedValuesOfWordBoundaries) {
  struct Row {
    const char* name;
    uint32_t ch;
    uint32_t expected;
  };
  // Each expected value reads as kind in the high byte and block in the low byte. Half-width
  // katakana has kind 10 and block 69, so 0x0A45. The full-width left brace 0xFF5B falls between
  // the fixed ranges ending at 0xFF5A and starting at 0xFF61, which leaves kind 0 and 0x0045.
  const Row rows[] = {
      {"a is a Latin letter", 0x0061, 0x0902},
      {"Z is a Latin letter", 0x005A, 0x0902},
      {"underscore is punctuation, so it ends a word of letters", 0x005F, 0x0702},
      {"space", 0x0020, 0x0602},
      {"ideographic space", 0x3000, 0x0630},
      {"tab", 0x0009, 0x0301},
      {"carriage return", 0x000D, 0x0501},
      {"line feed", 0x000A, 0x0401},
      {"NUL", 0x0000, 0x0201},
      {"other C0 control is ordinary", 0x0001, 0x0001},
      {"DEL is ordinary", 0x007F, 0x0002},
      {"digit", 0x0035, 0x0802},
      {"euro sign, added after 2.0", 0x20AC, 0x0121},
      {"last currency sign of 2.0", 0x20AB, 0x0021},
      {"first CJK ideograph", 0x4E00, 0x0038},
      {"last CJK ideograph of 2.0", 0x9FA5, 0x0038},
      {"after the CJK ideographs", 0x9FA6, 0x0000},
      {"high surrogate", 0xD800, 0x003A},
      {"private-use high surrogate", 0xDB80, 0x003B},
      {"low surrogate", 0xDC00, 0x003C},
      {"private area", 0xE000, 0x003D},
      {"half-width katakana", 0xFF61, 0x0A45},
      {"full-width left brace is ordinary", 0xFF5B, 0x0045},
      {"full-width A", 0xFF21, 0x0945},
      {"full-width digit", 0xFF10, 0x0845},
      {"full-width exclamation", 0xFF01, 0x0745},
      {"unassigned full-width slot", 0xFF00, 0x0145},
      {"replacement character", 0xFFFD, 0x0046},
      {"object replacement character, added after 2.0", 0xFFFC, 0x0146},
      {"noncharacter FFFF is ordinary", 0xFFFF, 0x0046},
      {"hiragana gap", 0x3040, 0x0131},
      {"hiragana", 0x3042, 0x0031},
      {"katakana middle dot", 0x30FB, 0x0032},
      {"katakana slot added later", 0x30FF, 0x0132},
      {"Cyrillic supplement lies outside every block", 0x0500, 0x0000},
      {"only the low 16 bits count", 0x10061, 0x0902},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both sides are compared as hexadecimal text so that a failure shows 0902, where kind and
    // block can be read off, and not 2306.
    EXPECT_EQ(Hex(GetCharClass(row.ch)), Hex(row.expected));
  }
}

TEST(CharClass, UnassignedRangesOfTheKindTableAreKindOne) {
  const KindRow rows[] = {
      {0x20AC, 0x20CF, 1}, {0x3038, 0x303E, 1}, {0x3095, 0x3098, 1}, {0x309F, 0x30A0, 1},
      {0xFF5F, 0xFF60, 1}, {0xFFF0, 0xFFFC, 1},
  };
  for (const KindRow& row : rows) {
    for (uint32_t c = row.first; c <= row.last; ++c) {
      SCOPED_TRACE("U+" + Hex(c));
      // Only the high byte is checked because a range may cross a block border: 0x309F is in block
      // 49 and 0x30A0 in block 50, yet both are of kind 1.
      EXPECT_EQ(GetCharClass(c) >> 8, 1u);
    }
  }
}

TEST(CharBlockNames, NameEveryBlockNumber) {
  // Index 0 is the name for units outside the listed blocks, so it has no row in the table and is
  // checked separately.
  EXPECT_EQ(kCharBlockNames[0], u"UCK_UNASSIGNED");
  for (const BlockRow& row : kBlockRows) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(kCharBlockNames[row.number], row.name);
    // The mask drops the kind, which the first unit of a block may carry: 0x0020 has class 0x0602,
    // and only the 02 is its block number.
    EXPECT_EQ(GetCharClass(row.first) & 0xFF, static_cast<uint32_t>(row.number));
  }
}

}  // namespace
}  // namespace qm
