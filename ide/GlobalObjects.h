// The IDE's long-lived objects, made before any window and freed at the program's end: the run
// and debug settings, the option stores, the variable scanner and the key map, with the registry
// loads and saves of the options, the desktop and the default run setting, the project's store
// file, and the Perl file extensions.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "debug/cgi/CGICueManager.h"
#include "debug/cgi/CGIParams.h"
#include "debug/cgi/CookieList.h"
#include "debug/cgi/EnvVariables.h"
#include "debug/cgi/HTMLWorkFileManager.h"
#include "debug/session/VarCache.h"
#include "debug/session/debugger/PerlDebugger.h"
#include "editor/control/KeyControler.h"
#include "ide/options/ChildWindowOption.h"
#include "ide/options/ColorOption.h"
#include "ide/options/DebugOption.h"
#include "ide/options/EditorOption.h"
#include "ide/options/EnvSrvOption.h"
#include "ide/options/EnvironmentOption.h"
#include "ide/options/IDEConfig.h"
#include "ide/options/RunOption.h"
#include "ide/options/RunOptionText.h"
#include "perl/check/PerlChecker.h"
#include "perl/highlight/PerlParamScaner.h"

namespace qm {

// The syntax check; the message window hears its lines, the main window its start failure.
extern std::unique_ptr<TPerlChecker> PerlChecker;
// The one debug session of the program, made first and freed first; it owns the watch and
// breakpoint lists.
extern std::unique_ptr<TPerlDebugger> PerlDebugger;
extern std::unique_ptr<TDebugOption> DebugOption;
extern std::unique_ptr<TRunOption> RunOption;
extern std::unique_ptr<TRunOptionText> RunOptionText;
// What an emulated CGI run sends: its parameters, environment variables and cookies.
extern std::unique_ptr<TCGIParams> CGIParams;
extern std::unique_ptr<TEnvVariables> EnvVariables;
extern std::unique_ptr<TCookieList> CookieList;
// The browser's work files, removed from disk when it is freed.
extern std::unique_ptr<THTMLWorkFileManager> HTMLWorkFileManager;
// The CGI requests waiting to run.
extern std::unique_ptr<TCGICueManager> CGICueManager;
// The values the variable hints showed during the current break.
extern std::unique_ptr<TVarCache> VarCache;
extern std::unique_ptr<TPerlParamScaner> PerlParamScaner;
// The IDE's key map.
extern std::unique_ptr<TKeyControler> KeyControler;
extern std::unique_ptr<TEditorOption> EditorOption;
extern std::unique_ptr<TColorOption> ColorOption;
extern std::unique_ptr<TEnvironmentOption> EnvironmentOption;
extern std::unique_ptr<TIDEConfig> IDEConfig;
extern std::unique_ptr<TChildWindowOption> ChildWindowOption;
// Where the environment of a web server is fetched from.
extern std::unique_ptr<TEnvSrvOption> EnvSrvOption;
// The Perl file extensions, without dots, from the editor option's FileExt.
extern std::vector<std::string> PerlExtensions;

// Makes the objects and loads the options from the registry.
void CreateGlobalObjects();
// Frees the objects, saving the options to the registry before their stores go; an option that
// cannot be saved is kept for the report of unsaved settings.
void FreeGlobalObjects();

// The desktop: the watches and breakpoints, the run and debug settings, the CGI parameters, environment and cookies and the child
// windows, then the run-setting histories.
void LoadDesktop();
void SaveDesktop();
// The open files' section of the desktop, kept by the module manager while it lives; null: none.
void SetEditorDesktopStore(TCustomStore* store);
void LoadDefaultRunSetting();
void SaveDefaultRunSetting();

// A project's store file: projectInfo (the project manager's store of the project itself) first,
// then the watches, the breakpoints, the open files, the child windows and the run-setting
// histories. Each store loads by itself; the load gives what it left out ("section: key") and
// raises EStoreFileRefused, before anything changed, for a file it cannot read.
std::vector<std::string> LoadProjectFile(const std::filesystem::path& fileName, TCustomStore& projectInfo);
void SaveProjectFile(const std::filesystem::path& fileName, TCustomStore& projectInfo);

// Installed by the input windows: writes their pending edits into their stores, called first by
// each save of the desktop or a project. Each window has its own slot, written in this order;
// an empty writer leaves its slot with nothing to write.
enum class TPendingEditSlot { RunSettings, InputText };
void SetPendingEditWriter(TPendingEditSlot slot, std::function<void()> writer);
// The run-settings window's slot.
void SetPendingEditWriter(std::function<void()> writer);
// Runs every installed writer.
void WritePendingEdits();

// Refills PerlExtensions from the editor option.
void BuildPerlExtensions();
// The file's extension, without its dot, is one of PerlExtensions, compared without regard to
// case. A name without extension is no Perl file.
bool IsPerlFileName(const std::string& fileName);
// Appends the non-empty pieces of text between ";" to list, in order.
void SplitExtensionList(std::vector<std::string>& list, std::string_view text);

}  // namespace qm
