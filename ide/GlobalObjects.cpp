/*
 * Creates, loads, saves and frees the program's shared objects, and puts together the store lists
 * that make up the desktop and a project file. CreateGlobalObjects comes first, since the store
 * lists dereference PerlDebugger and the loads call the option objects. The desktop and project
 * functions also need CreateHistories to have run, because the run-setting histories are part of
 * both. Windows plug in through SetPendingEditWriter and SetEditorDesktopStore, and the desktop
 * and project saves collect pending edits before they build their lists. FreeGlobalObjects saves
 * five option stores only, so the desktop must be saved before it runs.
 */
#include "ide/GlobalObjects.h"

#include <QString>

#include <array>
#include <exception>
#include <filesystem>
#include <utility>

#include "debug/cgi/WorkFileRecord.h"
#include "foundation/TolerantStoreLoad.h"
#include "ide/GlobalHistory.h"
#include "ide/UnsavedSettings.h"
#include "ide/options/RegistryKeys.h"
#include "ide/windows/FileKinds.h"
#include "platform/os/StateDirectory.h"
#include "resources/RegistryTexts.h"

namespace qm {

std::unique_ptr<TPerlDebugger> PerlDebugger;
std::unique_ptr<TPerlChecker> PerlChecker;
std::unique_ptr<TDebugOption> DebugOption;
std::unique_ptr<TRunOption> RunOption;
std::unique_ptr<TRunOptionText> RunOptionText;
std::unique_ptr<TCGIParams> CGIParams;
std::unique_ptr<TEnvVariables> EnvVariables;
std::unique_ptr<TCookieList> CookieList;
std::unique_ptr<THTMLWorkFileManager> HTMLWorkFileManager;
std::unique_ptr<TCGICueManager> CGICueManager;
std::unique_ptr<TVarCache> VarCache;
std::unique_ptr<TPerlParamScaner> PerlParamScaner;
std::unique_ptr<TKeyControler> KeyControler;
std::unique_ptr<TEditorOption> EditorOption;
std::unique_ptr<TColorOption> ColorOption;
std::unique_ptr<TEnvironmentOption> EnvironmentOption;
std::unique_ptr<TIDEConfig> IDEConfig;
std::unique_ptr<TChildWindowOption> ChildWindowOption;
std::unique_ptr<TEnvSrvOption> EnvSrvOption;
std::vector<std::string> PerlExtensions;

namespace {

// Goes both into the manager's Prefix and to the removal of stale pages; with two different texts
// the clean-up would look for the wrong files.
constexpr char kWorkFilePrefix[] = "qnw";

// Removes the pages an earlier program that was killed left beside the scripts, then lists this
// program's own. Without the state folder pages still work: only that clean-up is lost.
void KeepWorkFileRecord(THTMLWorkFileManager& files) {
  try {
    const std::filesystem::path folder = StateDirectory();
    RemoveStaleWorkFiles(folder, kWorkFilePrefix);
    files.SetRecord(std::make_unique<TWorkFileRecord>(folder));
  } catch (const std::exception&) {
  }
}

// One writer per TPendingEditSlot, indexed by the enumerator's value: RunSettings is 0 and
// InputText is 1. A new slot needs a larger array, or SetPendingEditWriter would write past its
// end.
std::array<std::function<void()>, 2> pendingEditWriters;
// Not owned. While it is null, both store lists leave the open files out.
TCustomStore* editorDesktopStore = nullptr;

// The desktop's stores after the first, the child-window option, in their stored order.
std::vector<TCustomStore*> FurtherDesktopStores() {
  std::vector<TCustomStore*> stores{&PerlDebugger->Watches(), &PerlDebugger->BreakPoints(),
                                    DebugOption.get(),        RunOption.get(),
                                    RunOptionText.get(),      CGIParams.get(),
                                    EnvVariables.get(),       CookieList.get()};
  // The open files come last: opening them may use everything before.
  if (editorDesktopStore) stores.push_back(editorDesktopStore);
  return stores;
}

// What a project's store file holds after the project's own store.
std::vector<TCustomStore*> ProjectFileStores() {
  // With an editor store the list has 22 entries: two debugger lists, the open files, the child
  // windows and 18 histories; without one it has 21. Loading and saving a project both take their
  // order from here.
  std::vector<TCustomStore*> stores{&PerlDebugger->Watches(), &PerlDebugger->BreakPoints()};
  if (editorDesktopStore) stores.push_back(editorDesktopStore);
  stores.push_back(ChildWindowOption.get());
  for (TCustomStore* history : RunSettingHistories()) stores.push_back(history);
  return stores;
}

// The input-file history leads, and subspan(1) passes on the remaining 17 so that it is not handed
// in twice. CreateHistories must have run, since the leading pointer is dereferenced.
void LoadRunSettingHistories() {
  const std::vector<TCustomStore*> histories = RunSettingHistories();
  histories.front()->LoadAllFromRegistry(kHistoryRegistryKey, TStores(histories).subspan(1));
}

void SaveRunSettingHistories() {
  const std::vector<TCustomStore*> histories = RunSettingHistories();
  histories.front()->SaveAllToRegistry(kHistoryRegistryKey, TStores(histories).subspan(1));
}

// Saves one option; a failure is kept for the user's report so that the others are saved and
// every object freed.
void SaveOption(TCustomStore* option, const char* key, const char* name) {
  // A null option, as after a failed creation, is skipped, so FreeGlobalObjects then overwrites
  // nothing.
  if (option) SaveSettings(name, [option, key] { option->SaveToRegistry(key); });
}

// Frees every object without saving: after a failed creation an option may hold its defaults
// only, and saving it would overwrite what the user had.
void DropGlobalObjects() {
  PerlDebugger.reset();
  PerlChecker.reset();
  // The file-kind code was given this raw pointer and must let go of it before DebugOption is
  // freed.
  SetDebugTargetOption(nullptr);
  DebugOption.reset();
  RunOption.reset();
  RunOptionText.reset();
  CGIParams.reset();
  EnvVariables.reset();
  CookieList.reset();
  HTMLWorkFileManager.reset();
  CGICueManager.reset();
  VarCache.reset();
  PerlParamScaner.reset();
  KeyControler.reset();
  EditorOption.reset();
  ColorOption.reset();
  EnvironmentOption.reset();
  IDEConfig.reset();
  ChildWindowOption.reset();
  EnvSrvOption.reset();
  PerlExtensions.clear();
}

void MakeGlobalObjects() {
  PerlDebugger = std::make_unique<TPerlDebugger>();
  PerlChecker = std::make_unique<TPerlChecker>();
  DebugOption = std::make_unique<TDebugOption>();
  // The file-kind pictures mark the debug target.
  SetDebugTargetOption(DebugOption.get());
  RunOption = std::make_unique<TRunOption>();
  RunOptionText = std::make_unique<TRunOptionText>();
  CGIParams = std::make_unique<TCGIParams>();
  EnvVariables = std::make_unique<TEnvVariables>();
  CookieList = std::make_unique<TCookieList>();
  VarCache = std::make_unique<TVarCache>();
  HTMLWorkFileManager = std::make_unique<THTMLWorkFileManager>();
  HTMLWorkFileManager->Prefix = kWorkFilePrefix;
  KeepWorkFileRecord(*HTMLWorkFileManager);
  CGICueManager = std::make_unique<TCGICueManager>();
  PerlParamScaner = std::make_unique<TPerlParamScaner>();
  KeyControler = std::make_unique<TKeyControler>();
  EditorOption = std::make_unique<TEditorOption>();
  ColorOption = std::make_unique<TColorOption>();
  EnvironmentOption = std::make_unique<TEnvironmentOption>();
  IDEConfig = std::make_unique<TIDEConfig>();
  EnvSrvOption = std::make_unique<TEnvSrvOption>();
  // A load that throws counts as a failed creation: CreateGlobalObjects drops everything,
  // including the options already loaded.
  EditorOption->LoadFromRegistry(kOptionRegistryKey);
  ColorOption->LoadFromRegistry(kOptionRegistryKey);
  EnvironmentOption->LoadFromRegistry(kOptionRegistryKey);
  IDEConfig->LoadFromRegistry(kProgramRegistryRoot);
  EnvSrvOption->LoadFromRegistry(kOptionRegistryKey);
  // Loaded by the desktop or a project, not here.
  ChildWindowOption = std::make_unique<TChildWindowOption>();
  // Has to follow the load of EditorOption, whose FileExt it splits.
  BuildPerlExtensions();
}

}  // namespace

void CreateGlobalObjects() {
  try {
    MakeGlobalObjects();
  } catch (...) {
    // Creation may have stopped anywhere; resetting the pointers that are still null does nothing.
    DropGlobalObjects();
    throw;
  }
}

void FreeGlobalObjects() {
  // First: a session still running ends before anything it reports to goes.
  PerlDebugger.reset();
  // A check still running ends before anything it reports to goes.
  PerlChecker.reset();
  SetDebugTargetOption(nullptr);
  DebugOption.reset();
  RunOption.reset();
  RunOptionText.reset();
  CGIParams.reset();
  EnvVariables.reset();
  CookieList.reset();
  HTMLWorkFileManager.reset();
  CGICueManager.reset();
  VarCache.reset();
  PerlParamScaner.reset();
  KeyControler.reset();
  // The option objects are still alive here and go in DropGlobalObjects below, whose resets of the
  // pointers already emptied do nothing. ChildWindowOption is not saved here, because SaveDesktop
  // writes it.
  SaveOption(EditorOption.get(), kOptionRegistryKey, kSettingsEditor);
  SaveOption(ColorOption.get(), kOptionRegistryKey, kSettingsColor);
  SaveOption(EnvironmentOption.get(), kOptionRegistryKey, kSettingsEnvironment);
  SaveOption(IDEConfig.get(), kProgramRegistryRoot, kSettingsIDEConfig);
  SaveOption(EnvSrvOption.get(), kOptionRegistryKey, kSettingsEnvSrv);
  DropGlobalObjects();
}

void SetEditorDesktopStore(TCustomStore* store) { editorDesktopStore = store; }

// The child-window option leads the desktop's stores, and the histories follow from a key of their
// own. SaveDesktop mirrors this, so a change to one needs the same change in the other.
void LoadDesktop() {
  const std::vector<TCustomStore*> further = FurtherDesktopStores();
  ChildWindowOption->LoadAllFromRegistry(kDesktopRegistryKey, further);
  LoadRunSettingHistories();
}

void SaveDesktop() {
  // A writer that throws stops the save here, before any stored value is changed.
  WritePendingEdits();
  const std::vector<TCustomStore*> further = FurtherDesktopStores();
  ChildWindowOption->SaveAllToRegistry(kDesktopRegistryKey, further);
  SaveRunSettingHistories();
}

// Fills the same RunOption object that LoadDesktop fills, so the order of the two loads matters.
void LoadDefaultRunSetting() { RunOption->LoadFromRegistry(kDefaultSettingRegistryKey); }

void SaveDefaultRunSetting() { RunOption->SaveToRegistry(kDefaultSettingRegistryKey); }

// projectInfo goes to the front of a single list here, while SaveProjectFile calls it as the
// leading store and passes the rest; the order is the same in both.
std::vector<std::string> LoadProjectFile(const std::filesystem::path& fileName, TCustomStore& projectInfo) {
  std::vector<TCustomStore*> stores{&projectInfo};
  for (TCustomStore* store : ProjectFileStores()) stores.push_back(store);
  return LoadStoresTolerantly(fileName, stores);
}

void SaveProjectFile(const std::filesystem::path& fileName, TCustomStore& projectInfo) {
  WritePendingEdits();
  const std::vector<TCustomStore*> stores = ProjectFileStores();
  projectInfo.SaveToFile(fileName, stores);
}

void SetPendingEditWriter(TPendingEditSlot slot, std::function<void()> writer) {
  pendingEditWriters[static_cast<size_t>(slot)] = std::move(writer);
}

void SetPendingEditWriter(std::function<void()> writer) {
  SetPendingEditWriter(TPendingEditSlot::RunSettings, std::move(writer));
}

void WritePendingEdits() {
  // Goes by slot, so the run-settings writer runs before the input-text writer, whichever was
  // installed first.
  for (const std::function<void()>& writer : pendingEditWriters)
    if (writer) writer();
}

void BuildPerlExtensions() {
  PerlExtensions.clear();
  SplitExtensionList(PerlExtensions, EditorOption->FileExt);
}

bool IsPerlFileName(const std::string& fileName) {
  // Only the last extension counts, and it comes with its dot: "a.tar.PL" gives ".PL", compared as
  // "PL". A name such as ".profile" has no extension by the library's rules. "a." leaves an empty
  // text after substr(1), which matches nothing because SplitExtensionList adds no empty entries.
  std::string extension = std::filesystem::path(fileName).extension().string();
  if (extension.empty()) return false;
  const QString wanted = QString::fromStdString(extension.substr(1));
  for (const std::string& entry : PerlExtensions)
    if (wanted.compare(QString::fromStdString(entry), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// For example, "pl;;cgi" gives "pl" and "cgi", the empty piece between the separators being
// dropped. Entries already in the list stay, which is why BuildPerlExtensions clears it first.
void SplitExtensionList(std::vector<std::string>& list, std::string_view text) {
  while (!text.empty()) {
    const size_t separator = text.find(';');
    const std::string_view piece = text.substr(0, separator);
    if (!piece.empty()) list.emplace_back(piece);
    // The last piece has to end the loop here: npos + 1 wraps to 0, so nothing would be removed
    // and the piece would be added forever.
    if (separator == std::string_view::npos) break;
    text.remove_prefix(separator + 1);
  }
}

}  // namespace qm
