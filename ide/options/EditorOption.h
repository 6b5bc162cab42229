// The editor options: how every editor page edits, shows and scrolls its text, kept in the
// registry under the published names below, and copied onto a page's editor window.
#pragma once

#include <cstdint>
#include <string>

#include "editor/document/MOXDef.h"
#include "foundation/CustomStore.h"
#include "ide/options/EditorOptionTypes.h"
#include "platform/gui/LogFont.h"

namespace qm {

class TMOXWindowEx;
class TProgNumberDraw;

class TEditorOption : public TCustomStore {
public:
  TEditorOption();

  // The Perl file extensions, without dots, separated by ";".
  std::string FileExt = "pl;pm;cgi";
  bool SmartReturn = true;
  TWhiteSpaceStyle WhiteFillStyle = TWhiteSpaceStyle::wsSpace;
  TWhiteSpaceStyle TabStyle = TWhiteSpaceStyle::wsSpace;
  bool OWReturnStyle = false;
  bool FreeCursor = true;
  bool LoopCursor = true;
  bool AutoHideCursor = false;
  bool SyncScrollCursor = false;
  bool AutoIndent = true;
  bool BSUnindent = true;
  TWhiteSpaceStyle IndentFillStyle = TWhiteSpaceStyle::wsSpace;
  int32_t TabLength = 2;
  bool ShowCaretLine = false;
  bool ShowGauge = true;
  bool ShowLineNumber = true;
  bool FullSelect = true;
  bool InvertCaretLine = false;
  bool InvertSelect = false;
  // Kept as stored; the window's font resolves it to an installed face.
  std::string FontName = "ＭＳ ゴシック";
  int32_t FontSize = 10;
  uint8_t FontCharset = DEFAULT_CHARSET;
  // Only kept: the font page lists fonts with the three filters below.
  bool FontEnumTrueType = true;
  bool FontEnumSJIS = false;
  bool FontEnumFixedPitch = false;
  bool ShowNarrowSpace = false;
  bool ShowWideSpace = false;
  bool ShowTab = false;
  bool ShowReturn = false;
  bool ShowEOF = true;
  bool ShowRightLine = true;
  int32_t LeftMargin = 4;
  int32_t RightMargin = 80;
  int32_t TopMargin = 0;
  int32_t BottomMargin = 0;
  bool EmuBackSlash = false;
  TFontEmuBasePitch EmuBasePitch = TFontEmuBasePitch::bpCell;
  bool EmuZeroSlash = false;
  bool EmuFixedPitch = false;
  TFontEmuRoundStyle EmuRoundStyle = TFontEmuRoundStyle::rsSJIS;
  // The starting state of the font page's list filters.
  bool FixedPitchFont = false;
  bool SJISFont = false;
  bool TrueTypeFont = true;
  bool OSWheel = false;
  int32_t WheelScrollCount = 3;
  TPageScrollKind HorzPageScroll = TPageScrollKind::psk1of2Page;
  TPageScrollKind HorzSkipScroll = TPageScrollKind::pskPage;
  TPageScrollKind VertPageScroll = TPageScrollKind::psk1of2Page;
  TPageScrollKind VertSkipScroll = TPageScrollKind::pskPage;
  TMOXDrawMarkStyle SpaceMarkStyle = TMOXDrawMarkStyle::msDotCenter;
  TMOXDrawMarkStyle TabMarkStyle = TMOXDrawMarkStyle::msArrowCenter;
  TMOXDrawMarkStyle WideSpaceMarkStyle = TMOXDrawMarkStyle::msBox;
  bool ShowHorzScrollBar = true;
  bool ShowHorzSeparater = true;
  bool ShowHorzSkipButton = false;
  bool ShowVertScrollBar = true;
  bool ShowVertSeparater = true;
  bool ShowVertSkipButton = true;

  // The font the editor windows get: FontName, FontSize in points and FontCharset.
  TLogFont EditorFont() const;
  // Copies the options onto a page's editor window, its configuration and its line-number
  // drawer, then lets the window measure and paint anew.
  void Apply(TMOXWindowEx& window, TProgNumberDraw& numberDraw) const;

protected:
  const TStoreProperties& PublishedProperties() const override;
};

// The height of a logical font of the given point size at the editor's 96 pixels per inch,
// rounded as the editor window rounds its own default font.
int32_t LogFontHeightOfPoints(int32_t points);

}  // namespace qm
