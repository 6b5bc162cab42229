// What the window placement store reaches of the main window: the window itself, its tool
// windows and its docking bars. The main window implements it; the store never creates,
// shows or frees any of these windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class QWidget;

namespace qm {

class TStoreReader;
class TStoreWriter;

enum class TToolWindowKind : uint8_t { CodeExplorer, Messages, Watches, Breakpoints, Project, CGIQueue, WindowBar };

// The order in which the tool windows read and write their values.
inline constexpr std::array<TToolWindowKind, 7> kToolWindowStoreOrder{
    TToolWindowKind::CodeExplorer, TToolWindowKind::Messages, TToolWindowKind::Watches,  TToolWindowKind::Breakpoints,
    TToolWindowKind::Project,      TToolWindowKind::CGIQueue, TToolWindowKind::WindowBar};

inline constexpr int kDockBarCount = 4;

class TWindowLayoutSite {
public:
  virtual ~TWindowLayoutSite() = default;

  // The main window, placed before it is first shown.
  virtual QWidget& MainWindow() = 0;
  // The main window's component name ("MainForm"), the prefix of its placement values.
  virtual std::string MainWindowName() const = 0;

  // Each tool window reads and writes its own values in the store's open section.
  virtual void LoadToolWindowState(TToolWindowKind window, TStoreReader& reader) = 0;
  virtual void SaveToolWindowState(TToolWindowKind window, TStoreWriter& writer) = 0;

  // Dock bars 0 to kDockBarCount - 1, each stored under its component name ("CoolDockBar1" ...).
  virtual std::string DockBarName(int bar) const = 0;
  // The bytes the bar's dock manager writes for its layout.
  virtual std::string DockLayout(int bar) = 0;
  // Lays the bar out from bytes that DockLayout gave. May raise; the bar then stays as it was.
  virtual void LoadDockLayout(int bar, const std::string& bytes) = 0;
  // No bar has a stored layout yet (a first start): the windows take their built-in places.
  virtual void UseBuiltInDockLayouts() {}
};

}  // namespace qm
