// Lets the user customise the toolbars of the window that owns it: show and hide them, add one
// by name, delete, empty or restore one, go back to the default toolbars, and drag commands onto
// them. It never makes, deletes or shows a toolbar itself: it asks its owner through events and
// keeps only the list of the toolbars it knows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QPointer>
#include <QRect>

#include "platform/rtl/Component.h"
#include "ui/ToolBarList.h"

class QWidget;

namespace qm {

class TActionList;
class TContainedAction;
class TCustomNeoToolBar;
class TImageList;
class TToolBarCustomizeForm;

// A request to make a toolbar. The dialog's own "追加" fills only Name; a stored layout also
// names the bar it docks on (empty: it floats) and its rectangle (left, top, floating size).
struct TTBCCreateParam {
  TCustomNeoToolBar* ToolBar = nullptr;  // filled in by the owner
  std::string Name;
  std::string DockSite;
  QRect Rect;
  bool Floating = false;
};

inline constexpr const char* kDefaultCustomizeTitle = "カスタマイズ";

class TToolBarCustomizeDialog : public TComponent {
public:
  using TCreateToolBarEvent = std::function<void(TToolBarCustomizeDialog& sender, TTBCCreateParam& param)>;
  using TChangeVisibleEvent = std::function<void(TToolBarCustomizeDialog& sender, TCustomNeoToolBar* toolBar, bool visible)>;
  // action null: a separator.
  using TCreateControlEvent =
      std::function<void(TToolBarCustomizeDialog& sender, TContainedAction* action, QWidget*& control)>;
  // The owner sets toolBar to null when it deleted it.
  using TDeleteToolBarEvent = std::function<void(TToolBarCustomizeDialog& sender, TCustomNeoToolBar*& toolBar)>;
  using TGetVisibleEvent = std::function<void(TToolBarCustomizeDialog& sender, TCustomNeoToolBar* toolBar, bool& visible)>;
  using TNotifyEvent = std::function<void(TToolBarCustomizeDialog& sender)>;

  // The form opens over the owner's window when the owner is one.
  explicit TToolBarCustomizeDialog(TComponent* owner = nullptr);
  ~TToolBarCustomizeDialog() override;

  TActionList* ActionList() const { return actionList_; }
  void SetActionList(TActionList* actionList) { actionList_ = actionList; }
  // The commands' pictures.
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images) { images_ = images; }
  int32_t HelpContext() const { return helpContext_; }
  void SetHelpContext(int32_t context) { helpContext_ = context; }
  int SeparaterImageIndex() const { return separaterImageIndex_; }
  void SetSeparaterImageIndex(int index) { separaterImageIndex_ = index; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  TCreateToolBarEvent OnAddToolBar;
  TChangeVisibleEvent OnChangeVisible;
  TCreateControlEvent OnCreateControl;
  TNotifyEvent OnClose;
  TDeleteToolBarEvent OnDeleteToolBar;
  TGetVisibleEvent OnGetVisible;
  TNotifyEvent OnShow;
  TNotifyEvent OnSetDefault;

  TToolBarList& ToolBars() { return toolBars_; }
  TToolBarCustomizeForm* Form() const { return form_; }

  // Opens the form when it is not open.
  void Execute();
  bool IsCustomizing() const { return form_ != nullptr; }
  void Close();
  void UpdateToolBarChecks();

  // Asks the owner for a toolbar and lists it; null when none was made.
  TCustomNeoToolBar* AddToolBar(const std::string& name);
  TCustomNeoToolBar* AddToolBar(TTBCCreateParam& param);
  // Whether the owner deleted it.
  bool DeleteToolBar(TCustomNeoToolBar* toolBar);
  // Asks the owner to delete every toolbar, the last first.
  void ResetToolBars();
  void DoSetDefault();
  bool DoGetVisible(TCustomNeoToolBar* toolBar);
  void DoChangeVisible(TCustomNeoToolBar* toolBar, bool visible);
  QWidget* DoCreateControl(TContainedAction* action);
  // Frees every control of the toolbar, the last first.
  void ClearToolBar(TCustomNeoToolBar* toolBar);
  // Gives the toolbar back the controls of its snapshot, in order.
  void RestoreToolBar(int index);

private:
  void FormDestroyed();

  TActionList* actionList_ = nullptr;
  TImageList* images_ = nullptr;
  int32_t helpContext_ = 0;
  int separaterImageIndex_ = -1;
  std::string title_ = kDefaultCustomizeTitle;
  TToolBarList toolBars_;
  TToolBarCustomizeForm* form_ = nullptr;
};

}  // namespace qm
