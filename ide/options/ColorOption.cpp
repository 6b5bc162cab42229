// The colours of the editor pages and how a page takes them.
#include "ide/options/ColorOption.h"

#include <string>

#include "editor/draw/ProgNumberDraw.h"
#include "editor/window/MOXWindowEx.h"
#include "perl/highlight/PerlParserPackage.h"

namespace qm {

namespace {

// Marks a colour as "follow the default text"; the Resolved methods replace it with a real colour.
constexpr TColor D = kDefaultStyleColor;

// Sets bold alone among the font flags; the others keep the defaults of TColorStyle.
TColorStyle Style(TColor fore, TColor back, bool bold = false) {
  TColorStyle style;
  style.Bold = bold;
  style.ForeColor = fore;
  style.BackColor = back;
  return style;
}

// Registry colours are the 32-bit pattern of the value.
int32_t ColorBits(TColor color) { return static_cast<int32_t>(color); }

// The default makes the same trip through the integer form as a stored value, so
// kDefaultStyleColor can be stored and read back like other colours.
TColor ReadColorDef(TStoreReader& reader, const std::string& name, TColor defaultColor) {
  return static_cast<TColor>(ReadIntegerDef(reader, name, ColorBits(defaultColor)));
}

// Makes one stored name per slot: "ForeColor" and 10 give "ForeColor10".
std::string Key(const char* word, int index) { return word + std::to_string(index); }

// Packs just the font flags for the parser; Apply sends the colours to the window's palette
// instead.
uint32_t FontBits(const TColorStyle& style) {
  return (style.Bold ? kPerlBold : 0) | (style.Italic ? kPerlItalic : 0) | (style.Underline ? kPerlUnderline : 0) |
         (style.Strikeout ? kPerlStrikeOut : 0);
}

}  // namespace

// The position is the style number, used both by Apply and in the stored key names, so moving a
// row would give saved colours to another style. Row 0 must hold real colours, because the other
// styles fall back on it.
const TColorStyles& DefaultColorStyles() {
  static const TColorStyles styles{
      Style(0x000000, 0xFFFFFF),  // default text
      Style(D, D),                // symbol
      Style(0x008000, D),         // comment
      Style(0xFF7F00, D),         // format
      Style(0xFF007F, D),         // here-document
      Style(0x800000, D),         // identifier
      Style(0x0000FF, D),         // built-in function
      Style(0x808000, D),         // pattern match
      Style(0xFF00FF, D),         // file test operator
      Style(D, D),                // number
      Style(0xFF0000, D, true),   // reserved word
      Style(0x007FFF, D),         // special variable
      Style(0x800080, D),         // string
      Style(0x808080, D),         // variable
      Style(D, D),                // white space
      Style(0x000000, 0x0000FF),  // invalid character
      Style(0xFFFFFF, 0x000080),  // warning and error line
      Style(0xFFFFFF, 0xFF0000),  // execution line
      Style(0xFFFFFF, 0x0000FF),  // breakpoint
      Style(0x0000FF, 0x00FF00),  // disabled breakpoint
      Style(0x00FF00, 0x008080),  // invalid breakpoint
      Style(0xFFFFFF, 0x800000),  // selection
  };
  return styles;
}

// Indexed by TOtherColor. The entry at index 5 is D, so it takes the text colour unless the user
// sets one.
const TOtherColors& DefaultOtherColors() {
  static const TOtherColors colors{0x808080, 0x808080, 0x808080, 0x808080, 0xFF0000, D,
                                   0x808080, 0x0000FF, 0x008000, 0xFF0000, 0x808080};
  return colors;
}

TColorOption::TColorOption() : styles_(DefaultColorStyles()), otherColors_(DefaultOtherColors()) { SetName("Color"); }

// Tries the style's own colour, then that of style 0, then the built-in one. With the defaults,
// style 1 has D and so gets 0x000000 from style 0. A style number out of range throws from at().
TColor TColorOption::ResolvedForeColor(int style) const {
  const TColor color = styles_.at(static_cast<size_t>(style)).ForeColor;
  if (color != kDefaultStyleColor) return color;
  // Style 0 has nothing to follow: a stored "default" there means the built-in colour.
  const TColor base = styles_[0].ForeColor;
  return base != kDefaultStyleColor ? base : DefaultColorStyles()[0].ForeColor;
}

// Follows the same three steps for the background: style 9 has D by default and ends at 0xFFFFFF.
TColor TColorOption::ResolvedBackColor(int style) const {
  const TColor color = styles_.at(static_cast<size_t>(style)).BackColor;
  if (color != kDefaultStyleColor) return color;
  const TColor base = styles_[0].BackColor;
  return base != kDefaultStyleColor ? base : DefaultColorStyles()[0].BackColor;
}

// These marks have no background of their own, so an unset one follows the text's foreground
// colour.
TColor TColorOption::ResolvedOtherColor(TOtherColor which) const {
  const TColor color = OtherColor(which);
  return color != kDefaultStyleColor ? color : ResolvedForeColor(0);
}

// Spreads the settings over three receivers: font flags to the parser, colours to the window's
// palette and configuration, and margin marks to the number drawing. A null parser skips only the
// font flags; the colours still apply.
void TColorOption::Apply(TMOXWindowEx& window, TPerlParserPackage* parser, TProgNumberDraw& numberDraw) const {
  if (parser) {
    for (int s = kFirstPerlColorStyle; s <= kLastPerlColorStyle; ++s) {
      // Turns the style number into the parser's own, which starts at 0, so the Perl styles must
      // stand in the same order in both.
      const auto style = static_cast<TPerlStyle>(s - kFirstPerlColorStyle);
      parser->SetStyleAttribute(style, PerlStyleAttribute(style, FontBits(styles_[s])));
    }
  }
  // Starts at 0 and not at kFirstPerlColorStyle, so that the default text gets its palette entry
  // too.
  for (int i = 0; i <= kLastPerlColorStyle; ++i) {
    window.SetPaletteTextColor(i, ResolvedForeColor(i));
    // A token style without a background of its own paints none: the text's shows through.
    window.SetPaletteBackColor(i, i == 0 ? ResolvedBackColor(0) : styles_[i].BackColor);
  }
  // The line styles sit at shifted palette places. Unlike token styles they get a resolved
  // background, so an unset one is painted in the text's background colour.
  for (int s = kFirstLineColorStyle; s <= kLastLineColorStyle; ++s) {
    window.SetPaletteTextColor(s + kLinePaletteOffset, ResolvedForeColor(s));
    window.SetPaletteBackColor(s + kLinePaletteOffset, ResolvedBackColor(s));
  }

  TMOXConfiguration& config = window.Config();
  config.SetSelectTextColor(ResolvedForeColor(kSelectionColorStyle));
  config.SetSelectBackColor(ResolvedBackColor(kSelectionColorStyle));
  config.SetSpaceColor(ResolvedOtherColor(TOtherColor::NarrowSpaceMark));
  config.SetWideSpaceColor(ResolvedOtherColor(TOtherColor::WideSpaceMark));
  config.SetTabColor(ResolvedOtherColor(TOtherColor::TabMark));
  config.SetReturnColor(ResolvedOtherColor(TOtherColor::ReturnMark));
  config.SetEOFColor(ResolvedOtherColor(TOtherColor::EOFMark));
  config.SetNumberColor(ResolvedOtherColor(TOtherColor::LineNumber));
  config.SetCaretLineColor(ResolvedOtherColor(TOtherColor::CaretLine));
  config.SetLimitLineColor(ResolvedOtherColor(TOtherColor::RightMarginLine));

  // The page's drawing hook switches the marks on per row and keeps these colours.
  TProgNumberMarks marks = numberDraw.Marks();
  // Only the colours in the copied marks change; the other settings go back as they came.
  marks.LargeDot.Color = ResolvedOtherColor(TOtherColor::BreakpointMark);
  marks.Arrow.Color = ResolvedOtherColor(TOtherColor::ExecutionLineMark);
  marks.SmallDot.Color = ResolvedOtherColor(TOtherColor::StoppableLineMark);
  // The marks were copied above, so the new colours reach the drawing object only through this
  // call.
  numberDraw.SetMarks(marks);
}

// Copies the colours only into another TColorOption; a store of another type is left unchanged
// without an error.
void TColorOption::AssignTo(TCustomStore& destination) const {
  if (auto* colors = dynamic_cast<TColorOption*>(&destination)) {
    colors->styles_ = styles_;
    colors->otherColors_ = otherColors_;
  }
}

void TColorOption::LoadData(TStoreReader& reader) {
  // A missing key falls back to the built-in value, not to the current one, so loading an empty
  // store resets the colours to the defaults.
  const TColorStyles& defaults = DefaultColorStyles();
  for (int s = 0; s < kColorStyleCount; ++s) {
    TColorStyle& style = styles_[s];
    style.Bold = ReadBoolDef(reader, Key("Bold", s), defaults[s].Bold);
    style.Italic = ReadBoolDef(reader, Key("Italic", s), defaults[s].Italic);
    style.Underline = ReadBoolDef(reader, Key("Underline", s), defaults[s].Underline);
    style.Strikeout = ReadBoolDef(reader, Key("Strikeout", s), defaults[s].Strikeout);
    style.ForeColor = ReadColorDef(reader, Key("ForeColor", s), defaults[s].ForeColor);
    style.BackColor = ReadColorDef(reader, Key("BackColor", s), defaults[s].BackColor);
  }
  for (int i = 0; i < kOtherColorCount; ++i)
    otherColors_[i] = ReadColorDef(reader, Key("OtherColor", i), DefaultOtherColors()[i]);
}

// Writes the raw colours, not the resolved ones. A style that follows the default text still
// follows it after a reload, even when the text colour has changed since.
void TColorOption::SaveData(TStoreWriter& writer) {
  for (int s = 0; s < kColorStyleCount; ++s) {
    const TColorStyle& style = styles_[s];
    writer.WriteBool(Key("Bold", s), style.Bold);
    writer.WriteBool(Key("Italic", s), style.Italic);
    writer.WriteBool(Key("Underline", s), style.Underline);
    writer.WriteBool(Key("Strikeout", s), style.Strikeout);
    writer.WriteInteger(Key("ForeColor", s), ColorBits(style.ForeColor));
    writer.WriteInteger(Key("BackColor", s), ColorBits(style.BackColor));
  }
  // The index is part of the key name, so the order of TOtherColor belongs to the stored format.
  for (int i = 0; i < kOtherColorCount; ++i) writer.WriteInteger(Key("OtherColor", i), ColorBits(otherColors_[i]));
}

}  // namespace qm
