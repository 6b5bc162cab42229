// What the source pages ask of the debugger and the breakpoint window: whether a session runs
// or is paused, which files the debugged script has loaded, and the breakpoints, which the
// pages set and remove by a click on a line number and carry as markers that follow edits.
// Until one is set the pages see no session and set no breakpoints.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ide/pages/ModuleManager.h"

namespace qm {

class TBreakPoint;
class TBreakPointList;
class TMarker;

class TPageDebugSite {
public:
  virtual ~TPageDebugSite() = default;
  virtual bool SessionActive() const = 0;
  // Stopped at a statement: variables can be asked for.
  virtual bool SessionPaused() const = 0;
  // The debugged script has loaded the file.
  virtual bool ScriptLoaded(const std::string& fileName) const = 0;
  // Every breakpoint; null while there is no list.
  virtual TBreakPointList* BreakPoints() = 0;
  // Adds a breakpoint at the line (1-based) of the file, linked with the page's marker; null
  // when none was added. loadedLine: the line as the running script knows it, 0 for none.
  virtual TBreakPoint* AddBreakPoint(const std::string& fileName, int32_t line, TMarker* marker,
                                     int32_t loadedLine) = 0;
  // The user removed the breakpoint's marker: the breakpoint goes as well.
  virtual void DeleteBreakPoint(TBreakPoint* breakPoint) = 0;
  // The page closes: the breakpoint stays, without its marker.
  virtual void ReleaseMarker(TBreakPoint* breakPoint) = 0;
  // What keeps the breakpoints of the page's file with it when the page saves it under another
  // name; the page holds it while it shows the file. None: the breakpoints keep the old name.
  virtual std::unique_ptr<TMMLinker> LinkBreakPointFile(const std::string& /*fileName*/) { return nullptr; }
};

TPageDebugSite* PageDebugSite();
void SetPageDebugSite(TPageDebugSite* site);

}  // namespace qm
