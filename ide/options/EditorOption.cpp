// The editor options and how a page's editor window takes them.
#include "ide/options/EditorOption.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "editor/control/KernelValueRanges.h"
#include "editor/draw/ProgNumberDraw.h"
#include "editor/window/MOXWindowEx.h"

namespace qm {

namespace {

// The editor window turns its own point sizes into pixels at this resolution.
constexpr int64_t kPixelsPerInch = 96;

// Reads the whole group, changes only its page divisor and writes it back, so the group's other
// steps survive. For example pskPage gives 1 and psk1of2Page gives -2.
void SetPageDivisor(TMOXWindow& window, TMOXScrollGroup which, TPageScrollKind kind) {
  TScrollStepGroup group = window.ScrollStepGroup(which);
  group.PageDiv = PageScrollDivisor(kind);
  window.SetScrollStepGroup(which, group);
}

}  // namespace

// Positive points give a negative height, which in a Windows logical font asks for a character
// height rather than a cell height. 10 points become (960 + 36) / 72 = 13, returned as -13.
// Widening to 64 bits before taking the absolute value keeps the smallest 32-bit integer from
// overflowing.
int32_t LogFontHeightOfPoints(int32_t points) {
  // Rounded half away from zero; a size from the registry may be any integer.
  const int64_t magnitude = (std::llabs(int64_t{points}) * kPixelsPerInch + 36) / 72;
  const int64_t height = points < 0 ? magnitude : -magnitude;
  // The height is four thirds of the size, so sizes above about 1.6 billion points no longer fit
  // in 32 bits. The lower bound is the negated maximum, not the minimum, so a caller can negate
  // the result without overflow.
  return static_cast<int32_t>(
      std::clamp<int64_t>(height, -std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()));
}

TEditorOption::TEditorOption() { SetName("Editor"); }

// Sets only the face, height and character set; the remaining fields keep the defaults of
// TLogFont. The font is built anew on each call, so it follows the current option values.
TLogFont TEditorOption::EditorFont() const {
  TLogFont font;
  font.FaceName = FontName;
  font.Height = LogFontHeightOfPoints(FontSize);
  font.CharSet = FontCharset;
  return font;
}

// A one-way copy: the options themselves are not changed, and a later change of an option reaches
// the window only when Apply runs again. The settings are spread over the window, its
// configuration and the kernel inside that configuration.
void TEditorOption::Apply(TMOXWindowEx& window, TProgNumberDraw& numberDraw) const {
  TMOXConfiguration& config = window.Config();
  TMOXKernel& kernel = config.Kernel();
  TKernelOptions& options = kernel.Options;

  // The drawer's switch hides the numbers; the kernel always keeps the column for the marks.
  numberDraw.SetShowNumber(ShowLineNumber);
  kernel.SetShowNumber(true);

  // The reference points into the kernel, so these assignments take effect there directly, with no
  // write-back. Settings that have a setter on the kernel, the configuration or the window go
  // through it instead.
  options.AutoHideCursor = AutoHideCursor;
  options.SmartReturn = SmartReturn;
  options.FillStyle = WhiteFillStyle;
  options.TabStyle = TabStyle;
  options.OverWriteReturn = OWReturnStyle;
  kernel.SetFreeCursor(FreeCursor);
  options.LoopCursor = LoopCursor;
  options.SyncScrollCursor = SyncScrollCursor;
  options.AutoIndent = AutoIndent;
  options.BSUnindent = BSUnindent;
  options.IndentStyle = IndentFillStyle;
  kernel.SetTabLength(TabLength);
  kernel.SetShowGauge(ShowGauge);
  kernel.SetFullSelect(FullSelect);
  config.SetInvertSelect(InvertSelect);
  config.SetInvertCaretLine(InvertCaretLine);

  // The window gets a complete logical font, so name, size and character set change together in
  // one call.
  window.SetFont(EditorFont());

  kernel.SetShowCaretLine(ShowCaretLine);
  config.SetShowSpace(ShowNarrowSpace);
  config.SetShowWideSpace(ShowWideSpace);
  config.SetShowTab(ShowTab);
  config.SetShowReturn(ShowReturn);
  config.SetShowEOF(ShowEOF);
  config.SetShowLimitLine(ShowRightLine);
  // The size is set whether or not ShowRightLine is on, so hiding the line does not lose the
  // margin.
  kernel.SetLimitSize(RightMargin);
  kernel.SetTopMargin(TopMargin);
  kernel.SetBottomMargin(BottomMargin);
  kernel.SetMargin(LeftMargin);

  window.SetBackSlash(EmuBackSlash);
  window.SetZeroSlash(EmuZeroSlash);
  window.SetFixedEmulation(EmuFixedPitch);
  window.SetBasePitch(EmuBasePitch);
  window.SetRoundStyle(EmuRoundStyle);
  window.SetOSWheel(OSWheel);
  // The window scrolls by the wheel itself only while the system's wheel handling is off.
  options.AutoScroll = !OSWheel;
  // A stored count may be any 32-bit integer, so it is brought into the permitted range here. The
  // option keeps its own value, and a save writes that one back.
  options.WheelScrollCount = kScrollCountRange.Clamp(WheelScrollCount);

  // Each direction has one divisor for page scrolling and one for skipping. With the default
  // options the scroll groups get -2 and the skip groups get 1.
  SetPageDivisor(window, TMOXScrollGroup::HorzScroll, HorzPageScroll);
  SetPageDivisor(window, TMOXScrollGroup::HorzSkip, HorzSkipScroll);
  SetPageDivisor(window, TMOXScrollGroup::VertScroll, VertPageScroll);
  SetPageDivisor(window, TMOXScrollGroup::VertSkip, VertSkipScroll);

  config.SetSpaceMarkStyle(SpaceMarkStyle);
  config.SetTabMarkStyle(TabMarkStyle);
  config.SetWideSpaceMarkStyle(WideSpaceMarkStyle);
  window.SetShowHorzScrollBar(ShowHorzScrollBar);
  window.SetShowHorzSeparater(ShowHorzSeparater);
  window.SetShowHorzSkipButton(ShowHorzSkipButton);
  window.SetShowVertScrollBar(ShowVertScrollBar);
  window.SetShowVertSeparater(ShowVertSeparater);
  window.SetShowVertSkipButton(ShowVertSkipButton);

  // Must stay last: the layout is worked out from the font, margins, scroll bars and other
  // settings made above, so a setting added below this call would miss the update.
  window.UpdateLayout();
}

const TStoreProperties& TEditorOption::PublishedProperties() const {
  using O = TEditorOption;
  // Built on the first call and shared by every instance, since it holds member pointers and not
  // values. The strings are the stored names: changing one, even its spelling, leaves values saved
  // earlier unread. FileExt and the font list filters are listed here but not used by Apply. A new
  // option needs its field, an entry here and, if the window is to follow it, a line in Apply.
  static const TStoreProperties properties{
      Published("FileExt", &O::FileExt),
      Published("SmartReturn", &O::SmartReturn),
      Published("WhiteFillStyle", &O::WhiteFillStyle),
      Published("TabStyle", &O::TabStyle),
      Published("OWReturnStyle", &O::OWReturnStyle),
      Published("FreeCursor", &O::FreeCursor),
      Published("LoopCursor", &O::LoopCursor),
      Published("AutoHideCursor", &O::AutoHideCursor),
      Published("SyncScrollCursor", &O::SyncScrollCursor),
      Published("AutoIndent", &O::AutoIndent),
      Published("BSUnindent", &O::BSUnindent),
      Published("IndentFillStyle", &O::IndentFillStyle),
      Published("TabLength", &O::TabLength),
      Published("ShowCaretLine", &O::ShowCaretLine),
      Published("ShowGauge", &O::ShowGauge),
      Published("ShowLineNumber", &O::ShowLineNumber),
      Published("FullSelect", &O::FullSelect),
      Published("InvertCaretLine", &O::InvertCaretLine),
      Published("InvertSelect", &O::InvertSelect),
      Published("FontName", &O::FontName),
      Published("FontSize", &O::FontSize),
      Published("FontCharset", &O::FontCharset),
      Published("FontEnumTrueType", &O::FontEnumTrueType),
      Published("FontEnumSJIS", &O::FontEnumSJIS),
      Published("FontEnumFixedPitch", &O::FontEnumFixedPitch),
      Published("ShowNarrowSpace", &O::ShowNarrowSpace),
      Published("ShowWideSpace", &O::ShowWideSpace),
      Published("ShowTab", &O::ShowTab),
      Published("ShowReturn", &O::ShowReturn),
      Published("ShowEOF", &O::ShowEOF),
      Published("ShowRightLine", &O::ShowRightLine),
      Published("LeftMargin", &O::LeftMargin),
      Published("RightMargin", &O::RightMargin),
      Published("TopMargin", &O::TopMargin),
      Published("BottomMargin", &O::BottomMargin),
      Published("EmuBackSlash", &O::EmuBackSlash),
      Published("EmuBasePitch", &O::EmuBasePitch),
      Published("EmuZeroSlash", &O::EmuZeroSlash),
      Published("EmuFixedPitch", &O::EmuFixedPitch),
      Published("EmuRoundStyle", &O::EmuRoundStyle),
      Published("FixedPitchFont", &O::FixedPitchFont),
      Published("SJISFont", &O::SJISFont),
      Published("TrueTypeFont", &O::TrueTypeFont),
      Published("OSWheel", &O::OSWheel),
      Published("WheelScrollCount", &O::WheelScrollCount),
      Published("HorzPageScroll", &O::HorzPageScroll),
      Published("HorzSkipScroll", &O::HorzSkipScroll),
      Published("VertPageScroll", &O::VertPageScroll),
      Published("VertSkipScroll", &O::VertSkipScroll),
      Published("SpaceMarkStyle", &O::SpaceMarkStyle),
      Published("TabMarkStyle", &O::TabMarkStyle),
      Published("WideSpaceMarkStyle", &O::WideSpaceMarkStyle),
      Published("ShowHorzScrollBar", &O::ShowHorzScrollBar),
      Published("ShowHorzSeparater", &O::ShowHorzSeparater),
      Published("ShowHorzSkipButton", &O::ShowHorzSkipButton),
      Published("ShowVertScrollBar", &O::ShowVertScrollBar),
      Published("ShowVertSeparater", &O::ShowVertSeparater),
      Published("ShowVertSkipButton", &O::ShowVertSkipButton),
  };
  return properties;
}

}  // namespace qm
