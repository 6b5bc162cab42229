// One pane of the editor window: its controller, caret, display and the input objects that
// bind them to the pane, the facade handed to the host, and the scroll bars and skip buttons
// of its slot, which follow the controller.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/control/CaretControler.h"
#include "editor/control/MOXControler.h"
#include "editor/control/MOXView.h"
#include "editor/window/PaneAutoScroller.h"
#include "editor/window/PaneControlerBinding.h"
#include "editor/window/PaneDisplay.h"
#include "editor/window/PaneDragDrop.h"
#include "editor/window/SkipScrollBar.h"
#include "platform/gui/Pane.h"

class QHelpEvent;

namespace qm {

class TMOXWindow;

// Scroll messages a pane takes from its host: LOWORD(wParam) is an SB_* code.
inline constexpr uint32_t WM_HSCROLL = 0x0114;
inline constexpr uint32_t WM_VSCROLL = 0x0115;

class TMOXPane : public TPane {
public:
  // The window must outlive the pane; index is its slot (0-3).
  TMOXPane(TMOXWindow& window, int index);
  ~TMOXPane() override;
  // Deleted because the controller's and the bars' events hold the pane by address.
  TMOXPane(const TMOXPane&) = delete;
  TMOXPane& operator=(const TMOXPane&) = delete;

  int Index() const { return index_; }
  TMOXControler& Controler() { return *controler_; }
  TMOXView& View() { return *view_; }
  TCaretControler& CaretControler() { return *caret_; }
  TPaneControlerBinding& Binding() { return *binding_; }
  TSkipScrollBar& HorzScrollBar() { return *horzBar_; }
  TSkipScrollBar& VertScrollBar() { return *vertBar_; }

  // The window's drawers or caret blinking changed: the display and caret take them over; the
  // input stays as it is, as the change may come from inside one of its events.
  void Rebind();
  void SetViewEnabled(bool enabled);
  void RefreshHorzScrollBar();
  void RefreshVertScrollBar();
  void SetIntelliMouseMode(bool on);

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  // Every object that turns the pane's input into the controller's is made here and only here.
  void AttachInput();
  void DetachInput();
  void MakeParts();
  uint32_t BlinkTime() const;
  void BindScrollBars();
  void BindSkipButtons();
  void ScrollMessage(TSkipScrollBar& bar, int code, int32_t end);

  void ControlerScrolled(TObject* sender);
  void SelectionChanged(TObject* sender);
  void KeyDown(TMOXControler& controler, TVirtualKey key, uint32_t keyData);
  void CommandRun(TMOXControler& controler, int32_t command);
  void ShowPaneHint(const QHelpEvent& event);
  // The display's painting, told to the window's draw events.
  void RowsPaintBegun(int32_t firstRow, int32_t count);
  void RowPainting(TMOXDrawParam& param);
  void RowsPaintEnded();
  // A press inside the selection moved far enough: drag the selection.
  void StartDrag(TObject* sender);
  void HorzBarChanged(TNeoScrollBar* bar);
  void VertBarChanged(TNeoScrollBar* bar);
  void BarScrolled(TNeoScrollBar* bar, int code, int32_t& position);
  void SkipUp(TSkipButton* button);
  void SkipDown(TSkipButton* button);
  void SkipLeft(TSkipButton* button);
  void SkipRight(TSkipButton* button);

  TMOXWindow& window_;
  int index_;
  std::unique_ptr<TMOXControler> controler_;
  std::unique_ptr<TCaretControlerStd> caret_;
  std::unique_ptr<TPaneDisplay> display_;
  std::unique_ptr<TPaneAutoScroller> autoScroller_;
  std::unique_ptr<TPaneControlerBinding> binding_;
  std::unique_ptr<TPaneDragDrop> dragDrop_;
  std::unique_ptr<TMOXView> view_;
  TSkipScrollBar* horzBar_;
  TSkipScrollBar* vertBar_;
  TInputMode inputMode_ = TInputMode::Insert;
};

}  // namespace qm
