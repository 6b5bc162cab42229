// Keeps the user's input away from every other window of the program while the main window
// opens files, so that nothing starts a second opening half-way through the first.
#pragma once

#include <vector>

#include <QPointer>
#include <QWidget>

namespace qm {

class TOtherWindowsDisabled {
public:
  // Disables every enabled top-level window but keep, and the tool windows docked in keep.
  explicit TOtherWindowsDisabled(const QWidget* keep);
  // Enables again those it disabled that still exist.
  ~TOtherWindowsDisabled();
  TOtherWindowsDisabled(const TOtherWindowsDisabled&) = delete;
  TOtherWindowsDisabled& operator=(const TOtherWindowsDisabled&) = delete;

private:
  std::vector<QPointer<QWidget>> disabled_;
};

}  // namespace qm
