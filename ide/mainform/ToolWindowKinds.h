// The main window's seven tool windows: their names, captions and classes. A window's own class
// registers its maker; until then the main window makes a plain tool window with the name and
// caption, so its placement is kept from the first run on.
#pragma once

#include <array>
#include <functional>

#include "ide/options/WindowLayoutSite.h"

namespace qm {

class TBaseToolWindow;
class TComponent;

// The order in which the main window creates, shows and frees them.
inline constexpr std::array<TToolWindowKind, 7> kToolWindowCreationOrder{
    TToolWindowKind::CodeExplorer, TToolWindowKind::Messages,  TToolWindowKind::Project,  TToolWindowKind::Watches,
    TToolWindowKind::Breakpoints,  TToolWindowKind::CGIQueue, TToolWindowKind::WindowBar};

// The component name ("CodeExplore", "MessageWindow" ...), which prefixes its stored values.
const char* ToolWindowName(TToolWindowKind kind);
const char* ToolWindowCaption(TToolWindowKind kind);

using TToolWindowMaker = std::function<TBaseToolWindow*(TComponent* owner)>;
// An empty maker brings back the plain window.
void SetToolWindowMaker(TToolWindowKind kind, TToolWindowMaker maker);
// The window of that kind, created (hidden) with its name and caption, owned by owner.
TBaseToolWindow* MakeToolWindow(TToolWindowKind kind, TComponent* owner);

}  // namespace qm
