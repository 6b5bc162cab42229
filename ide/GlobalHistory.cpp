/*
 * Owns the IDE's history lists as global pointers and takes them through creation, saving and
 * freeing. CreateHistories must run before other code uses the pointers, which are null until then
 * and again after FreeHistories. Three lists are loaded and saved here one by one; the other
 * eighteen are only handed out by RunSettingHistories, and ide/GlobalObjects.cpp loads and saves
 * them with the desktop or a project file. Freeing the lists therefore loses run-setting entries
 * that were not saved before.
 */
#include "ide/GlobalHistory.h"

#include <exception>
#include <utility>

#include "ide/UnsavedSettings.h"
#include "resources/RegistryTexts.h"

#include "ide/options/RegistryKeys.h"

namespace qm {

std::unique_ptr<TDocFileHistory> OpenFileHistory;
std::unique_ptr<TFileHistory> OpenProjectHistory;
std::unique_ptr<TFileHistory> PerlPathHistory;
std::unique_ptr<TFileHistoryEx> InputFileHistory;
std::unique_ptr<TFileHistoryEx> OutputFileHistory;
std::unique_ptr<TFileHistoryEx> DebugTargetHistory;
std::unique_ptr<TLineHistory> RunParamHistory;
std::unique_ptr<TLineHistory> RunSwitchHistory;
std::unique_ptr<TLineHistory> CGIParamHistory;
std::unique_ptr<TLineHistory> CGILineHistory;
std::unique_ptr<TLineHistory> EnvVariablesHistory;
std::unique_ptr<TLineHistory> EnvValuesHistory;
std::unique_ptr<TFileHistoryEx> BreakPointFileHistory;
std::unique_ptr<TLineHistory> BreakPointLineHistory;
std::unique_ptr<TLineHistory> BreakPointExprHistory;
std::unique_ptr<TLineHistory> BreakPointPassHistory;
std::unique_ptr<TLineHistory> WatchHistory;
std::unique_ptr<TLineHistory> EnvSrvURLHistory;
std::unique_ptr<TLineHistory> EnvSrvProxyHistory;
std::unique_ptr<TLineHistory> CookieNameHistory;
std::unique_ptr<TLineHistory> CookieValueHistory;

namespace {

// Gives the list its store name at once, so that no list is loaded or handed out without one.
template <class History>
void Make(std::unique_ptr<History>& history, const char* storeName) {
  history = std::make_unique<History>();
  history->SetName(storeName);
}

// Saves nothing; it serves both a failed creation and the normal end. Resetting a null pointer
// does nothing, so it may run wherever MakeHistories stopped. A new list needs its line here as
// well as in MakeHistories.
void DropHistories() {
  OpenFileHistory.reset();
  OpenProjectHistory.reset();
  PerlPathHistory.reset();
  DebugTargetHistory.reset();
  InputFileHistory.reset();
  OutputFileHistory.reset();
  RunParamHistory.reset();
  RunSwitchHistory.reset();
  CGIParamHistory.reset();
  CGILineHistory.reset();
  EnvVariablesHistory.reset();
  EnvValuesHistory.reset();
  BreakPointFileHistory.reset();
  BreakPointLineHistory.reset();
  BreakPointExprHistory.reset();
  BreakPointPassHistory.reset();
  WatchHistory.reset();
  EnvSrvURLHistory.reset();
  EnvSrvProxyHistory.reset();
  CookieNameHistory.reset();
  CookieValueHistory.reset();
}

void MakeHistories() {
  Make(OpenFileHistory, "OpenFile");
  Make(OpenProjectHistory, "OpenProjectFile");
  Make(PerlPathHistory, "PerlExecutePath");
  Make(InputFileHistory, "InputFile");
  Make(OutputFileHistory, "OutputFile");
  Make(DebugTargetHistory, "DebugTarget");
  Make(RunParamHistory, "RunParam");
  Make(RunSwitchHistory, "RunSwitch");
  Make(CGIParamHistory, "CGI Param");
  Make(CGILineHistory, "CGI Line");
  Make(EnvVariablesHistory, "Env Variables");
  Make(EnvValuesHistory, "Env Values");
  Make(BreakPointFileHistory, "BreakPoint Filename");
  Make(BreakPointLineHistory, "BreakPoint LineNumber");
  Make(BreakPointExprHistory, "BreakPoint Expression");
  Make(BreakPointPassHistory, "BreakPoint PathCount");
  Make(WatchHistory, "Watch");
  Make(EnvSrvURLHistory, "EnvSrvURL");
  Make(EnvSrvProxyHistory, "EnvSrvProxy");
  Make(CookieNameHistory, "Cookie Name");
  Make(CookieValueHistory, "Cookie Value");
  // A load that throws ends in CreateHistories, which then drops all 21 lists and not just the one
  // that failed.
  OpenFileHistory->LoadFromRegistry(kHistoryRegistryKey);
  OpenProjectHistory->LoadFromRegistry(kHistoryRegistryKey);
  PerlPathHistory->LoadFromRegistry(kHistoryRegistryKey);
}

}  // namespace

void CreateHistories() {
  try {
    MakeHistories();
  } catch (...) {
    // Nothing is saved: a half-loaded history would overwrite the stored one.
    DropHistories();
    throw;
  }
}

void FreeHistories() {
  // Every list is freed even when a save fails; failures are kept for the user's report.
  const std::pair<TCustomStore*, const char*> histories[] = {
      {OpenFileHistory.get(), kSettingsFileHistory},
      {OpenProjectHistory.get(), kSettingsProjectHistory},
      {PerlPathHistory.get(), kSettingsPerlPathHistory}};
  for (const auto& entry : histories) {
    TCustomStore* history = entry.first;
    // A null pointer, left by a failed creation or an earlier free, is skipped. The lambda holds
    // the raw pointer, so the save has to come before DropHistories.
    if (history) SaveSettings(entry.second, [history] { history->SaveToRegistry(kHistoryRegistryKey); });
  }
  DropHistories();
}

// The first entry acts as the head: the desktop load and save call it and pass it the other 17.
// The pointers stay owned by the globals above, so take the vector afresh for each use instead of
// keeping it past FreeHistories.
std::vector<TCustomStore*> RunSettingHistories() {
  return {InputFileHistory.get(),      OutputFileHistory.get(),     DebugTargetHistory.get(),
          RunParamHistory.get(),       RunSwitchHistory.get(),      CGIParamHistory.get(),
          CGILineHistory.get(),        EnvVariablesHistory.get(),   EnvValuesHistory.get(),
          BreakPointFileHistory.get(), BreakPointLineHistory.get(), BreakPointExprHistory.get(),
          BreakPointPassHistory.get(), WatchHistory.get(),          EnvSrvURLHistory.get(),
          EnvSrvProxyHistory.get(),    CookieNameHistory.get(),     CookieValueHistory.get()};
}

}  // namespace qm
