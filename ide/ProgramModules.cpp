/*
 * Starts the modules one by one and keeps a stack of finalisers, which is unwound from the top at
 * shutdown. The constructor unwinds it itself when a step throws, because the destructor does not
 * run for an object whose constructor failed. A step that needs an earlier module can therefore
 * rely on it both at start and at finalising.
 */
#include "ide/ProgramModules.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "debug/DebugPort.h"
#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/StartUp.h"
#include "ide/actions/MenuDefinitions.h"
#include "ui/EditControlActionHandler.h"
#include "ui/EditorActionHandler.h"
#include "ui/MeActionHandlers.h"
#include "ui/SysHintWindow.h"

namespace qm {

TProgramModules::TProgramModules(TObserver observer) : observer_(std::move(observer)) {
  try {
    CreateHistories();
    Started("histories", FreeHistories);
    InitDebugPort();
    // Nothing to undo here; the empty function is skipped later, but the observer still hears the
    // port's "-" event.
    Started("debug port", {});
    CreateStartUp();
    Started("start-up", FreeStartUp);
    CreateMenuActions();
    Started("menu definitions", FreeMenuActions);
    // Before the options load: the hint-animation option switches the hint windows.
    SetHintAnimation(true);
    SetHintAnimationSwitch(SetHintAnimation);
    Started("hint windows", [] {
      SetHintAnimationSwitch(nullptr);
      SetHintWindowClass({});
    });
    CreateGlobalObjects();
    Started("global objects", FreeGlobalObjects);
    // The editor's handler goes in front, so an editor pane is asked before the plain controls.
    AddMeActionHandler(&EditControlActionHandler);
    AddMeActionHandler(&EditorActionHandler);
    Started("edit handlers", [] {
      RemoveMeActionHandler(&EditorActionHandler);
      RemoveMeActionHandler(&EditControlActionHandler);
    });
  } catch (...) {
    // If CreateMenuActions throws, for example, the start-up, the debug port and the histories are
    // finalised in that order, and FreeMenuActions is not called.
    FinaliseAll();
    throw;
  }
}

TProgramModules::~TProgramModules() { FinaliseAll(); }

void TProgramModules::Started(std::string name, std::function<void()> finalise) {
  // Recorded before the observer is told, so a throwing observer still leaves this module to be
  // finalised.
  started_.push_back({std::move(name), std::move(finalise)});
  if (observer_) observer_("+" + started_.back().name);
}

void TProgramModules::FinaliseAll() noexcept {
  while (!started_.empty()) {
    // Taken off the stack before its finaliser runs, so one that throws is not tried again.
    const TStarted module = std::move(started_.back());
    started_.pop_back();
    try {
      if (module.finalise) module.finalise();
      if (observer_) observer_("-" + module.name);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "Quarnel Mill: finalising the %s failed: %s\n", module.name.c_str(), error.what());
    } catch (...) {
      std::fprintf(stderr, "Quarnel Mill: finalising the %s failed\n", module.name.c_str());
    }
  }
}

}  // namespace qm
