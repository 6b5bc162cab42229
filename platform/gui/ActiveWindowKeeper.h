// Keeps a window active when a widget leaves the window it stood in as that window's only
// content. When the toolkit tears down the active window of a reparented widget it moves its
// focus window to the transient parent but forgets which widget window is active, and the window
// system has nothing left to tell it: keys then reach no widget until the user clicks.
#pragma once

class QWidget;

namespace qm {

class TActiveWindowKeeper {
public:
  // Notes whether the window holding widget is the active one; call before moving it.
  explicit TActiveWindowKeeper(const QWidget& widget);
  // Makes the window now holding widget the active one when the old one was and the toolkit lost
  // track of it.
  void Restore(QWidget& widget) const;

private:
  bool wasActive_;
};

}  // namespace qm
