/*
 * Adapts TMainToolBars to the toolbar link of the main window. Parts collects the bars, actions,
 * images and menus from the form, and calls on the link then go to toolBars_ or to its customize
 * dialog. News flows back to the form through three callbacks, which hold it by reference.
 */
#include "ide/mainform/ToolBarsPlumbing.h"

#include <QObject>

#include "ide/mainform/MainForm.h"
#include "ide/toolbars/MainToolBars.h"
#include "platform/gui/MainMenu.h"
#include "ui/ToolBarCustomizeDialog.h"
#include "ui/XControlBar.h"

namespace qm {

namespace {

class TToolBarsPlumbing : public TToolBarsLink {
public:
  explicit TToolBarsPlumbing(TMainForm& form) : toolBars_(Parts(form)) {}

  void LoadToolBars() override { toolBars_.LoadToolBars(); }
  void SaveToolBars() override { toolBars_.SaveToolBars(); }
  int32_t Count() const override { return toolBars_.ToolBarCount(); }
  std::string Caption(int32_t index) const override { return toolBars_.Caption(index); }
  bool Visible(int32_t index) const override { return toolBars_.Visible(index); }
  void SetVisible(int32_t index, bool visible) override { toolBars_.SetVisible(index, visible); }
  bool CustomizeShowing() const override { return toolBars_.Dialog().IsCustomizing(); }
  void Customize() override { toolBars_.Dialog().Execute(); }
  void CloseCustomize() override { toolBars_.Dialog().Close(); }

private:
  static TMainToolBarParts Parts(TMainForm& form) {
    TMainToolBarParts parts;
    parts.Form = &form;
    // The form's control bars are numbered 0 to 3, and each keeps its number as the index in Bars.
    for (int bar = 0; bar < 4; ++bar) parts.Bars[static_cast<size_t>(bar)] = form.XControlBar(bar);
    parts.Actions = &form.ActionList1();
    parts.Images = &form.MasterImageList();
    parts.DisabledImages = &form.MasterDisabledImageList();
    parts.MainMenu = &form.MainMenu1();
    parts.Menus = {&form.FileHistoryPopupMenu(), &form.DbgTargetPopupMenu(), &form.RunParamPopupMenu()};
    parts.ToolBarsChanged = [&form] { form.ToolBarsChanged(); };
    parts.CustomizeClosed = [&form] { form.UpdateCaption(); };
    parts.AlignSides = [&form] { form.AlignBars(); };
    return parts;
  }

  TMainToolBars toolBars_;
};

}  // namespace

void PlugToolBars(TMainForm& form) {
  // A link that is already set stays, so a second call creates nothing.
  if (form.Links().ToolBars) return;
  auto* plumbing = new TToolBarsPlumbing(form);
  form.Links().ToolBars = plumbing;
  // The link is a raw pointer, so this connection is what frees the plumbing. QObject's destructor
  // emits destroyed when the TMainForm part is already gone, so nothing run by this delete may use
  // the form.
  QObject::connect(&form, &QObject::destroyed, [plumbing] { delete plumbing; });
}

}  // namespace qm
