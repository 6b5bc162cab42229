// The run-settings window: the editors of the CGI parameters, the environment variables and the
// cookies on three tabs, sharing one split between their name and value columns. One window
// lives at a time; it keeps its place in the child-window store when it closes.
#pragma once

#include <array>
#include <cstdint>

#include "ui/BaseMDIChildForm.h"

class QResizeEvent;

namespace qm {

class TCGIParamFrame;
class TCookieFrame;
class TEnvFrame;
class TFakeTab;
class TPropListFrame;

class TInOptWindow : public TBaseMDIChildForm {
public:
  static constexpr int kParamPage = 0;
  static constexpr int kEnvPage = 1;
  static constexpr int kCookiePage = 2;

  explicit TInOptWindow(TComponent* owner = nullptr, QWidget* parent = nullptr);
  ~TInOptWindow() override;

  // The window made, placed in the station's MDI area when it has one, and shown with its
  // first tab.
  static TInOptWindow* Make(TComponent* owner);

  TFakeTab& FakeTab1() const { return *fakeTab1_; }
  TCGIParamFrame& ParamFrame() const { return *paramFrame_; }
  TEnvFrame& EnvFrame() const { return *envFrame_; }
  TCookieFrame& CookieFrame() const { return *cookieFrame_; }
  TPropListFrame& Frame(int index) const { return *frames_[static_cast<size_t>(index)]; }
  // The frame of the selected tab, shown; the others are hidden.
  TPropListFrame* ShownFrame() const { return shownFrame_; }

  void ShowFrame(bool focus);
  // Selects the tab, or only focuses its frame when it is selected already, and brings the
  // window up, restored when it was minimised.
  void ShowTab(int index, bool focus);
  // Writes every frame's pending edit into its store.
  void EndEdit();
  // The window's place goes to the child-window store.
  void StoreBounds() const;

protected:
  void DoClose(TCloseAction& action) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void LayOut();
  void FrameSpliterChanged(TPropListFrame& frame);

  TFakeTab* fakeTab1_;
  TCGIParamFrame* paramFrame_;
  TEnvFrame* envFrame_;
  TCookieFrame* cookieFrame_;
  std::array<TPropListFrame*, 3> frames_;
  TPropListFrame* shownFrame_ = nullptr;
};

// The one run-settings window, null while none is open.
extern TInOptWindow* InOptWindow;

// Makes the window with the owner when none is open and shows the page (0 parameters,
// 1 environment, 2 cookies) with the focus.
void ShowInOptWindow(TComponent* owner, int page);
// Writes the open window's pending edits into the stores; nothing without the window.
void EndInOptWindowEdit();
// Lets the child-window store reopen the window with the owner and the saves of the desktop and
// of a project take its pending edits.
void PlugInOptWindow(TComponent* owner);

}  // namespace qm
