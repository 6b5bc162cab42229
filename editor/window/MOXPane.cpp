// One pane of the editor window: its parts, focus, context menu and wheel.
#include "editor/window/MOXPane.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QWheelEvent>

#include "editor/window/MOXWindow.h"
#include "platform/gui/HintInfo.h"

namespace qm {

// Ties one pane's controller, view, display, caret and input binding together and links them to
// the window that owns the pane. Paint, key, command, selection and hint events go up to the
// window, whose host handlers are called when set. Changes of drawers or blinking come down
// through Rebind, which alters the existing parts in place. The parts refer to one another, so the
// order in which they are made and released matters.
TMOXPane::TMOXPane(TMOXWindow& window, int index)
    : TPane(&window),
      window_(window),
      index_(index),
      controler_(std::make_unique<TMOXControler>(window.Kernel())),
      view_(std::make_unique<TMOXView>(*controler_)),
      horzBar_(window.GetHorzScrollBar(index)),
      vertBar_(window.GetVertScrollBar(index)) {
  controler_->SetClipboard(&window.Clipboard());
  controler_->OnScrolled = TNotifyEvent::Of<&TMOXPane::ControlerScrolled>(this);
  controler_->OnSelectionChanged = TNotifyEvent::Of<&TMOXPane::SelectionChanged>(this);
  // Remembered so that CommandRun can tell whether a command changed the mode.
  inputMode_ = controler_->InputMode();
  BindScrollBars();
  BindSkipButtons();
  MakeParts();
}

TMOXPane::~TMOXPane() {
  // The bars and buttons belong to the window and may outlive the pane.
  horzBar_->OnChange = {};
  horzBar_->OnScroll = {};
  vertBar_->OnChange = {};
  vertBar_->OnScroll = {};
  for (TSkipButton* button : {window_.GetUpButton(index_), window_.GetDownButton(index_),
                              window_.GetLeftButton(index_), window_.GetRightButton(index_)})
    button->OnClick = {};
  // Input parts, display and view were all built on the controller, so they go before it.
  DetachInput();
  display_.reset();
  view_.reset();
  controler_.reset();
}

// The pane's parts are made once: a change of drawers or of blinking may come from inside one
// of the pane's own events (a host's short-cut handler), which must not lose its binding.
void TMOXPane::MakeParts() {
  caret_ = std::make_unique<TCaretControlerStd>(BlinkTime());
  display_ = std::make_unique<TPaneDisplay>(*this, *controler_, window_.Drawers());
  TRowPainter& painter = display_->Painter();
  painter.OnBegin = TRowsPaintBegin::Of<&TMOXPane::RowsPaintBegun>(this);
  painter.OnRow = TRowPaintEvent::Of<&TMOXPane::RowPainting>(this);
  painter.OnEnd = TRowsPaintEnd::Of<&TMOXPane::RowsPaintEnded>(this);
  // Comes after the caret and display are made, because the binding takes references to both.
  AttachInput();
  InvalidateAll();
}

void TMOXPane::Rebind() {
  display_->SetDrawers(window_.Drawers());
  caret_->SetBlinkTime(BlinkTime());
  InvalidateAll();
}

// A window without a blinking caret gives a blink time of 0.
uint32_t TMOXPane::BlinkTime() const { return window_.BlinkCaret() ? TCaret::SystemBlinkTime() : 0; }

void TMOXPane::AttachInput() {
  binding_ = std::make_unique<TPaneControlerBinding>(*this, *controler_, *display_, *caret_);
  binding_->OnKeyDownHook = TControlerKeyDownEvent::Of<&TMOXPane::KeyDown>(this);
  binding_->OnCommandHook = TControlerCommandEvent::Of<&TMOXPane::CommandRun>(this);
  binding_->SetViewEnabled(window_.EnabledView());
  autoScroller_ = std::make_unique<TPaneAutoScroller>(window_.MouseExtension(), *this);
  // The binding gets a bare pointer; the pane keeps ownership of the scroller.
  binding_->SetAutoScroller(autoScroller_.get());
  binding_->SetMouseInput(window_.ClickAnalyzer(), window_.MouseSystem());
  dragDrop_ = std::make_unique<TPaneDragDrop>(*this, *controler_, window_.DragState());
  binding_->OnStartDrag = TNotifyEvent::Of<&TMOXPane::StartDrag>(this);
}

void TMOXPane::StartDrag(TObject*) { dragDrop_->StartDrag(); }

// The binding is released before the auto scroller, since it was given a pointer to it.
void TMOXPane::DetachInput() {
  dragDrop_.reset();
  binding_.reset();
  autoScroller_.reset();
}

void TMOXPane::SetViewEnabled(bool enabled) { binding_->SetViewEnabled(enabled); }

void TMOXPane::SelectionChanged(TObject*) { window_.FireCaretNotify(); }

void TMOXPane::RowsPaintBegun(int32_t firstRow, int32_t count) {
  if (window_.OnBeginDraw) window_.OnBeginDraw(&window_, *view_, firstRow, count);
}

void TMOXPane::RowPainting(TMOXDrawParam& param) {
  if (window_.OnDraw) window_.OnDraw(&window_, *view_, param);
}

void TMOXPane::RowsPaintEnded() {
  if (window_.OnEndDraw) window_.OnEndDraw(&window_, *view_);
}

void TMOXPane::KeyDown(TMOXControler&, TVirtualKey key, uint32_t keyData) {
  window_.FireKeyPunch(static_cast<int32_t>(key), static_cast<int32_t>(keyData));
}

// The controller has no event of its own for the input mode: a command is what changes it.
void TMOXPane::CommandRun(TMOXControler&, int32_t command) {
  window_.FireShortCut(command);
  // Runs after the short-cut event, so a mode change made by the host's handler is noticed here as
  // well.
  if (controler_->InputMode() == inputMode_) return;
  inputMode_ = controler_->InputMode();
  window_.FireChangeInsMode();
}

bool TMOXPane::event(QEvent* event) {
  if (TMessage* message = MessageOf(event)) {
    // The scroll code is the low 16 bits of WParam: 0x00070005 gives 5.
    const int code = static_cast<int>(message->WParam & 0xFFFF);
    TMOXKernel& kernel = window_.Kernel();
    if (message->Msg == WM_HSCROLL) {
      // The horizontal bar works against the wrap column, the vertical one below against the
      // number of lines.
      GuardEvent("scroll message", [&] { ScrollMessage(*horzBar_, code, kernel.WrapColumn()); });
      return true;
    }
    if (message->Msg == WM_VSCROLL) {
      GuardEvent("scroll message", [&] { ScrollMessage(*vertBar_, code, kernel.Document().LineCount()); });
      return true;
    }
  }
  if (event->type() == QEvent::ToolTip) {
    GuardEvent("hint", [&] { ShowPaneHint(static_cast<QHelpEvent&>(*event)); });
    return true;
  }
  return TPane::event(event);
}

// The window's host may write the hint, move it or keep it away.
void TMOXPane::ShowPaneHint(const QHelpEvent& event) {
  THintInfo info = HintInfoOf(*this, event);
  // Without a host handler the hint is shown as HintInfoOf built it.
  bool canShow = true;
  if (window_.OnHint) window_.OnHint(&window_, *view_, info, canShow);
  ShowHint(this, info, canShow);
}

void TMOXPane::resizeEvent(QResizeEvent* event) {
  TPane::resizeEvent(event);
  GuardEvent("resize", [this] {
    RefreshHorzScrollBar();
    RefreshVertScrollBar();
  });
}

void TMOXPane::focusInEvent(QFocusEvent* event) {
  TPane::focusInEvent(event);
  GuardEvent("focus", [this] { window_.PaneFocused(*this); });
}

void TMOXPane::wheelEvent(QWheelEvent* event) {
  TPane::wheelEvent(event);
  // Taken here, so the window does not scroll a second time.
  bool taken = true;
  GuardEvent("wheel", [&] { taken = window_.PaneWheel(*this, *event); });
  // The window's answer replaces whatever the base handler left on the event. An event that is not
  // accepted goes on to the parent widget.
  event->setAccepted(taken);
}

void TMOXPane::contextMenuEvent(QContextMenuEvent* event) {
  const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
  // A request from the keyboard has no useful mouse position, so the menu opens at the caret.
  const QPoint client = fromKeyboard ? binding_->CaretAnchor() : event->pos();
  // A handler that fails has not handled the request.
  bool handled = false;
  GuardEvent("context menu", [&] {
    if (window_.OnContextPopupView) window_.OnContextPopupView(*this, client, handled);
  });
  // The host's handler comes first, then the window's own menu, and the base class only when
  // neither took the request.
  if (handled) {
    event->accept();
    return;
  }
  if (QMenu* menu = window_.PopupMenu()) {
    event->accept();
    // popup wants screen coordinates and returns at once, without waiting for a choice.
    menu->popup(mapToGlobal(client));
    return;
  }
  TPane::contextMenuEvent(event);
}

}  // namespace qm
