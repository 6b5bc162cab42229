// Extra shortcuts for actions, menu items and methods, any number of them, beside the one
// shortcut an action or menu item carries. A key pressed anywhere in the application's windows
// runs its binding before the focused control sees the key; a key that ran something goes no
// further.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gui/KeyCodes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Method.h"
#include "platform/gui/Action.h"
#include "platform/gui/MenuItem.h"

namespace qm {

// Called with the component as sender.
using TShortCutMethod = TMethod<void(TObject* sender)>;

class TMultiShortCut : public TComponent {
public:
  // Hooks the application's key presses, when there is an application.
  explicit TMultiShortCut(TComponent* owner = nullptr);
  ~TMultiShortCut() override;

  // Each returns false and changes nothing when the shortcut is bound already. A bound action or
  // menu item that is destroyed loses its bindings.
  bool AddMethod(TShortCut shortCut, TShortCutMethod method);
  bool AddMenuItem(TShortCut shortCut, TMenuItem* menuItem);
  bool AddShortCut(TShortCut shortCut, TCustomAction* action);
  void Clear();
  int32_t Count() const { return static_cast<int32_t>(bindings_.size()); }

  // Runs the binding of the shortcut: true when a menu item was clicked or a method called, the
  // action's own answer for an action; false when nothing is bound or the target is gone.
  bool DoShortCut(TShortCut shortCut);

protected:
  // After every change of the bindings.
  virtual void Changed() {}
  void Notification(TComponent* component, TOperation operation) override;

private:
  enum class TBindingKind { Method, MenuItem, Action };
  struct TBinding {
    TShortCut ShortCut;
    TBindingKind Kind;
    TShortCutMethod Method;
    TComponent* Target;
  };
  class TKeyHook;

  bool Insert(TBinding binding);
  const TBinding* Find(TShortCut shortCut) const;

  std::vector<TBinding> bindings_;  // by ascending shortcut, each shortcut once
  std::unique_ptr<TKeyHook> hook_;
};

}  // namespace qm
