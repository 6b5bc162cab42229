// The two functions the web engine's module exports: one starts the engine in this process, the
// other makes a browser view.
#pragma once

class QWidget;

namespace qm {

class TBrowserView;

// Called once, right after the module is loaded, before any window composes for browser views.
using TStartBrowserEngineFunction = void (*)();
inline constexpr char kStartBrowserEngineSymbol[] = "qm_start_browser_engine";
using TMakeBrowserViewFunction = TBrowserView* (*)(QWidget* parent);
inline constexpr char kMakeBrowserViewSymbol[] = "qm_make_browser_view";
inline constexpr char kBrowserEngineModule[] = "libqnweb.so";

}  // namespace qm
