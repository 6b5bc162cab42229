// The editor window: construction, destruction and its plain properties.
#include "editor/window/MOXWindow.h"

#include "editor/control/DefaultKeyBindings.h"
#include "editor/control/EditorServices.h"
#include "editor/draw/ShareWorkMemory.h"
#include "editor/window/FontTableKernelFont.h"
#include "editor/window/MOXPane.h"

namespace qm {

namespace {

// Builds the editor window around one kernel, keeps its plain properties and takes everything down
// in a fixed order. Construction has two stages: the first makes the kernel, font, configuration
// and panes, the second creates the default drawers and analyzers and hands them to the kernel and
// the panes. After that the setters store a value and pass the change on to the kernel, the kernel
// font or the panes.
constexpr int kInitialWidth = 200;
constexpr int kInitialHeight = 150;
// Point sizes become pixel heights at the stored form's 96 pixels per inch.
constexpr int32_t kPixelsPerInch = 96;
constexpr int kClickSeries = 2;

TShareWorkMemory& WorkMemory() {
  // Without initialized editor services the window falls back on the shared instance, so it can
  // still be constructed.
  return TEditorServices::Initialized() ? TEditorServices::Current().WorkMemory() : TShareWorkMemory::Instance();
}

}  // namespace

TLogFont TMOXWindow::DefaultFont() {
  TLogFont font;
  font.FaceName = kDefaultFaceName;
  // Adding 36, half of 72, rounds to the nearest pixel: 14 points give (1344 + 36) / 72 = 19. The
  // minus sign asks for character height rather than cell height, as is usual for logical fonts.
  font.Height = -((kDefaultPointSize * kPixelsPerInch + 36) / 72);
  font.CharSet = SHIFTJIS_CHARSET;
  font.PitchAndFamily = FIXED_PITCH;
  return font;
}

// InstallDefaults calls virtual Create methods, which do not reach a descendant's overrides while
// this constructor runs. Descendants with other drawers therefore take the deferring constructor
// and call InstallDefaults themselves.
TMOXWindow::TMOXWindow(QWidget* parent) : TMOXWindow(parent, TDeferDefaults{}) { InstallDefaults(); }

TMOXWindow::TMOXWindow(QWidget* parent, TDeferDefaults)
    : TMultiWindow(parent),
      kernel_(std::make_unique<TMOXKernel>(WorkMemory())),
      dragState_(std::make_unique<TKernelDragState>(*kernel_)),
      component_(std::make_unique<TComponent>()),
      font_(DefaultFont()) {
  clickAnalyzer_.SetMaxCount(kClickSeries);
  BindKernel();
  kernelFont_ = &TFontTableKernelFont::Install(*kernel_);
  kernelFont_->SetEmulation([this](const QFont& font) { return GetEmulation(font); });
  kernelFont_->SetLogFont(font_);
  StoreDefaultKeyBindings(kernel_->KeyMap());
  // The configuration chains its answers in front of the window's.
  config_ = std::make_unique<TMOXConfiguration>(*kernel_);
  // The drawer slots are still null here; the panes get their drawers from the RebindPanes call
  // that ends InstallDefaults.
  MakePanes();
  doc_ = std::make_unique<TMOXDocInterface>(*kernel_);
  resize(kInitialWidth, kInitialHeight);
}

TMOXWindow::~TMOXWindow() {
  // The finder hears of the window's end before anything it could touch goes.
  component_.reset();
  // Cleared before the panes are deleted so that it never points at a destroyed one.
  activePane_ = nullptr;
  for (TMOXPane*& pane : panes_) {
    delete pane;
    pane = nullptr;
  }
  // The drawers go after the panes that were bound to them and before the kernel.
  FreeDrawers();
  doc_.reset();
  config_.reset();
  // The hooks lead back into this window, so they are cut before the remaining teardown can
  // trigger them.
  kernel_->NotifyHook = {};
  kernel_->InfoHook = {};
  // A drag still held by a partner lets go of the kernel before it goes.
  dragState_.reset();
  kernel_.reset();
}

void TMOXWindow::MakePanes() {
  for (int i = 0; i < kPaneCount; ++i) {
    panes_[static_cast<size_t>(i)] = new TMOXPane(*this, i);
    SetPane(i, panes_[static_cast<size_t>(i)]);
  }
}

void TMOXWindow::InstallDefaults() {
  drawAnalyzer_.SetOwned(CreateDrawAnalyzer());
  backDraw_.SetOwned(CreateBackDraw());
  editorDraw_.SetOwned(CreateEditorDraw());
  numberDraw_.SetOwned(CreateNumberDraw());
  gaugeDraw_.SetOwned(CreateGaugeDraw());
  tokenAnalyzer_.SetOwned(CreateTokenAnalyzer());
  // The kernel receives plain pointers while the slots keep ownership.
  kernel_->SetDrawAnalyzer(drawAnalyzer_.Get());
  kernel_->SetBackDraw(backDraw_.Get());
  kernel_->SetEditorDraw(editorDraw_.Get());
  kernel_->SetNumberDraw(numberDraw_.Get());
  kernel_->SetGaugeDraw(gaugeDraw_.Get());
  kernel_->SetTokenAnalyzer(tokenAnalyzer_.Get());
  RebindPanes();
}

TMOXPane* TMOXWindow::GetMOXPane(int index) const {
  return index >= 0 && index < kPaneCount ? panes_[static_cast<size_t>(index)] : nullptr;
}

TMOXView* TMOXWindow::GetView(int index) {
  TMOXPane* pane = GetMOXPane(index);
  return pane ? &pane->View() : nullptr;
}

bool TMOXWindow::HoldsView(const TMOXView* view) const {
  // Slots are null while panes are being made and after they are deleted, hence the test on each.
  for (TMOXPane* pane : panes_)
    if (pane && &pane->View() == view) return true;
  return false;
}

void TMOXWindow::InvalidatePanes() {
  for (TMOXPane* pane : panes_) pane->InvalidateAll();
}

void TMOXWindow::FocusActivePane() {
  if (TMOXPane* pane = GetActivePane()) pane->setFocus(Qt::OtherFocusReason);
}

void TMOXWindow::SetParserPackage(TMOXParserPackage* package) {
  kernel_->SetParserPackage(package);
  InvalidatePanes();
}

void TMOXWindow::SetFont(const TLogFont& font) {
  font_ = font;
  kernelFont_->SetLogFont(font_);
}

void TMOXWindow::SetBasePitch(TFontEmuBasePitch value) {
  if (value == basePitch_) return;
  basePitch_ = value;
  RebuildEmulation();
}

void TMOXWindow::SetFixedEmulation(bool value) {
  if (value == fixedEmulation_) return;
  fixedEmulation_ = value;
  RebuildEmulation();
}

void TMOXWindow::SetRoundStyle(TFontEmuRoundStyle value) {
  if (value == roundStyle_) return;
  roundStyle_ = value;
  RebuildEmulation();
}

void TMOXWindow::SetBlinkCaret(bool value) {
  if (value == blinkCaret_) return;
  blinkCaret_ = value;
  RebindPanes();
}

const TScrollStepGroup& TMOXWindow::ScrollStepGroup(TMOXScrollGroup which) const {
  return scrollGroups_[static_cast<size_t>(which)];
}

int32_t TMOXWindow::ScrollStep(TMOXScrollGroup which, int32_t pageSize) const {
  // The qualifier is needed because the member of the same name hides the free function.
  return qm::ScrollStep(ScrollStepGroup(which), pageSize);
}

void TMOXWindow::SetScrollStepGroup(TMOXScrollGroup which, const TScrollStepGroup& group) {
  TScrollStepGroup& kept = scrollGroups_[static_cast<size_t>(which)];
  if (kept == group) return;
  kept = group;
  for (TMOXPane* pane : panes_) {
    if (which == TMOXScrollGroup::HorzScroll) pane->RefreshHorzScrollBar();
    if (which == TMOXScrollGroup::VertScroll) pane->RefreshVertScrollBar();
  }
}

void TMOXWindow::SetOSWheel(bool value) {
  if (value == osWheel_) return;
  osWheel_ = value;
  for (TMOXPane* pane : panes_) pane->SetIntelliMouseMode(value);
}

void TMOXWindow::SetBorderStyle(TBorderStyle style) {
  TMultiWindow::SetBorderStyle(style);
  // Sent after the base call, because SunkenBorder reads the style just set; it is true only for a
  // single border with Ctl3D on.
  kernel_->Notify(TKernelInfo::GaugeFrame, SunkenBorder());
}

void TMOXWindow::SetCtl3D(bool on) {
  TMultiWindow::SetCtl3D(on);
  kernel_->Notify(TKernelInfo::GaugeFrame, SunkenBorder());
}

void TMOXWindow::SetEnabledView(bool on) {
  TMultiWindow::SetEnabledView(on);
  // Enabled panes take their own input again, so a forwarding still under way ends here.
  if (on) forwarding_ = false;
  for (TMOXPane* pane : panes_) pane->SetViewEnabled(on);
}

void TMOXWindow::RebindPanes() {
  for (TMOXPane* pane : panes_)
    if (pane) pane->Rebind();
}

}  // namespace qm
