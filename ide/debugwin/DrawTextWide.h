// Drawing UTF-16 text in a rectangle with the options of the desktop's text-drawing call: line
// breaks, word wrap, "&" prefixes, the three ellipses, alignment and rectangle calculation.
// Measuring stops once a line passes the rectangle, so a long value costs what shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QRect>

#include "platform/gui/Color.h"

namespace qm {

class TCanvas;

inline constexpr uint32_t DT_CENTER = 0x1;
inline constexpr uint32_t DT_RIGHT = 0x2;
inline constexpr uint32_t DT_VCENTER = 0x4;
inline constexpr uint32_t DT_BOTTOM = 0x8;
inline constexpr uint32_t DT_WORDBREAK = 0x10;
inline constexpr uint32_t DT_SINGLELINE = 0x20;
inline constexpr uint32_t DT_NOCLIP = 0x100;
inline constexpr uint32_t DT_CALCRECT = 0x400;
inline constexpr uint32_t DT_NOPREFIX = 0x800;
inline constexpr uint32_t DT_EDITCONTROL = 0x2000;
inline constexpr uint32_t DT_PATH_ELLIPSIS = 0x4000;
inline constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
inline constexpr uint32_t DT_MODIFYSTRING = 0x10000;
inline constexpr uint32_t DT_WORD_ELLIPSIS = 0x40000;
inline constexpr uint32_t DT_HIDEPREFIX = 0x100000;
inline constexpr uint32_t DT_PREFIXONLY = 0x200000;

// What the drawing needs of a device: widths, the line height and output.
class TWideTextDevice {
public:
  virtual ~TWideTextDevice() = default;
  // The width of one character: one UTF-16 unit or a surrogate pair.
  virtual int CharWidth(std::u16string_view character) = 0;
  virtual int LineHeight() = 0;
  // Text with its top-left corner at (x, y); clip: the rectangle it is cut to, or null.
  virtual void TextOut(int x, int y, std::u16string_view text, const QRect* clip) = 0;
  // A one-pixel line from left to right (exclusive) at y.
  virtual void Underline(int left, int right, int y, const QRect* clip) = 0;
};

// The device over a canvas, in its font and text colour.
class TCanvasTextDevice : public TWideTextDevice {
public:
  // Underlines are drawn in textColor, which should be the canvas's text colour.
  TCanvasTextDevice(TCanvas& canvas, TColor textColor) : canvas_(canvas), textColor_(textColor) {}
  int CharWidth(std::u16string_view character) override;
  int LineHeight() override;
  void TextOut(int x, int y, std::u16string_view text, const QRect* clip) override;
  void Underline(int left, int right, int y, const QRect* clip) override;

private:
  TCanvas& canvas_;
  TColor textColor_;
};

// One measured line: the characters that fit, their extent, how the line ended (0 at the text's
// end or at a break, 1 by a single CR or LF, 2 by CR LF) and where the next line starts.
struct TWideLine {
  size_t Count = 0;
  int Extent = 0;
  int EndKind = 0;
  size_t Next = 0;
};

struct TWideLineOptions {
  int MaxWidth = 0;
  bool WordBreak = false;
  bool BreakAnywhere = false;  // a line without blanks may break inside its word
  bool LineEnds = true;        // CR and LF end lines
  bool StopPastWidth = false;  // stop measuring once the extent passes MaxWidth
};

// Measures the line starting at start; widths, when given, receives each character's width
// (a surrogate pair: its width, then 0).
TWideLine MeasureWideLine(TWideTextDevice& device, std::u16string_view text, size_t start,
                          const TWideLineOptions& options, std::vector<int>* widths = nullptr);

// Draws text (length -1: up to its first zero character) in rect with DT_* flags and returns
// the height of the text. With DT_CALCRECT nothing is drawn and rect becomes the text's extent.
// With DT_MODIFYSTRING, modified (when given) receives the text as shortened by an ellipsis.
int DrawTextWide(TWideTextDevice& device, std::u16string_view text, int32_t length, QRect& rect, uint32_t flags,
                 std::u16string* modified = nullptr);

}  // namespace qm
