// Classes a code unit by comparing it with constant block and kind bounds; the compiler turns the
// tables below into comparison trees, so the function reads no memory and allocates nothing.
#include "editor/draw/CharClass.h"

#include "editor/draw/RangeTree.h"
#include "editor/draw/UnassignedInUnicode2.h"

namespace qm {
namespace {

// Packs a block number and a character kind into one class word. GetCharClass first finds the
// block, then takes the kind from one of two tables chosen by range, tests the ideographic space
// separately, and only then asks whether a still ordinary code unit is unassigned. The tables are
// template arguments of the range tree, each paired with the value returned for code units that no
// range covers. Nothing is kept between calls, so the result depends on the argument alone.
struct TBlockRange {
  // Both bounds are inclusive: one block ends at 0x001F and the next starts at 0x0020.
  char16_t First;
  char16_t Last;
  TCharBlock Value;
};

// Code units outside every listed block belong to block 0.
constexpr TBlockRange kBlocks[] = {
    {0x0000, 0x001F, TCharBlock::UCK_C0_CTL},
    {0x0020, 0x007F, TCharBlock::UCK_BASIC_LATIN},
    {0x0080, 0x009F, TCharBlock::UCK_C1_CTL},
    {0x00A0, 0x00FF, TCharBlock::UCK_LATIN1_SUP},
    {0x0100, 0x017F, TCharBlock::UCK_LATIN_EX_A},
    {0x0180, 0x024F, TCharBlock::UCK_LATIN_EX_B},
    {0x0250, 0x02AF, TCharBlock::UCK_IPA_EX},
    {0x02B0, 0x02FF, TCharBlock::UCK_SML},
    {0x0300, 0x036F, TCharBlock::UCK_CDM},
    {0x0370, 0x03FF, TCharBlock::UCK_BASIC_GREEK},
    {0x0400, 0x04FF, TCharBlock::UCK_CYRILLIC},
    {0x0530, 0x058F, TCharBlock::UCK_ARMENIAN},
    {0x0590, 0x05FF, TCharBlock::UCK_HEBREW},
    {0x0600, 0x06FF, TCharBlock::UCK_ARABIC},
    {0x0900, 0x097F, TCharBlock::UCK_DEVANAGARI},
    {0x0980, 0x09FF, TCharBlock::UCK_BENGALI},
    {0x0A00, 0x0A7F, TCharBlock::UCK_GURMUKHI},
    {0x0A80, 0x0AFF, TCharBlock::UCK_GUJARATI},
    {0x0B00, 0x0B7F, TCharBlock::UCK_ORIYA},
    {0x0B80, 0x0BFF, TCharBlock::UCK_TAMIL},
    {0x0C00, 0x0C7F, TCharBlock::UCK_TELUGU},
    {0x0C80, 0x0CFF, TCharBlock::UCK_KANNADA},
    {0x0D00, 0x0D7F, TCharBlock::UCK_MALAYALAM},
    {0x0E00, 0x0E7F, TCharBlock::UCK_THAI},
    {0x0E80, 0x0EFF, TCharBlock::UCK_LAO},
    {0x0F00, 0x0FBF, TCharBlock::UCK_TIBETAN},
    {0x10A0, 0x10FF, TCharBlock::UCK_GEORGIAN},
    {0x1100, 0x11FF, TCharBlock::UCK_HANGUL_JAMO},
    {0x1E00, 0x1EFF, TCharBlock::UCK_LATIN_EX_ADD},
    {0x1F00, 0x1FFF, TCharBlock::UCK_GREEK_EX},
    {0x2000, 0x206F, TCharBlock::UCK_GEN_PUNC},
    {0x2070, 0x209F, TCharBlock::UCK_SS_SCRIPTS},
    {0x20A0, 0x20CF, TCharBlock::UCK_CUR_SYMBOLS},
    {0x20D0, 0x20FF, TCharBlock::UCK_CDM_SYMBOLS},
    {0x2100, 0x214F, TCharBlock::UCK_LL_SYMBOLS},
    {0x2150, 0x218F, TCharBlock::UCK_NUMBER_FORMS},
    {0x2190, 0x21FF, TCharBlock::UCK_ARROWS},
    {0x2200, 0x22FF, TCharBlock::UCK_MATH_OPERATORS},
    {0x2300, 0x23FF, TCharBlock::UCK_MISC_TECHNICAL},
    {0x2400, 0x243F, TCharBlock::UCK_CTL_PICTURES},
    {0x2440, 0x245F, TCharBlock::UCK_OCR},
    {0x2460, 0x24FF, TCharBlock::UCK_CIRCLED_NUMBERS},
    {0x2500, 0x257F, TCharBlock::UCK_BOX_DRAWING},
    {0x2580, 0x259F, TCharBlock::UCK_BLOCK_ELEMENTS},
    {0x25A0, 0x25FF, TCharBlock::UCK_GEO_SHAPES},
    {0x2600, 0x26FF, TCharBlock::UCK_MISC_SYMBOLS},
    {0x2700, 0x27BF, TCharBlock::UCK_DINGBATS},
    {0x3000, 0x303F, TCharBlock::UCK_CJK_SYMBOLS},
    {0x3040, 0x309F, TCharBlock::UCK_HIRAGANA},
    {0x30A0, 0x30FF, TCharBlock::UCK_KATAKANA},
    {0x3100, 0x312F, TCharBlock::UCK_BOPOMOFO},
    {0x3130, 0x318F, TCharBlock::UCK_HANGUL_COMP_JAMO},
    {0x3190, 0x319F, TCharBlock::UCK_KANBUN},
    {0x3200, 0x32FF, TCharBlock::UCK_ENCLOSED_CJK_LM},
    {0x3300, 0x33FF, TCharBlock::UCK_CJK_COMP},
    {0x4E00, 0x9FA5, TCharBlock::UCK_CJK_IDEOGRAPHS},
    {0xAC00, 0xD7A3, TCharBlock::UCK_HANGUL_SYLLABLES},
    {0xD800, 0xDB7F, TCharBlock::UCK_HI_SURROGATES},
    {0xDB80, 0xDBFF, TCharBlock::UCK_PU_HI_SURROGATES},
    {0xDC00, 0xDFFF, TCharBlock::UCK_LO_SURROGATES},
    {0xE000, 0xF8FF, TCharBlock::UCK_PRIVATE_AREA},
    {0xF900, 0xFAFF, TCharBlock::UCK_CJK_COMP_IDEOGRAPHS},
    {0xFB00, 0xFB4F, TCharBlock::UCK_ALPHA_PRE_FORMS},
    {0xFB50, 0xFDFF, TCharBlock::UCK_ARABIC_PRE_FORMS_A},
    {0xFE20, 0xFE2F, TCharBlock::UCK_C_HALF_FORMS},
    {0xFE30, 0xFE4F, TCharBlock::UCK_CJK_COMP_FORMS},
    {0xFE50, 0xFE6F, TCharBlock::UCK_SMALL_FORM_VARIANTS},
    {0xFE70, 0xFEFF, TCharBlock::UCK_ARABIC_PRE_FORMS_B},
    {0xFF00, 0xFFEF, TCharBlock::UCK_HAF_FORMS},
    {0xFFF0, 0xFFFF, TCharBlock::UCK_SPECIALS},
};
// A block inserted out of order or over another one stops the build. Gaps are allowed: 0x0500 to
// 0x052F lies between Cyrillic and Armenian and so gets the default, block 0.
static_assert(RangesAreSortedAndDisjoint(kBlocks));

// Same shape as a block range, but carrying a kind. A single code unit is written with First equal
// to Last, as for the tab.
struct TKindRange {
  char16_t First;
  char16_t Last;
  TCharKind Value;
};

// Code units missing here stay Ordinary: the control codes 0x0001 to 0x0008, 0x000B, 0x000C and
// 0x000E to 0x001F, and also 0x007F.
constexpr TKindRange kAsciiKinds[] = {
    {0x0000, 0x0000, TCharKind::Nul},
    {0x0009, 0x0009, TCharKind::Tab},
    {0x000A, 0x000A, TCharKind::LineFeed},
    {0x000D, 0x000D, TCharKind::CarriageReturn},
    {0x0020, 0x0020, TCharKind::Space},
    {0x0021, 0x002F, TCharKind::Punctuation},
    {0x0030, 0x0039, TCharKind::Digit},
    {0x003A, 0x0040, TCharKind::Punctuation},
    {0x0041, 0x005A, TCharKind::Letter},
    {0x005B, 0x0060, TCharKind::Punctuation},
    {0x0061, 0x007A, TCharKind::Letter},
    {0x007B, 0x007E, TCharKind::Punctuation},
};
static_assert(RangesAreSortedAndDisjoint(kAsciiKinds));

// The full-width braces, bar and tilde FF5B-FF5E stay ordinary, unlike their ASCII forms.
constexpr TKindRange kFullWidthKinds[] = {
    {0xFF01, 0xFF0F, TCharKind::Punctuation},
    {0xFF10, 0xFF19, TCharKind::Digit},
    {0xFF1A, 0xFF20, TCharKind::Punctuation},
    {0xFF21, 0xFF3A, TCharKind::Letter},
    {0xFF3B, 0xFF40, TCharKind::Punctuation},
    {0xFF41, 0xFF5A, TCharKind::Letter},
    {0xFF61, 0xFF9F, TCharKind::HalfWidthKatakana},
};
static_assert(RangesAreSortedAndDisjoint(kFullWidthKinds));

// Lies outside both kind tables, so GetCharClass has to test for it by itself.
constexpr uint32_t kIdeographicSpace = 0x3000;

}  // namespace

// Two characters of the same kind still differ when their blocks differ: 0x0041 and 0xFF21 are
// both Letter, but one is in Basic Latin and the other in the half and full-width block, so their
// class words are unequal.
uint32_t GetCharClass(uint32_t ch) {
  // A whole supplementary code point loses its upper bits here: 0x1F600 would be classed as
  // 0xF600, a private-area unit. Callers must therefore pass UTF-16 units.
  const uint32_t c = ch & 0xFFFF;
  const TCharBlock block = RangeTreeValue<kBlocks, TCharBlock::UCK_UNASSIGNED>(c);
  // Stays in force for everything from 0x0080 up that no branch below picks out.
  TCharKind kind = TCharKind::Ordinary;
  if (c < 0x0080) {
    kind = RangeTreeValue<kAsciiKinds, TCharKind::Ordinary>(c);
  } else if (c == kIdeographicSpace) {
    kind = TCharKind::Space;
  } else if (c >= 0xFF01 && c <= 0xFF9F) {
    // 0xFF5B to 0xFF60 pass the range test but have no table entry, so they come back as Ordinary
    // and still go through the unassigned test.
    kind = RangeTreeValue<kFullWidthKinds, TCharKind::Ordinary>(c);
  }
  // Blocks 1 to 5 hold no unassigned point, and block 0 has no kinds at all.
  if (kind == TCharKind::Ordinary && block >= TCharBlock::UCK_LATIN_EX_B && InRangeTree<kUnassignedInUnicode2>(c)) {
    // Only an Ordinary unit gets here, so a kind found in the tables is not overwritten.
    kind = TCharKind::Unassigned;
  }
  // For 0x0041 the kind is Letter, 9, so the word is 0x0900 plus the Basic Latin block number.
  return MakeCharClass(block, kind);
}

}  // namespace qm
