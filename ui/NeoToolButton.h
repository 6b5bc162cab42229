// The button of the program's own toolbar: it paints itself on its toolbar, keeps a pressed, hot
// and down state, and runs its action, opens its drop-down menu or shows a menu item's items. The
// toolbar sizes and places it; the button only says what it is and follows the mouse.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QWidget>

#include "platform/gui/ActionLink.h"
#include "platform/gui/DockControl.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Method.h"
#include "ui/NeoToolLayout.h"

class QPainter;

namespace qm {

class TBasicAction;
class TCustomNeoToolBar;
class TMenuItem;
class TNeoToolButton;
class TPopupMenu;

// Whether a toolbar counts the control as visible: not hidden on purpose. A child of a window
// not shown yet counts, since it shows with the window.
bool ToolControlVisible(const QWidget* control);

// Whether a press drags the control at once (past the drag distance) or only when asked to.
enum class TDragMode : uint8_t { Manual, Automatic };

// Keeps a button in step with its action: caption, hint, enabled and visible states, the checked
// state as Down and the picture.
class TNeoToolButtonActionLink : public TActionLink {
public:
  explicit TNeoToolButtonActionLink(TNeoToolButton& client) : client_(client) {}

  void ActionChanged() override;
  bool ClientShowing() const override;
  // Whether the action's checked state / picture is the button's.
  bool IsCheckedLinked() const;
  bool IsImageIndexLinked() const;
  // Sets the action's checked state and picture from the button.
  void CopyToAction();

  // Set while the button takes only the defaults of a newly linked action.
  bool DefaultsOnly = false;

private:
  TNeoToolButton& client_;
};

class TNeoToolButton : public QWidget, public TComponent, public TDockControl {
public:
  using TNotifyEvent = TMethod<void(TObject* sender)>;

  static constexpr int kDefaultWidth = 23;
  static constexpr int kDefaultHeight = 22;

  explicit TNeoToolButton(TComponent* owner = nullptr, QWidget* parent = nullptr);
  // Leaves its toolbar's list first.
  ~TNeoToolButton() override;

  // While the user customises the toolbars, every button runs nothing and has no hot look, and a
  // press moved past the drag distance drags the button to another place or off its toolbar.
  static bool Customizing();
  static void SetCustomizing(bool on);

  TBasicAction* Action() const;
  void SetAction(TBasicAction* action);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value) { allowAllUp_ = value; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool Down() const { return down_; }
  void SetDown(bool value);
  TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
  void SetDropdownMenu(TPopupMenu* menu);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool value);
  bool Grouped() const { return grouped_; }
  void SetGrouped(bool value);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  // Accepted and ignored.
  bool Indeterminate() const { return false; }
  void SetIndeterminate(bool /*value*/) {}
  bool Marked() const { return marked_; }
  void SetMarked(bool value);
  TMenuItem* MenuItem() const { return menuItem_; }
  void SetMenuItem(TMenuItem* item);
  TToolButtonStyle Style() const { return style_; }
  void SetStyle(TToolButtonStyle style);
  bool Visible() const { return ToolControlVisible(this); }
  // A button on no toolbar yet is no window: it only keeps the visibility it takes there.
  void SetVisible(bool value);
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode mode) { dragMode_ = mode; }

  // A count nothing reads yet.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate() { --updateCount_; }
  int UpdateCount() const { return updateCount_; }

  // The toolbar that holds the button; it sets itself when it takes the button.
  TCustomNeoToolBar* ToolBar() const { return toolBar_; }
  void SetToolBar(TCustomNeoToolBar* toolBar) { toolBar_ = toolBar; }

  bool DropdownPressed() const { return dropdownPressed_; }
  bool Tracking() const { return tracking_; }
  bool PressedLook() const { return pressedLook_; }
  void SetPressedLook(bool value);
  bool MouseInControl() const { return mouseInControl_; }
  // The hot look follows value on a flat toolbar or one with hot pictures, for an enabled button.
  void SetHot(bool value);
  // Whether a press at x (button coordinates) falls on the arrow part of a drop-down button.
  bool OnArrowPart(int x) const;

  // Finishes a press as the left button's release at point (button coordinates) would: the
  // toolbar calls it when the mouse capture is taken away during a press.
  void FinishPress(QPoint point);

  // OnClick, or the action; nothing while customising.
  virtual void Click();
  // Called when the style becomes a separator or divider on a toolbar without captions.
  virtual void SeparatorStyleChanged() {}

  TNotifyEvent OnClick;

  // Paints the button over an active painter, as its paint event does.
  void PaintTo(QPainter& painter);

protected:
  void Notification(TComponent* component, TOperation operation) override;
  // While customising every drag of a button is a dock drag with the customising drag object.
  void DoStartDrag(TDragObject*& dragObject) override;
  void DoStartDock(TDragDockObject*& dragObject) override;

  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  friend class TNeoToolButtonActionLink;

  void ReleaseGroup();
  void DropdownPress();
  bool Inside(QPoint point) const;
  bool HotLookAllowed() const;
  void MouseEntered();
  void MouseLeft();
  // Tells the toolbar that what it measures changed: captions recomputed, or a new size.
  void SizeChanged();
  bool IsSeparatorStyle() const { return style_ == TToolButtonStyle::Separator || style_ == TToolButtonStyle::Divider; }

  int updateCount_ = 0;
  bool dropdownPressed_ = false;
  bool tracking_ = false;
  bool pressedLook_ = false;
  bool mouseInControl_ = false;
  TCustomNeoToolBar* toolBar_ = nullptr;

  std::unique_ptr<TNeoToolButtonActionLink> actionLink_;
  std::string caption_;
  std::string hint_;
  TPopupMenu* dropdownMenu_ = nullptr;
  TMenuItem* menuItem_ = nullptr;
  int imageIndex_ = -1;
  TToolButtonStyle style_ = TToolButtonStyle::Button;
  TDragMode dragMode_ = TDragMode::Manual;
  bool allowAllUp_ = false;
  bool autoSize_ = false;
  bool down_ = false;
  bool grouped_ = false;
  bool marked_ = false;
};

}  // namespace qm
