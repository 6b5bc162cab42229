// The web engine lives in a module of its own, loaded when the first browser view is made: the
// engine's libraries, and the GL driver they start with, then cost a start nothing.
#pragma once

#include <string>

class QWidget;

namespace qm {

class TBrowserView;

// Loads the module once (from the program's library folder); false with the reason when it
// cannot be loaded, then and on every later call.
bool LoadBrowserEngine(std::string& error);

// A browser view; without the module, a view that says why no page can show, on which
// navigation does nothing.
TBrowserView* MakeBrowserView(QWidget* parent);

// The hidden child that makes parent compose for browser views; null without the module.
QWidget* MakeCompositionPrimer(QWidget* parent);

}  // namespace qm
