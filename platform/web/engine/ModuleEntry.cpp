// The module's exports: the program finds them with dlsym.
#include <type_traits>

#include <QOpenGLWidget>

#include "platform/web/BrowserEngineEntry.h"
#include "platform/web/engine/WebBrowser.h"

namespace QtWebEngineCore {
// The engine's own start, which its Qt Quick module calls: the GL context its pages share, which
// it makes by itself only when it is loaded before the application object.
void initialize();
}  // namespace QtWebEngineCore

extern "C" __attribute__((visibility("default"))) void qm_start_browser_engine() { QtWebEngineCore::initialize(); }

extern "C" __attribute__((visibility("default"))) qm::TBrowserView* qm_make_browser_view(QWidget* parent) {
  return new qm::TWebBrowser(parent);
}

extern "C" __attribute__((visibility("default"))) QWidget* qm_make_composition_primer(QWidget* parent) {
  return new QOpenGLWidget(parent);
}

// The types the program calls them through.
static_assert(std::is_same_v<decltype(&qm_start_browser_engine), qm::TStartBrowserEngineFunction>);
static_assert(std::is_same_v<decltype(&qm_make_browser_view), qm::TMakeBrowserViewFunction>);
static_assert(std::is_same_v<decltype(&qm_make_composition_primer), qm::TMakeCompositionPrimerFunction>);
