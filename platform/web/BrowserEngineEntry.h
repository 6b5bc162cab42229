// The functions the web engine's module exports: one starts the engine in this process, one makes
// a browser view, one the hidden child that makes a window compose for browser views (the GL
// widgets' library it needs is the module's, so a start loads none of it).
#pragma once

class QWidget;

namespace qm {

class TBrowserView;

// Called once, right after the module is loaded, before any window composes for browser views.
using TStartBrowserEngineFunction = void (*)();
inline constexpr char kStartBrowserEngineSymbol[] = "qm_start_browser_engine";
using TMakeBrowserViewFunction = TBrowserView* (*)(QWidget* parent);
inline constexpr char kMakeBrowserViewSymbol[] = "qm_make_browser_view";
using TMakeCompositionPrimerFunction = QWidget* (*)(QWidget* parent);
inline constexpr char kMakeCompositionPrimerSymbol[] = "qm_make_composition_primer";
inline constexpr char kBrowserEngineModule[] = "libqnweb.so";

}  // namespace qm
