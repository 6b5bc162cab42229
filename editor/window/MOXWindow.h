// The editor control a form places: one document in up to four panes of a split window. It
// owns the kernel, the settings object, the document handle and the panes, lends the kernel
// its drawers and analyzers (its own defaults unless the host lends others), and turns the
// kernel's and the controllers' callbacks into its published events.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <QFont>
#include <QMenu>
#include <QPointer>

#include "editor/control/ClickAnalyzer.h"
#include "editor/control/MOXConfiguration.h"
#include "editor/control/MOXDocInterface.h"
#include "editor/control/MOXKernel.h"
#include "editor/control/MOXView.h"
#include "editor/control/ScrollStepGroup.h"
#include "editor/control/TokenAnalyzer.h"
#include "editor/draw/BackDraw.h"
#include "editor/draw/DrawAnalyzer.h"
#include "editor/draw/EditorDraw.h"
#include "editor/draw/GaugeDraw.h"
#include "editor/draw/NumberDraw.h"
#include "editor/window/DesktopMouseSystem.h"
#include "editor/window/KernelDragState.h"
#include "editor/window/FinderWindow.h"
#include "editor/window/FontWidthTable.h"
#include "editor/window/MOXControlerClipboard.h"
#include "editor/window/MOXWindowDrawerSlot.h"
#include "editor/window/MOXWindowEvents.h"
#include "editor/window/MouseExtension.h"
#include "editor/window/MultiWindow.h"
#include "editor/window/RowPainter.h"
#include "platform/gui/LogFont.h"
#include "platform/rtl/Component.h"

namespace qm {

class TFontTableKernelFont;
class TMOXPane;
class TMOXParserPackage;

enum class TMOXScrollGroup : uint8_t { HorzScroll, HorzSkip, VertScroll, VertSkip };

class TMOXWindow : public TMultiWindow, public TObject, public TFinderWindow, public TMOXWindowEvents {
public:
  // The font every window starts with ("FixedSys" resolves to the fixed Japanese face).
  static constexpr const char* kDefaultFaceName = "FixedSys";
  static constexpr int32_t kDefaultPointSize = 14;
  // The logical font of those two.
  static TLogFont DefaultFont();

  explicit TMOXWindow(QWidget* parent = nullptr);
  ~TMOXWindow() override;

  TMOXDocInterface& Doc() override { return *doc_; }
  TMOXConfiguration& Config() { return *config_; }
  // Takes the settings of source (another window's, say) into this window's own.
  void SetConfig(const TMOXConfiguration& source) { config_->Assign(source); }
  TMOXKernel& Kernel() { return *kernel_; }
  TMarkerList& GetMarkers() { return kernel_->Markers(); }

  // The active pane, re-validated first: a pane that cannot take the focus gives way (slot 0
  // to 1, then 2, else 3; any other to 3); without one, slot 3.
  TMOXView* GetActiveView();
  TMOXPane* GetActivePane();
  // Null for an index outside 0-3.
  TMOXView* GetView(int index);
  TMOXPane* GetMOXPane(int index) const;
  void InvalidatePanes();
  void UpdateLayout() { kernel_->UpdateLayout(); }
  void FocusActivePane();
  // Null returns to plain text.
  void SetParserPackage(TMOXParserPackage* package);

  // Drawers and analyzers: a lent object stays its lender's and must outlive its use here;
  // null brings back the window's own default.
  TBackDraw* BackDraw() const { return backDraw_.Get(); }
  TEditorDraw* EditorDraw() const { return editorDraw_.Get(); }
  TDrawAnalyzer* DrawAnalyzer() const { return drawAnalyzer_.Get(); }
  TGaugeDraw* GaugeDraw() const { return gaugeDraw_.Get(); }
  TNumberDraw* NumberDraw() const { return numberDraw_.Get(); }
  TTokenAnalyzer* TokenAnalyzer() const { return tokenAnalyzer_.Get(); }
  bool OwnsBackDraw() const { return backDraw_.Owned(); }
  bool OwnsEditorDraw() const { return editorDraw_.Owned(); }
  bool OwnsDrawAnalyzer() const { return drawAnalyzer_.Owned(); }
  bool OwnsGaugeDraw() const { return gaugeDraw_.Owned(); }
  bool OwnsNumberDraw() const { return numberDraw_.Owned(); }
  bool OwnsTokenAnalyzer() const { return tokenAnalyzer_.Owned(); }
  virtual void SetBackDraw(TBackDraw* drawer);
  virtual void SetEditorDraw(TEditorDraw* drawer);
  virtual void SetDrawAnalyzer(TDrawAnalyzer* analyzer);
  virtual void SetGaugeDraw(TGaugeDraw* drawer);
  virtual void SetNumberDraw(TNumberDraw* drawer);
  virtual void SetTokenAnalyzer(TTokenAnalyzer* analyzer);
  TEditorDrawers Drawers() const;

  // The window's font; the kernel measures it with normal weight.
  const TLogFont& Font() const { return font_; }
  void SetFont(const TLogFont& font);

  // Fixed-pitch emulation: each change rebuilds the emulation set-up.
  TFontEmuBasePitch BasePitch() const { return basePitch_; }
  void SetBasePitch(TFontEmuBasePitch value);
  bool FixedEmulation() const { return fixedEmulation_; }
  void SetFixedEmulation(bool value);
  TFontEmuRoundStyle RoundStyle() const { return roundStyle_; }
  void SetRoundStyle(TFontEmuRoundStyle value);

  bool BlinkCaret() const { return blinkCaret_; }
  void SetBlinkCaret(bool value);
  // The scroll groups refresh the bars; the skip groups are read at each press.
  const TScrollStepGroup& ScrollStepGroup(TMOXScrollGroup which) const;
  void SetScrollStepGroup(TMOXScrollGroup which, const TScrollStepGroup& group);
  int32_t ScrollStep(TMOXScrollGroup which, int32_t pageSize) const;
  // Off: the window scrolls the pane under the mouse (else the focused one) by the wheel.
  bool OSWheel() const { return osWheel_; }
  void SetOSWheel(bool value);

  // The split window's, then the kernel hears whether the panes sit in a sunken border.
  void SetBorderStyle(TBorderStyle style);
  void SetCtl3D(bool on);
  // The split window's, then every pane's input follows; while off, the window forwards
  // presses to the pane under them.
  void SetEnabledView(bool on);

  // Not owned; shown by a pane's context-menu request that no handler took.
  QMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

  // The document's progress callback.
  TProcessEvent OnProcess() const { return kernel_->Document().OnProcess; }
  void SetOnProcess(TProcessEvent event) { kernel_->Document().OnProcess = event; }

  // Shared by the panes' mouse input: click series and the middle-button auto-scroll.
  TClickAnalyzer& ClickAnalyzer() { return clickAnalyzer_; }
  const TMouseSystem& MouseSystem() const { return mouseSystem_; }
  TMouseExtension& MouseExtension() { return mouseExtension_; }
  TControlerClipboard& Clipboard() { return clipboard_; }
  // The kernel's running drag, shared by the panes' drag and drop.
  TKernelDragState& DragState() { return *dragState_; }

  // TFinderWindow
  TComponent& FinderComponent() override { return *component_; }
  TMOXUpdateEvent& UpdateHandler() override { return OnUpdate; }
  bool HoldsView(const TMOXView* view) const override;

  // The emulation identifier: empty without the emulation.
  virtual std::string GetEmulationID() const;
  // The measurer of a new width table in font; none without the emulation.
  virtual std::unique_ptr<TCharWidthMeasurer> GetEmulation(const QFont& font);

  // What the panes tell their window.
  void PaneFocused(TMOXPane& pane);
  bool PaneWheel(TMOXPane& pane, const QWheelEvent& event);
  void FireCaretNotify() { Fire(OnCaretNotify); }
  void FireChangeInsMode() { Fire(OnChangeInsMode); }
  void FireKeyPunch(int32_t key, int32_t keyData);
  void FireShortCut(int32_t command);

protected:
  // For descendants whose default drawers differ: they call InstallDefaults once constructed.
  struct TDeferDefaults {};
  TMOXWindow(QWidget* parent, TDeferDefaults);
  void InstallDefaults();

  virtual std::unique_ptr<TBackDraw> CreateBackDraw();
  virtual std::unique_ptr<TEditorDraw> CreateEditorDraw();
  virtual std::unique_ptr<TDrawAnalyzer> CreateDrawAnalyzer();
  virtual std::unique_ptr<TGaugeDraw> CreateGaugeDraw();
  virtual std::unique_ptr<TNumberDraw> CreateNumberDraw();
  virtual std::unique_ptr<TTokenAnalyzer> CreateTokenAnalyzer();
  virtual void FreeBackDraw(std::unique_ptr<TBackDraw> drawer) { drawer.reset(); }
  virtual void FreeEditorDraw(std::unique_ptr<TEditorDraw> drawer) { drawer.reset(); }
  virtual void FreeDrawAnalyzer(std::unique_ptr<TDrawAnalyzer> analyzer) { analyzer.reset(); }
  virtual void FreeGaugeDraw(std::unique_ptr<TGaugeDraw> drawer) { drawer.reset(); }
  virtual void FreeNumberDraw(std::unique_ptr<TNumberDraw> drawer) { drawer.reset(); }
  virtual void FreeTokenAnalyzer(std::unique_ptr<TTokenAnalyzer> analyzer) { analyzer.reset(); }

  // The kernel measures anew when the identifier changed.
  void RebuildEmulation();

  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void BindKernel();
  void MakePanes();
  void FreeDrawers();
  void RebindPanes();
  template <class T, class Bind>
  void Replace(TMOXWindowDrawerSlot<T>& slot, T* object, std::unique_ptr<T> (TMOXWindow::*create)(),
               void (TMOXWindow::*dispose)(std::unique_ptr<T>), Bind bind);
  void Fire(const TNotifyEvent& event) {
    if (event) event(this);
  }

  // Events (MOXWindowEvents.cpp).
  void KernelNotified(TKernelInfo code, intptr_t value);
  bool KernelQueried(TKernelInfo code, intptr_t& value);
  void UndoChanged(TObject* sender);
  void UpdateBegun(TObject* sender, int32_t index);
  void LineUpdated(TObject* sender, const TDPUpdateLine& data);
  void UpdateEnded(TObject* sender);
  void LineAnalyzed(TObject* sender, const TDPAnalyzeLine& data);
  void DocumentIO(TObject* sender, TDocumentIO code);
  void HotspotQueried(TObject* sender, int32_t x, int32_t y, bool& hotspot, TLinePosition& start,
                      TLinePosition& end);
  void HotspotClicked(TObject* sender, TLinePosition start, TLinePosition end);
  void ViewClicked(TObject* sender, int32_t x, int32_t y);
  void NumberClicked(TObject* sender, int32_t index);
  bool SunkenBorder() const { return Ctl3D() && BorderStyle() == TBorderStyle::Single; }

  // Mouse forwarding and the wheel (MOXWindowInput.cpp).
  TMOXPane* VisiblePaneAt(QPoint global) const;
  bool Forward(QMouseEvent* event, bool press);
  bool Usable(const TMOXPane* pane) const;

  std::unique_ptr<TMOXKernel> kernel_;
  std::unique_ptr<TKernelDragState> dragState_;
  TFontTableKernelFont* kernelFont_ = nullptr;
  std::unique_ptr<TMOXConfiguration> config_;
  std::unique_ptr<TMOXDocInterface> doc_;
  std::unique_ptr<TComponent> component_;
  TDesktopMouseSystem mouseSystem_;
  TClickAnalyzer clickAnalyzer_{mouseSystem_};
  TMouseExtension mouseExtension_;
  TMOXControlerClipboard clipboard_;
  std::array<TMOXPane*, kPaneCount> panes_{};
  TMOXPane* activePane_ = nullptr;

  TMOXWindowDrawerSlot<TBackDraw> backDraw_;
  TMOXWindowDrawerSlot<TEditorDraw> editorDraw_;
  TMOXWindowDrawerSlot<TDrawAnalyzer> drawAnalyzer_;
  TMOXWindowDrawerSlot<TGaugeDraw> gaugeDraw_;
  TMOXWindowDrawerSlot<TNumberDraw> numberDraw_;
  TMOXWindowDrawerSlot<TTokenAnalyzer> tokenAnalyzer_;

  TLogFont font_;
  bool osWheel_ = true;
  bool forwarding_ = false;
  TFontEmuBasePitch basePitch_ = TFontEmuBasePitch::bpCell;
  bool blinkCaret_ = true;
  bool fixedEmulation_ = false;
  TFontEmuRoundStyle roundStyle_ = TFontEmuRoundStyle::rsSJIS;
  std::array<TScrollStepGroup, 4> scrollGroups_{};
  QPointer<QMenu> popupMenu_;
};

}  // namespace qm
