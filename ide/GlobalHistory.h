// The IDE's named history lists. The open-file, project and interpreter histories are kept under
// the History key by themselves; the others are the run-setting histories, which travel with the
// desktop and with a project's store file.
#pragma once

#include <memory>
#include <vector>

#include "foundation/DocFileHistory.h"
#include "foundation/LineHistory.h"

namespace qm {

extern std::unique_ptr<TDocFileHistory> OpenFileHistory;
extern std::unique_ptr<TFileHistory> OpenProjectHistory;
extern std::unique_ptr<TFileHistory> PerlPathHistory;
extern std::unique_ptr<TFileHistoryEx> InputFileHistory;
extern std::unique_ptr<TFileHistoryEx> OutputFileHistory;
extern std::unique_ptr<TFileHistoryEx> DebugTargetHistory;
extern std::unique_ptr<TLineHistory> RunParamHistory;
extern std::unique_ptr<TLineHistory> RunSwitchHistory;
extern std::unique_ptr<TLineHistory> CGIParamHistory;
extern std::unique_ptr<TLineHistory> CGILineHistory;
extern std::unique_ptr<TLineHistory> EnvVariablesHistory;
extern std::unique_ptr<TLineHistory> EnvValuesHistory;
extern std::unique_ptr<TFileHistoryEx> BreakPointFileHistory;
extern std::unique_ptr<TLineHistory> BreakPointLineHistory;
extern std::unique_ptr<TLineHistory> BreakPointExprHistory;
extern std::unique_ptr<TLineHistory> BreakPointPassHistory;
extern std::unique_ptr<TLineHistory> WatchHistory;
extern std::unique_ptr<TLineHistory> EnvSrvURLHistory;
extern std::unique_ptr<TLineHistory> EnvSrvProxyHistory;
extern std::unique_ptr<TLineHistory> CookieNameHistory;
extern std::unique_ptr<TLineHistory> CookieValueHistory;

// Makes the 21 lists, empty, and loads the first three from the History key.
void CreateHistories();
// Saves the first three to the History key and frees all; a list that cannot be saved is kept
// for the report of unsaved settings.
void FreeHistories();

// The run-setting histories in their stored order, the input-file history first.
std::vector<TCustomStore*> RunSettingHistories();

}  // namespace qm
