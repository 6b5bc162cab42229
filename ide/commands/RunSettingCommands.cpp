/*
 * Runs the commands that change or show the run settings. The editing handlers share one path:
 * read the current value from a global option object, offer it in a modal dialog together with the
 * lines used before, and on OK write the answer to the option object first and the history second.
 * A cancelled dialog leaves both as they were. The CGI, environment and cookie commands only open
 * a page of one shared window. RegisterRunSettingCommands ties the handlers to their command
 * names.
 */
#include "ide/commands/RunSettingCommands.h"

#include "foundation/LineHistory.h"
#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/actions/CommandProcs.h"
#include "ide/commands/CommandTargets.h"
#include "ide/commands/RunValues.h"
#include "ide/dialogs/DebugOptionDialog.h"
#include "ide/dialogs/QueryFileNameDialog.h"
#include "ide/dialogs/QuerySwitchDialog.h"
#include "ide/dialogs/RunInfoDialog.h"
#include "ide/dialogs/RunOptionDialog.h"
#include "ide/mainform/MainForm.h"
#include "ide/runset/InOptWindow.h"
#include "ide/runset/TextWindow.h"

namespace qm {
namespace {

// Each caption is followed by its pattern, with bars between them, so a new file type has to be
// added as a pair.
constexpr const char* kSourceFileFilter =
    "ソースファイル (*.pl)|*.pl|CGI ファイル (*.cgi)|*.cgi|全てのファイル (*.*)|*.*";
constexpr const char* kRunFileFilter =
    "テキストファイル (*.txt)|*.txt|データファイル (*.dat)|*.dat|全てのファイル (*.*)|*.*";

constexpr int32_t kDebugTargetHelpContext = 3006;
constexpr int32_t kRunParamHelpContext = 3007;
constexpr int32_t kInFileHelpContext = 3011;
constexpr int32_t kOutFileHelpContext = 3012;

// A missing history gives an empty list, so the dialogs open without remembered lines instead of
// failing.
std::vector<std::string> LinesOf(const TLineHistory* history) {
  return history ? history->Lines() : std::vector<std::string>();
}

void AddTo(TLineHistory* history, const std::string& line) {
  if (history) history->Add(line);
}

// The callers fill this by position in braces; caption and label have the same type, so swapping
// them would compile unnoticed.
struct TFileQuery {
  const char* caption;
  const char* label;
  const char* filter;
  int32_t helpContext;
};

// Asks for a file name starting from current; false when cancelled.
bool QueryFileName(const TFileQuery& query, const TLineHistory* history, std::string& fileName) {
  TQueryFileNameDialog dialog;
  dialog.SetCaption(QString::fromUtf8(query.caption));
  dialog.SetLabel(query.label);
  dialog.SetFileName(fileName);
  dialog.SetHistory(LinesOf(history));
  dialog.SetFilter(query.filter);
  dialog.SetHelpContext(query.helpContext);
  // Leaving before the assignment keeps the caller's string unchanged when the user cancels.
  if (dialog.ShowModal() != TModalResult::mrOk) return false;
  fileName = dialog.FileName();
  return true;
}

void DebugTargetExecute(TObject* /*sender*/) {
  if (!DebugOption) return;
  // A copy is edited, so the option object keeps its old target until OK.
  std::string target = DebugOption->Target();
  if (!QueryFileName({"デバッグターゲット設定", "デバッグターゲット", kSourceFileFilter, kDebugTargetHelpContext},
                     DebugTargetHistory.get(), target))
    return;
  DebugOption->SetTarget(target);
  AddTo(DebugTargetHistory.get(), target);
  // Comes after SetTarget, so the images are refreshed with the new target in place; without a
  // main window or project link it is skipped.
  if (MainForm && MainForm->Links().Project) MainForm->Links().Project->RefreshFileImages();
}

// Switches and arguments share one dialog, so they are stored together or not at all.
void RunParamExecute(TObject* /*sender*/) {
  if (!DebugOption) return;
  TQuerySwitchDialog dialog;
  dialog.SetCaption(QString::fromUtf8("実行時引数設定"));
  dialog.SetLabels("スイッチ", "実行時引数");
  dialog.SetFirstText(DebugOption->Switch());
  dialog.SetFirstHistory(LinesOf(RunSwitchHistory.get()));
  dialog.SetSecondText(DebugOption->Param());
  dialog.SetSecondHistory(LinesOf(RunParamHistory.get()));
  dialog.SetHelpContext(kRunParamHelpContext);
  if (dialog.ShowModal() != TModalResult::mrOk) return;
  // Each text is read once, so the option object and the history get the same string.
  const std::string switches = dialog.FirstText(), param = dialog.SecondText();
  DebugOption->SetSwitch(switches);
  DebugOption->SetParam(param);
  AddTo(RunSwitchHistory.get(), switches);
  AddTo(RunParamHistory.get(), param);
}

void InFileExecute(TObject* /*sender*/) {
  if (!RunOption) return;
  std::string name = RunOption->InFileName();
  if (!QueryFileName({"入力ファイル名設定", "入力ファイル名", kRunFileFilter, kInFileHelpContext},
                     InputFileHistory.get(), name))
    return;
  RunOption->SetInFileName(name);
  AddTo(InputFileHistory.get(), name);
}

void OutFileExecute(TObject* /*sender*/) {
  if (!RunOption) return;
  std::string name = RunOption->OutFileName();
  if (!QueryFileName({"出力ファイル名設定", "出力ファイル名", kRunFileFilter, kOutFileHelpContext},
                     OutputFileHistory.get(), name))
    return;
  RunOption->SetOutFileName(name);
  AddTo(OutputFileHistory.get(), name);
}

// The dialog's result is dropped here, so whatever the user changes the dialog has to store
// itself.
void RunOptionExecute(TObject* /*sender*/) {
  TRunOptionDialog dialog;
  dialog.ShowModal();
}

void DebugOptionExecute(TObject* /*sender*/) {
  TDebugOptionDialog dialog;
  dialog.ShowModal();
}

void CGIParamExecute(TObject* /*sender*/) { ShowInOptWindow(MainForm, TInOptWindow::kParamPage); }

void EnvVarExecute(TObject* /*sender*/) { ShowInOptWindow(MainForm, TInOptWindow::kEnvPage); }

void CookieExecute(TObject* /*sender*/) { ShowInOptWindow(MainForm, TInOptWindow::kCookiePage); }

// Combines the debugger's settings with the input and output kinds kept in RunValues. It checks
// only that a debugger exists; that a session is under way is checked by RunInfoUpdate.
void RunInfoExecute(TObject* /*sender*/) {
  if (!PerlDebugger) return;
  TRunInfoDialog dialog;
  dialog.ShowRun(PerlDebugger->Settings(), RunInputKind, RunOutputKind);
  dialog.ShowModal();
}

void InTextExecute(TObject*) { ShowTextWindow(MainForm); }

// Without a debugger, or with an idle one, there is no current run to describe and the command is
// disabled.
void RunInfoUpdate(TObject* sender) {
  SetSenderEnabled(sender, PerlDebugger && PerlDebugger->State() != TDebuggerState::dsIdle);
}

}  // namespace

// Only the run information command passes an update procedure; the others pass null and check
// their own objects when executed.
void RegisterRunSettingCommands() {
  SetCommandProcs("Debug_Target", DebugTargetExecute, nullptr);
  SetCommandProcs("Debug_RunParam", RunParamExecute, nullptr);
  SetCommandProcs("Option_InText", InTextExecute, nullptr);
  SetCommandProcs("Option_InFile", InFileExecute, nullptr);
  SetCommandProcs("Option_OutFile", OutFileExecute, nullptr);
  SetCommandProcs("Option_RunOption", RunOptionExecute, nullptr);
  SetCommandProcs("Tool_Debug", DebugOptionExecute, nullptr);
  SetCommandProcs("Option_CGIParam", CGIParamExecute, nullptr);
  SetCommandProcs("Option_EnvVar", EnvVarExecute, nullptr);
  SetCommandProcs("Option_Cookie", CookieExecute, nullptr);
  SetCommandProcs("View_RunInfo", RunInfoExecute, RunInfoUpdate);
}

}  // namespace qm
