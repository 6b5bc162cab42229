// The editor window's drawers and analyzers: its defaults, and objects its host lends it.
#include <type_traits>

#include "editor/control/TokenAnalyzerStd.h"
#include "editor/draw/EditorDrawStd.h"
#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"

namespace qm {

std::unique_ptr<TBackDraw> TMOXWindow::CreateBackDraw() { return std::make_unique<TBackDrawStd>(); }
std::unique_ptr<TEditorDraw> TMOXWindow::CreateEditorDraw() { return std::make_unique<TEditorDrawStd>(); }
std::unique_ptr<TDrawAnalyzer> TMOXWindow::CreateDrawAnalyzer() { return std::make_unique<TDrawAnalyzerStd>(); }
std::unique_ptr<TGaugeDraw> TMOXWindow::CreateGaugeDraw() { return std::make_unique<TGaugeDrawStd>(); }
std::unique_ptr<TNumberDraw> TMOXWindow::CreateNumberDraw() { return std::make_unique<TNumberDrawStd>(); }
std::unique_ptr<TTokenAnalyzer> TMOXWindow::CreateTokenAnalyzer() { return std::make_unique<TTokenAnalyzerStd>(); }

TEditorDrawers TMOXWindow::Drawers() const {
  return {editorDraw_.Get(), backDraw_.Get(), numberDraw_.Get(), gaugeDraw_.Get(), drawAnalyzer_.Get()};
}

// The successor is bound to the kernel and the panes before the old object goes, so that
// nothing is left pointing at it. A default is made before anything changes, so a failure
// leaves the slot as it was.
template <class T, class Bind>
void TMOXWindow::Replace(TMOXWindowDrawerSlot<T>& slot, T* object, std::unique_ptr<T> (TMOXWindow::*create)(),
                         void (TMOXWindow::*dispose)(std::unique_ptr<T>), Bind bind) {
  if (object && object == slot.Get()) return;
  std::unique_ptr<T> made = object ? nullptr : (this->*create)();
  std::unique_ptr<T> old = slot.Release();
  if (object)
    slot.SetLent(object);
  else
    slot.SetOwned(std::move(made));
  bind(slot.Get());
  // The panes' displays hold the drawers, not the token analyzer: their input stays, as a
  // host may switch the highlighting from a key's or a short-cut's event.
  if constexpr (!std::is_same_v<T, TTokenAnalyzer>) RebindPanes();
  if (old) (this->*dispose)(std::move(old));
}

void TMOXWindow::SetBackDraw(TBackDraw* drawer) {
  Replace(backDraw_, drawer, &TMOXWindow::CreateBackDraw, &TMOXWindow::FreeBackDraw,
          [this](TBackDraw* d) { kernel_->SetBackDraw(d); });
  InvalidatePanes();
}

void TMOXWindow::SetEditorDraw(TEditorDraw* drawer) {
  Replace(editorDraw_, drawer, &TMOXWindow::CreateEditorDraw, &TMOXWindow::FreeEditorDraw,
          [this](TEditorDraw* d) { kernel_->SetEditorDraw(d); });
  InvalidatePanes();
}

void TMOXWindow::SetDrawAnalyzer(TDrawAnalyzer* analyzer) {
  Replace(drawAnalyzer_, analyzer, &TMOXWindow::CreateDrawAnalyzer, &TMOXWindow::FreeDrawAnalyzer,
          [this](TDrawAnalyzer* a) { kernel_->SetDrawAnalyzer(a); });
  InvalidatePanes();
}

void TMOXWindow::SetGaugeDraw(TGaugeDraw* drawer) {
  Replace(gaugeDraw_, drawer, &TMOXWindow::CreateGaugeDraw, &TMOXWindow::FreeGaugeDraw,
          [this](TGaugeDraw* d) { kernel_->SetGaugeDraw(d); });
  InvalidatePanes();
}

void TMOXWindow::SetNumberDraw(TNumberDraw* drawer) {
  Replace(numberDraw_, drawer, &TMOXWindow::CreateNumberDraw, &TMOXWindow::FreeNumberDraw,
          [this](TNumberDraw* d) { kernel_->SetNumberDraw(d); });
  InvalidatePanes();
}

void TMOXWindow::SetTokenAnalyzer(TTokenAnalyzer* analyzer) {
  Replace(tokenAnalyzer_, analyzer, &TMOXWindow::CreateTokenAnalyzer, &TMOXWindow::FreeTokenAnalyzer,
          [this](TTokenAnalyzer* a) { kernel_->SetTokenAnalyzer(a); });
}

// The kernel lets go of every object first: a drawer leaving a kernel still talks to it.
void TMOXWindow::FreeDrawers() {
  kernel_->SetDrawAnalyzer(nullptr);
  kernel_->SetBackDraw(nullptr);
  kernel_->SetEditorDraw(nullptr);
  kernel_->SetNumberDraw(nullptr);
  kernel_->SetGaugeDraw(nullptr);
  kernel_->SetTokenAnalyzer(nullptr);
  if (auto owned = backDraw_.Release()) FreeBackDraw(std::move(owned));
  if (auto owned = editorDraw_.Release()) FreeEditorDraw(std::move(owned));
  if (auto owned = drawAnalyzer_.Release()) FreeDrawAnalyzer(std::move(owned));
  if (auto owned = gaugeDraw_.Release()) FreeGaugeDraw(std::move(owned));
  if (auto owned = numberDraw_.Release()) FreeNumberDraw(std::move(owned));
  if (auto owned = tokenAnalyzer_.Release()) FreeTokenAnalyzer(std::move(owned));
}

}  // namespace qm
