#include "platform/web/BrowserEngine.h"

#include <QString>
#include <QtGlobal>

#include "platform/web/BrowserEngineEntry.h"
#include "platform/web/MissingBrowserView.h"
#include "platform/web/ProgramModule.h"

#if defined(__SANITIZE_ADDRESS__)
// The engine's own library frees some of its objects with a size other than the one it made them
// with; the address sanitizer would stop every program that shows a page. Our code keeps the
// check in every other respect. The sanitizer reads this from the program, not from a module.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif

namespace qm {

namespace {

struct TLoadedEngine {
  TMakeBrowserViewFunction Make = nullptr;
  TMakeCompositionPrimerFunction MakePrimer = nullptr;
  std::string Error;
};

// Loaded after the application object, the engine warns that it should have been loaded before,
// and its start that the attribute it sets should have been set before: both are what this
// program means to do. Every other message passes on.
QtMessageHandler previousHandler = nullptr;

void DropLateStartWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && (message.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin")) ||
                               message.startsWith(QLatin1String("Attribute Qt::AA_ShareOpenGLContexts must be set before"))))
    return;
  if (previousHandler) previousHandler(type, context, message);
}

class TLateStartWarningsDropped {
public:
  TLateStartWarningsDropped() { previousHandler = qInstallMessageHandler(DropLateStartWarnings); }
  ~TLateStartWarningsDropped() { qInstallMessageHandler(previousHandler); }
  TLateStartWarningsDropped(const TLateStartWarningsDropped&) = delete;
  TLateStartWarningsDropped& operator=(const TLateStartWarningsDropped&) = delete;
};

TLoadedEngine Load() {
  const TLateStartWarningsDropped dropped;
  TLoadedEngine engine;
  // The module stays loaded: the engine cannot be started twice in one process.
  TProgramModule module(kBrowserEngineModule);
  const auto start = module.Find<TStartBrowserEngineFunction>(kStartBrowserEngineSymbol);
  const auto make = module.Find<TMakeBrowserViewFunction>(kMakeBrowserViewSymbol);
  const auto makePrimer = module.Find<TMakeCompositionPrimerFunction>(kMakeCompositionPrimerSymbol);
  if (!start || !make || !makePrimer) {
    engine.Error = module.Error();
    return engine;
  }
  start();
  engine.Make = make;
  engine.MakePrimer = makePrimer;
  return engine;
}

const TLoadedEngine& Engine() {
  static const TLoadedEngine engine = Load();
  return engine;
}

}  // namespace

bool LoadBrowserEngine(std::string& error) {
  error = Engine().Error;
  return Engine().Make != nullptr;
}

TBrowserView* MakeBrowserView(QWidget* parent) {
  std::string error;
  if (!LoadBrowserEngine(error)) return new TMissingBrowserView(error, parent);
  return Engine().Make(parent);
}

QWidget* MakeCompositionPrimer(QWidget* parent) {
  std::string error;
  return LoadBrowserEngine(error) ? Engine().MakePrimer(parent) : nullptr;
}

}  // namespace qm
