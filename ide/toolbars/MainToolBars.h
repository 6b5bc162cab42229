// The main window's toolbars: made, placed and deleted for the customise dialog, the eight
// defaults, their layout as the registry store reads and writes it, and what the toolbar menu
// shows of them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <QPoint>
#include <QRect>

#include "ide/toolbars/ToolBarButtons.h"
#include "ide/toolbars/ToolBarStore.h"

namespace qm {

class TActionList;
class TContainedAction;
class TCustomNeoToolBar;
class TCustomXControlBar;
class TDockControl;
class TImageList;
class TMenu;
class TStationForm;
class TToolBarCustomizeDialog;
struct TTBCCreateParam;

// What the toolbars need of the main window.
struct TMainToolBarParts {
  TStationForm* Form = nullptr;
  // XControlBar1 (top) to XControlBar4 (right).
  std::array<TCustomXControlBar*, 4> Bars{};
  TActionList* Actions = nullptr;
  TImageList* Images = nullptr;
  TImageList* DisabledImages = nullptr;
  TMenu* MainMenu = nullptr;
  TToolButtonMenus Menus;
  // The toolbar menu is to be built again.
  std::function<void()> ToolBarsChanged;
  // The customise dialog closed.
  std::function<void()> CustomizeClosed;
  // The bars take their sides of the window, before toolbars are placed by their widths.
  std::function<void()> AlignSides;
};

class TMainToolBars : public TToolBarStoreSite {
public:
  // Makes "ToolBarCustomizeDialog1", owned by the form, with its handlers bound here.
  explicit TMainToolBars(const TMainToolBarParts& parts);
  ~TMainToolBars() override;
  TMainToolBars(const TMainToolBars&) = delete;
  TMainToolBars& operator=(const TMainToolBars&) = delete;

  TToolBarCustomizeDialog& Dialog() const { return *dialog_; }
  TCustomNeoToolBar* ToolBar(int32_t index) const;

  void LoadToolBars();
  void SaveToolBars();
  std::string Caption(int32_t index) const;
  bool Visible(int32_t index) const;
  void SetVisible(int32_t index, bool visible);

  // TToolBarStoreSite.
  void SetDefaultToolBars() override;
  int32_t ToolBarCount() const override;
  TToolBarRecord ToolBarRecord(int32_t index) const override;
  int32_t AddStoredToolBar(const TToolBarRecord& record) override;
  void FillToolBar(int32_t index, const std::string& buttons) override;
  void PlaceToolBar(int32_t index, int32_t left, int32_t top) override;
  void SetToolBarVisible(int32_t index, bool visible) override;

  // The dialog's handlers.
  void ToolBarCustomizeDialog1AddToolBar(TToolBarCustomizeDialog& sender, TTBCCreateParam& param);
  // A toolbar takes tool buttons only: a tool window dropped by it goes elsewhere.
  void ToolBarGetSiteInfo(TDockControl* sender, TDockControl* client, QRect& influenceRect, QPoint mousePos,
                          bool& canDock);
  void ToolBarCustomizeDialog1DeleteToolBar(TToolBarCustomizeDialog& sender, TCustomNeoToolBar*& toolBar);
  void ToolBarCustomizeDialog1CreateControl(TToolBarCustomizeDialog& sender, TContainedAction* action, QWidget*& control);
  void ToolBarCustomizeDialog1Show(TToolBarCustomizeDialog& sender);
  void ToolBarCustomizeDialog1Close(TToolBarCustomizeDialog& sender);
  void ToolBarCustomizeDialog1SetDefault(TToolBarCustomizeDialog& sender);
  void ToolBarCustomizeDialog1ChangeVisible(TToolBarCustomizeDialog& sender, TCustomNeoToolBar* toolBar, bool visible);
  void ToolBarCustomizeDialog1GetVisible(TToolBarCustomizeDialog& sender, TCustomNeoToolBar* toolBar, bool& visible);

  // Where a toolbar goes on the top bar when nothing else says (client coordinates of the bar):
  // after the last visible toolbar, the one lowest down and rightmost in its row; first on the
  // next row when that place is outside the bar.
  QPoint DefaultPlace() const;

private:
  void DockAtDefault(TCustomNeoToolBar& toolBar);
  // A toolbar reaching beyond the top bar's width moves first on the next row.
  void WrapIfBeyond(TCustomNeoToolBar& toolBar);
  QPoint NextRowPlace(int top) const;
  void Changed();

  TMainToolBarParts parts_;
  TToolBarCustomizeDialog* dialog_ = nullptr;
};

}  // namespace qm
