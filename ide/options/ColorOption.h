// The colours of the editor pages: 22 text styles (the Perl token styles, the debugger's line
// styles and the selection) and 11 further colours of marks, numbers and lines. A colour of
// kDefaultStyleColor stands for the matching colour of style 0.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/CustomStore.h"
#include "platform/gui/Color.h"

namespace qm {

class TMOXWindowEx;
class TPerlParserPackage;
class TProgNumberDraw;

// All bits set: the foreground or background of style 0.
inline constexpr TColor kDefaultStyleColor = 0xFFFFFFFF;

struct TColorStyle {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikeout = false;
  TColor ForeColor = kDefaultStyleColor;
  TColor BackColor = kDefaultStyleColor;

  bool operator==(const TColorStyle&) const = default;
};

inline constexpr int kColorStyleCount = 22;
inline constexpr int kOtherColorCount = 11;

// Style 0 is the default text; 1 to 15 the Perl token styles in the order of TPerlStyle.
inline constexpr int kFirstPerlColorStyle = 1;
inline constexpr int kLastPerlColorStyle = 15;
// 16 to 20: warning and error lines, execution line, breakpoint, disabled and invalid
// breakpoint, drawn with the palette entries 251 to 255.
inline constexpr int kFirstLineColorStyle = 16;
inline constexpr int kLastLineColorStyle = 20;
inline constexpr int kLinePaletteOffset = 235;
inline constexpr int kSelectionColorStyle = 21;

// The further colours, by index.
enum class TOtherColor : uint8_t {
  NarrowSpaceMark,
  WideSpaceMark,
  TabMark,
  ReturnMark,
  EOFMark,
  LineNumber,
  CaretLine,
  BreakpointMark,
  ExecutionLineMark,
  StoppableLineMark,
  RightMarginLine,
};

using TColorStyles = std::array<TColorStyle, kColorStyleCount>;
using TOtherColors = std::array<TColor, kOtherColorCount>;

const TColorStyles& DefaultColorStyles();
const TOtherColors& DefaultOtherColors();

class TColorOption : public TCustomStore {
public:
  TColorOption();

  TColorStyles& Styles() { return styles_; }
  const TColorStyles& Styles() const { return styles_; }
  TOtherColors& OtherColors() { return otherColors_; }
  const TOtherColors& OtherColors() const { return otherColors_; }
  TColor OtherColor(TOtherColor which) const { return otherColors_[static_cast<size_t>(which)]; }

  // The colours with kDefaultStyleColor replaced by style 0's: a further colour takes its
  // foreground.
  TColor ResolvedForeColor(int style) const;
  TColor ResolvedBackColor(int style) const;
  TColor ResolvedOtherColor(TOtherColor which) const;

  // Copies the colours onto a page's editor window, its Perl highlighting (none for a page of
  // plain text) and its line-number drawer.
  void Apply(TMOXWindowEx& window, TPerlParserPackage* parser, TProgNumberDraw& numberDraw) const;

protected:
  void AssignTo(TCustomStore& destination) const override;
  // A value that is missing or unreadable loads as the built-in default of its style or colour.
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;

private:
  TColorStyles styles_;
  TOtherColors otherColors_;
};

}  // namespace qm
