// Extra shortcuts, run from an application-wide filter on key presses.
#include "ui/MultiShortCut.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/gui/WidgetOf.h"

namespace qm {

// Sees every key press of the application before its receiver does.
class TMultiShortCut::TKeyHook : public QObject {
public:
  explicit TKeyHook(TMultiShortCut& owner) : owner_(owner) { qApp->installEventFilter(this); }
  ~TKeyHook() override {
    if (qApp) qApp->removeEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    // One key press reaches the filter at its window, its receiver and each parent it propagates
    // to: it counts once, where the key is first delivered to a widget.
    if (!WidgetOf(watched) || watched != FirstKeyReceiver()) return false;
    if (QApplication::activeModalWidget()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const TVirtualKey vk = VirtualKeyOf(*key);
    if (vk == 0) return false;
    const TShortCut shortCut = MakeShortCut(vk, key->modifiers());
    if (type == QEvent::ShortcutOverride) {
      // Claimed, so that no shortcut of Qt's own takes a bound key before it arrives as a press.
      if (!owner_.Find(shortCut)) return false;
      event->accept();
      return true;
    }
    // The filter is a boundary: nothing may leave it.
    try {
      if (!owner_.DoShortCut(shortCut)) return false;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "quarnel: shortcut %#x failed: %s\n", shortCut, error.what());
    } catch (...) {
      std::fprintf(stderr, "quarnel: shortcut %#x failed\n", shortCut);
    }
    event->accept();
    return true;
  }

private:
  static QWidget* FirstKeyReceiver() {
    if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return QApplication::activeWindow();
  }

  TMultiShortCut& owner_;
};

TMultiShortCut::TMultiShortCut(TComponent* owner) : TComponent(owner) {
  if (qApp) hook_ = std::make_unique<TKeyHook>(*this);
}

TMultiShortCut::~TMultiShortCut() {
  hook_.reset();
  Clear();
}

const TMultiShortCut::TBinding* TMultiShortCut::Find(TShortCut shortCut) const {
  const auto at = std::lower_bound(bindings_.begin(), bindings_.end(), shortCut,
                                   [](const TBinding& binding, TShortCut key) { return binding.ShortCut < key; });
  return at != bindings_.end() && at->ShortCut == shortCut ? &*at : nullptr;
}

bool TMultiShortCut::Insert(TBinding binding) {
  const auto at = std::lower_bound(bindings_.begin(), bindings_.end(), binding.ShortCut,
                                   [](const TBinding& bound, TShortCut key) { return bound.ShortCut < key; });
  if (at != bindings_.end() && at->ShortCut == binding.ShortCut) return false;
  if (binding.Target) FreeNotification(binding.Target);
  bindings_.insert(at, binding);
  Changed();
  return true;
}

bool TMultiShortCut::AddMethod(TShortCut shortCut, TShortCutMethod method) {
  return Insert({shortCut, TBindingKind::Method, method, nullptr});
}

bool TMultiShortCut::AddMenuItem(TShortCut shortCut, TMenuItem* menuItem) {
  return Insert({shortCut, TBindingKind::MenuItem, {}, menuItem});
}

bool TMultiShortCut::AddShortCut(TShortCut shortCut, TCustomAction* action) {
  return Insert({shortCut, TBindingKind::Action, {}, action});
}

void TMultiShortCut::Clear() {
  const std::vector<TBinding> cleared = std::move(bindings_);
  bindings_.clear();
  for (const TBinding& binding : cleared)
    if (binding.Target) RemoveFreeNotification(binding.Target);
  Changed();
}

void TMultiShortCut::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::Remove) return;
  const auto removed = std::erase_if(bindings_, [component](const TBinding& binding) {
    return binding.Kind != TBindingKind::Method && binding.Target == component;
  });
  if (removed > 0) Changed();
}

bool TMultiShortCut::DoShortCut(TShortCut shortCut) {
  if (shortCut == 0) return false;
  const TBinding* found = Find(shortCut);
  if (!found) return false;
  // The target may change the bindings while it runs.
  const TBinding binding = *found;
  switch (binding.Kind) {
    case TBindingKind::MenuItem:
      if (!binding.Target) return false;
      static_cast<TMenuItem*>(binding.Target)->Click();
      return true;
    case TBindingKind::Action:
      return binding.Target && static_cast<TCustomAction*>(binding.Target)->Execute();
    case TBindingKind::Method:
      if (!binding.Method) return false;
      binding.Method(this);
      return true;
  }
  return false;
}

}  // namespace qm
