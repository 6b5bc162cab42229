// The shared heart of one editor window: owns the document and everything its panes share
// (key map, undo recorder, row layout, markers, wrap word sets), holds the settings that are
// not colours, derives the pixel metrics from the font, and tells the panes' controllers
// (view codes) and the drawers and configuration (information codes) about changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/control/EditTextRecorder.h"
#include "editor/control/KernelCodes.h"
#include "editor/control/KernelDrawers.h"
#include "editor/control/KernelFont.h"
#include "editor/control/KernelOptions.h"
#include "editor/control/KernelValueRanges.h"
#include "editor/control/KeyControler.h"
#include "editor/control/MOXLineAnalyzer.h"
#include "editor/control/MOXWordCollection.h"
#include "editor/control/MarkerList.h"
#include "editor/control/SelectAnalyzer.h"
#include "editor/control/TokenAnalyzer.h"
#include "editor/document/MOXDocument.h"
#include "foundation/NotifyStore.h"

namespace qm {

class TMOXParserPackage;
class TShareWorkMemory;

// Asks the host whether a link lies under the client point and, when it does, its range.
using TKernelHotspotQuery =
    TMethod<void(TObject* sender, int32_t x, int32_t y, bool& hotspot, TLinePosition& start, TLinePosition& end)>;
// A link was Ctrl-clicked.
using TKernelClickHotspot = TMethod<void(TObject* sender, TLinePosition start, TLinePosition end)>;
// A left-button press or move while the window keeps the mouse input from the view.
using TKernelClickView = TMethod<void(TObject* sender, int32_t x, int32_t y)>;
// A click in the number column away from the numbers (a marker area).
using TKernelNumberClick = TMethod<void(TObject* sender, int32_t row)>;

class TMOXKernel : public TObject {
public:
  // Rows keep 16-bit lengths and the work buffer holds MaxSize + 2 entries of 8 bytes.
  static constexpr int32_t kMaxSizeLimit = 65533;
  static constexpr int32_t kMinNumberDigits = 4;
  // Bytes per unit of row length in the shared work buffer.
  static constexpr size_t kWorkBytesPerUnit = 8;

  explicit TMOXKernel(TShareWorkMemory& workMemory);
  ~TMOXKernel() override;
  // Deleted because documents, analyzers and drawers hold the kernel by address.
  TMOXKernel(const TMOXKernel&) = delete;
  TMOXKernel& operator=(const TMOXKernel&) = delete;

  // Owned parts.
  TMOXDocument& Document() { return *document_; }
  TKeyControler& KeyMap() { return keyMap_; }
  TEditTextRecorder& Recorder() { return *recorder_; }
  TMOXLineAnalyzer& LineAnalyzer() { return lineAnalyzer_; }
  TSelectAnalyzer& SelectAnalyzer() { return selectAnalyzer_; }
  TMarkerList& Markers() { return markers_; }
  TMOXWordCollection& HeaderWrapWord() { return headerWords_; }
  TMOXWordCollection& FooterWrapWord() { return footerWords_; }
  // The shared work buffer; its address changes when any kernel asks for more.
  char* WorkBuffer() const { return workBuffer_; }

  // Views: one handler per pane's controller, called in registration order.
  void AddView(TViewHandler handler);
  // Removes the record matching both object and routine; false when there is none.
  bool RemoveView(TViewHandler handler);
  int32_t ViewCount() const { return static_cast<int32_t>(views_.size()); }
  void BroadcastToViews(TViewCode code, intptr_t value);
  void RepaintViews() { BroadcastToViews(TViewCode::Repaint, 0); }
  void UpdateLayout();
  // Asks every view for its text-area width; the row bitmap becomes as wide as the widest.
  void UpdateBitmapWidth();

  // Listeners of information codes, called in registration order, then the notify hook.
  void AddListener(TKernelListener listener);
  bool RemoveListener(TKernelListener listener);
  void Notify(TKernelInfo code, intptr_t value);
  // The kernel's own codes (0, 1, 257, 512-521, 782, 1542, 1543); every other goes to the
  // information hook; false when nobody answers.
  bool GetKernelInfo(TKernelInfo code, intptr_t& value);
  // The routine drawers are given to ask GetKernelInfo.
  TKernelInfoHook InfoSource() { return TKernelInfoHook::Of<&TMOXKernel::GetKernelInfo>(this); }

  // Hooks of the window and the configuration.
  TKernelListener NotifyHook;
  TKernelInfoHook InfoHook;
  TNotifyEvent UndoChangeHook;
  TMOXBeginUpdateEvent BeginUpdateHook;
  TMOXUpdateEvent UpdateHook;
  TNotifyEvent EndUpdateHook;
  TMOXAnalyzeEvent AnalyzeHook;
  // Mouse hooks, each raised by a pane's controller (the sender) only when bound.
  TKernelHotspotQuery HotspotQueryHook;
  TKernelClickHotspot ClickHotspotHook;
  TKernelClickView ClickViewHook;
  TKernelNumberClick NumberClickHook;

  // Brackets; only the outermost pair acts.
  void BeginUpdate();
  void EndUpdate();
  int32_t UpdateNesting() const { return updateNesting_; }
  void BeginUndoGroup();
  void EndUndoGroup();
  int32_t UndoGroupNesting() const { return undoGroupNesting_; }
  // A file load is running: no re-wrapping, and controllers refuse edits.
  bool Loading() const { return loadNesting_ > 0; }

  bool GetModified() const { return recorder_->Modified(); }
  void ClearModified() { recorder_->ClearModified(); }
  bool CanUndo() const { return recorder_->CanUndo(); }
  bool CanRedo() const { return recorder_->CanRedo(); }

  // Font. The source is owned; its widths measure every row from the next UpdateFont on.
  void SetFont(std::unique_ptr<TKernelFont> font);
  TKernelFont* Font() const { return font_.get(); }
  // A font has been measured: the settings that need one act at once.
  bool FontSet() const { return fontSet_; }
  void SetEmulationKey(const std::string& key);
  const std::string& EmulationKey() const { return emulationKey_; }
  // Re-measures the font and tells everyone; run after any change of font or emulation.
  void UpdateFont();
  void GetCharWidths(int32_t count, const char16_t* chars, int32_t* widths);
  int32_t GetCharWidth(char16_t ch);

  // Drawers and analyzers, not owned; nullptr detaches.
  void SetBackDraw(TKernelDrawer* drawer) { BindDrawer(backDraw_, drawer); }
  void SetEditorDraw(TKernelDrawer* drawer) { BindDrawer(editorDraw_, drawer); }
  void SetGaugeDraw(TKernelDrawer* drawer) { BindDrawer(gaugeDraw_, drawer); }
  void SetNumberDraw(TKernelNumberDrawer* drawer);
  void SetDrawAnalyzer(TKernelDrawAnalyzer* analyzer);
  void SetTokenAnalyzer(TTokenAnalyzer* analyzer);
  void SetParserPackage(TMOXParserPackage* package);
  TTokenAnalyzer* TokenAnalyzer() const { return tokenAnalyzer_; }
  TKernelNumberDrawer* NumberDraw() const { return numberDraw_; }
  TMOXParserPackage* ParserPackage() const { return parserPackage_; }

  // Settings with an effect; each does nothing when the value is unchanged.
  void SetTopMargin(TMOXMarginWidth value);
  void SetBottomMargin(TMOXMarginWidth value);
  void SetGaugeHeight(int32_t value);
  void SetMargin(TMOXMarginWidth value);
  void SetShowNumber(bool value);
  void SetShowGauge(bool value);
  void SetShowCaretLine(bool value);
  void SetHideSelection(bool value);
  void SetFullSelect(bool value);
  void SetFreeCursor(bool value);
  void SetNumberStyle(TNumberStyle value);
  void SetTabLength(int32_t value);
  void SetMaxLength(int32_t value);
  void SetLimitSize(int32_t value);
  // Values below 1 are ignored; values above kMaxSizeLimit become kMaxSizeLimit.
  void SetMaxSize(int32_t value);
  void SetUseRecorder(bool value);
  void SetHeaderWrap(bool value);
  void SetFooterWrap(bool value);
  void SetHeaderWrapWord(const TWordCollection& words) { headerWords_.Assign(words); }
  void SetFooterWrapWord(const TWordCollection& words) { footerWords_.Assign(words); }
  void SetReturnStyle(TReturnStyle value);
  void SetWordWrap(bool value);
  void SetReturnWrap(bool value);
  void SetKeyMap(const TKeyControler& map) { keyMap_.Assign(map); }
  void SetHorzSmooth(TMOXScrollCount value) { horzSmooth_ = kScrollCountRange.Clamp(value); }
  void SetVertSmooth(TMOXScrollCount value) { vertSmooth_ = kScrollCountRange.Clamp(value); }

  TMOXMarginWidth GetTopMargin() const { return topMargin_; }
  TMOXMarginWidth GetBottomMargin() const { return bottomMargin_; }
  int32_t GetGaugeHeight() const { return gaugeHeight_; }
  TMOXMarginWidth GetMargin() const { return margin_; }
  bool GetShowNumber() const { return showNumber_; }
  bool GetShowGauge() const { return showGauge_; }
  bool GetShowCaretLine() const { return showCaretLine_; }
  bool GetHideSelection() const { return hideSelection_; }
  bool GetFullSelect() const { return fullSelect_; }
  bool GetFreeCursor() const { return freeCursor_; }
  TNumberStyle GetNumberStyle() const { return numberStyle_; }
  int32_t GetTabLength() const { return tabLength_; }
  int32_t GetMaxLength() const { return maxLength_; }
  int32_t GetLimitSize() const { return limitSize_; }
  int32_t GetMaxSize() const { return maxSize_; }
  bool GetUseRecorder() const { return useRecorder_; }
  bool GetHeaderWrap() const;
  bool GetFooterWrap() const;
  TReturnStyle GetReturnStyle() const;
  bool GetWordWrap() const;
  bool GetReturnWrap() const;
  TMOXScrollCount GetHorzSmooth() const { return horzSmooth_; }
  TMOXScrollCount GetVertSmooth() const { return vertSmooth_; }

  // Switches without an effect of their own.
  TKernelOptions Options;
  // Set by the panes' drop targets: 0 none, 1 move, 2 copy or link.
  uint8_t DropState = 0;

  // Derived metrics, in pixels unless stated.
  int32_t CharWidth() const { return charWidth_; }
  int32_t MaxCharWidth() const { return maxCharWidth_; }
  int32_t LineHeight() const { return lineHeight_; }
  int32_t RowHeight() const { return rowHeight_; }
  int32_t BlankWidth() const { return blankWidth_; }
  int32_t TabWidth() const { return tabWidth_; }
  int32_t WrapWidth() const { return wrapWidth_; }
  int32_t LimitPosition() const { return limitPosition_; }
  int32_t WrapColumn() const { return wrapColumn_; }  // columns
  int32_t NumberWidth() const { return numberWidth_; }
  int32_t NumberDigits() const { return numberDigits_; }
  int32_t TextLeft() const { return textLeft_; }
  // The one-row bitmap every pane paints through (made by the window at this size).
  int32_t RowBitmapWidth() const { return rowBitmapWidth_; }
  int32_t RowBitmapHeight() const { return rowBitmapHeight_; }

  // Re-wraps every line unless a load is running.
  void Reformat();

private:
  void BindDrawer(TKernelDrawer*& slot, TKernelDrawer* drawer);
  void DocumentEventHandler(TDocumentNotify code, intptr_t param);
  void CallDocumentHooks(TDocumentNotify code, intptr_t param);
  void WorkMemoryChanged(TShareWorkMemory& memory);
  void GiveRunBuffer();
  void RecorderChanged(TObject* sender);
  void HeaderWordsChanged(TObject* sender);
  void FooterWordsChanged(TObject* sender);

  void UpdateMetrics();
  void UpdateNumberWidth();
  void UpdateWrapColumn();
  void UpdateTextLeft();
  void UpdateWrapParams();
  void LayoutChanged();   // layout broadcast and repaint
  void MetricsChanged();  // UpdateMetrics, then LayoutChanged
  void SetRowMargin(TMOXMarginWidth& margin, TKernelInfo code, TMOXMarginWidth value);
  void NotifyIfChanged(TKernelInfo code, int32_t oldValue, int32_t newValue);

  TShareWorkMemory& workMemory_;
  std::vector<TViewHandler> views_;
  std::unique_ptr<TMOXDocument> document_;
  std::vector<TKernelListener> listeners_;
  TKeyControler keyMap_;
  std::unique_ptr<TEditTextRecorder> recorder_;
  std::unique_ptr<TKernelFont> font_;
  TMOXLineAnalyzer lineAnalyzer_;
  TMOXWordCollection headerWords_;
  TMOXWordCollection footerWords_;
  TSelectAnalyzer selectAnalyzer_;
  TMarkerList markers_;
  char* workBuffer_ = nullptr;
  size_t workBufferSize_ = 0;

  TTokenAnalyzer* tokenAnalyzer_ = nullptr;
  TMOXParserPackage* parserPackage_ = nullptr;
  TKernelDrawAnalyzer* drawAnalyzer_ = nullptr;
  TKernelDrawer* backDraw_ = nullptr;
  TKernelDrawer* editorDraw_ = nullptr;
  TKernelDrawer* gaugeDraw_ = nullptr;
  TKernelNumberDrawer* numberDraw_ = nullptr;

  int32_t gaugeHeight_ = 16;
  int32_t numberWidth_ = 0;
  int32_t maxCharWidth_ = 0;
  int32_t charWidth_ = 0;
  int32_t lineHeight_ = 0;
  int32_t limitSize_ = 80;
  int32_t limitPosition_ = 0;
  int32_t wrapColumn_ = 0;
  int32_t tabLength_ = 4;
  int32_t maxLength_ = 80;
  TMOXMarginWidth margin_ = 0;
  TMOXMarginWidth topMargin_ = 0;
  TMOXMarginWidth bottomMargin_ = 0;
  int32_t rowHeight_ = 0;
  int32_t numberDigits_ = 0;
  int32_t wrapWidth_ = 0;
  int32_t tabWidth_ = 0;
  int32_t cellWidth_ = 0;    // information code 514
  int32_t returnWidth_ = 0;  // information code 517
  int32_t blankWidth_ = 0;
  int32_t textLeft_ = 0;
  int32_t rowBitmapWidth_ = 0;
  int32_t rowBitmapHeight_ = 0;

  bool showGauge_ = false;
  bool showNumber_ = false;
  bool showCaretLine_ = false;
  bool hideSelection_ = false;
  bool freeCursor_ = false;
  bool fullSelect_ = false;
  bool useRecorder_ = true;
  TNumberStyle numberStyle_ = TNumberStyle::nsEditor;

  std::string emulationKey_;
  bool fontSet_ = false;
  int32_t maxSize_ = 0;
  TMOXScrollCount horzSmooth_ = 1;
  TMOXScrollCount vertSmooth_ = 1;

  int32_t loadNesting_ = 0;
  int32_t updateNesting_ = 0;
  int32_t undoGroupNesting_ = 0;
};

}  // namespace qm
