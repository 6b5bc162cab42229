/*
 * Turns the run options into the debugger's settings and prepares the place where the script's
 * output will go. PrepareRun saves the pages and settles the target; PrepareDebugRun then clears
 * what the last run left, fills the settings, encodes the input and picks the input and output
 * kinds. During the run SendRunOutput sorts each piece of output by RunOutputKind, and
 * EndRunOutput lets go of the file and page. Order matters, because the steps share the debugger's
 * settings and the run globals: the user's questions come before any output is made, and false
 * means the run must not start.
 */
#include "ide/commands/RunPreparation.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/commands/CommandTargets.h"
#include "ide/commands/DebugCommandTexts.h"
#include "ide/commands/DebugRunLink.h"
#include "ide/commands/PageHelpers.h"
#include "ide/commands/RunValues.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/LogFrame.h"
#include "ide/pages/PerlModuleManager.h"
#include "ide/runset/InOptWindow.h"
#include "ide/runset/TextWindow.h"
#include "ide/windows/AppMessageBox.h"
#include "ide/windows/CharCodeLists.h"
#include "platform/os/CommandLine.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/NumberText.h"
#include "resources/FileDialogTexts.h"

namespace qm {
namespace {

// A QPointer turns null when the page is deleted, so output that arrives after the user closed the
// page is dropped instead of reaching a dead object.
QPointer<TLogFrame>& RunOutputPage() {
  static QPointer<TLogFrame> page;
  return page;
}

// Keeps the option, the history and the project's images in step; each of the three may be absent.
void SetTarget(const std::string& fileName) {
  if (DebugOption) DebugOption->SetTarget(fileName);
  if (DebugTargetHistory) DebugTargetHistory->Add(fileName);
  if (MainForm && MainForm->Links().Project) MainForm->Links().Project->RefreshFileImages();
}

// A source page that shows a file on disk; an unnamed page cannot be a target.
TEditorFrame* SourcePageWithFile(TEditorWindow* window) {
  auto* page = window ? dynamic_cast<TEditorFrame*>(window->CurrentPage()) : nullptr;
  return page && page->HasFileName() ? page : nullptr;
}

TEditorWindow* FirstEditorWindow() {
  if (!MainForm) return nullptr;
  for (QWidget* child : MainForm->EditorWindows())
    if (auto* window = dynamic_cast<TEditorWindow*>(child); window && !window->Released()) return window;
  return nullptr;
}

// perl would fail on words it cannot split: the user hears which setting is wrong first.
bool CommandLineUsable(const std::string& text, const char* name) {
  try {
    // The words themselves are thrown away here; only the exception for text that cannot be split
    // matters.
    SplitCommandLine(text);
    return true;
  } catch (const ECommandLineError& error) {
    AppMessageBox(Format(kTextUnclosedQuote, name, error.Message()), MB_ICONINFORMATION);
    return false;
  }
}

TRequestMethod RequestMethodOf(TCGIMethodType type) {
  switch (type) {
    case TCGIMethodType::mtPost:
      return TRequestMethod::PostUrlEncoded;
    case TCGIMethodType::mtHead:
      return TRequestMethod::Head;
    case TCGIMethodType::mtGet:
      break;
  }
  return TRequestMethod::Get;
}

// The output page: the current one cleared, or a new one when there is none or the options ask
// for a window per run.
TLogFrame* PrepareOutputPage() {
  // With neither a reusable page nor the means to make one the result is null, and the run goes on
  // without a page.
  TLogFrame* page = CurrentLogFrame();
  const bool newWindow = EnvironmentOption && EnvironmentOption->NewOutputWindow;
  if (page && !newWindow) {
    page->Clear();
    if (RunOption) page->SetOutputCharCode(RunOption->OutCharCode());
  } else if (MainForm && MainForm->EditorPlumbing()) {
    page = dynamic_cast<TLogFrame*>(MainForm->EditorPlumbing()->Modules().NewLog());
    if (page) SetCurrentLogFrame(page);
  } else {
    page = nullptr;
  }
  if (page && page->Window()) page->Window()->ShowPage(page, false);
  return page;
}

// Each cookie alone: one the script set itself in another code goes back as it came.
std::string EncodedCookieText(std::string_view text, TScriptInputEncoder& input) {
  std::string encoded;
  // The bound includes text.size() so that a closing ";" survives. "a=1;b=2" gives the pieces 0 to
  // 3 and 4 to 7, then start is 8 and the loop ends; "a=1;" gives "a=1" and an empty piece, which
  // puts the ";" back.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(';', start), text.size());
    if (start > 0) encoded += ';';
    encoded += input.Value(text.substr(start, end - start), TScriptInputPlace::Cookies);
    start = end + 1;
  }
  return encoded;
}

std::string LostCharactersLine(const char* place, const char* setting, TCharCode code, int64_t count) {
  return Format(kTextLostCharactersLine, place, setting, kTextSaveCharCodes[static_cast<size_t>(CharCodeToIndex(code))],
                IntToText(count));
}

// What the codes cannot hold is named with its place, code and count before the run; the user
// decides whether the script gets "?" for it.
bool ConfirmLostCharacters(const TScriptInputEncoder& input) {
  // Conditions are counted apart from the input because they have a code of their own.
  // ApplyRunOptions must have set that code already, or the count would be for an earlier one.
  const TBreakPointList& breakPoints = PerlDebugger->BreakPoints();
  const int64_t inConditions = breakPoints.UnencodableConditionCharacters();
  if (input.Lost() == 0 && inConditions == 0) return true;
  std::string lines;
  for (size_t place = 0; place < kScriptInputPlaceCount; ++place) {
    const int64_t count = input.Lost(static_cast<TScriptInputPlace>(place));
    if (count > 0) lines += LostCharactersLine(kTextInputPlaces[place], kTextInputCodeSetting, input.Code(), count);
  }
  if (inConditions > 0)
    lines += LostCharactersLine(kTextConditionPlace, kTextDebuggerCodeSetting, breakPoints.ConditionCode(),
                                inConditions);
  // The second button, No, is the default, so pressing Enter at once does not start a run that
  // loses characters.
  return AppMessageBox(Format(kTextQueryLostCharacters, lines), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

// Assigns the cookie in either case, so one from an earlier run does not linger. It reads CGIMode,
// and so for a redirected run it is called only after the input and output styles have settled
// that flag.
void ApplyCookieText() {
  TDebugRunSettings& settings = PerlDebugger->Settings();
  const bool useCookie = settings.CGIMode && RunOption && RunOption->UseCookie() && CookieList;
  settings.Cookie = useCookie ? CookieList->GetCookieText() : std::string();
}

// Tries the active page if the options ask for it, then the target already set, then offers the
// first editor window's page. The message that there is no target appears only when no page could
// be offered; a user who declines the offer just gets false.
bool ResolveTarget() {
  if (!DebugOption) return false;
  if (EnvironmentOption && EnvironmentOption->AutoCurFileTarget) {
    // Replaces a target set earlier; if the active page is unnamed or not a source page, the
    // earlier one stays.
    if (TEditorFrame* page = SourcePageWithFile(ActiveChildEditorWindow())) SetTarget(page->GetFileName());
  }
  if (!DebugOption->Target().empty()) return true;
  if (TEditorFrame* page = SourcePageWithFile(FirstEditorWindow())) {
    const std::string fileName = page->GetFileName();
    if (AppMessageBox(Format(kTextQuerySetDebugTarget, fileName), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    SetTarget(fileName);
    return true;
  }
  AppMessageBox(kTextNoDebugTarget, MB_ICONINFORMATION);
  return false;
}

bool PrepareRun() {
  if (!PerlDebugger) return false;
  // A session under way was prepared when it began: true lets the caller go on without touching
  // its settings or output.
  if (PerlDebugger->State() != TDebuggerState::dsIdle) return true;
  // Saving comes first, since it can give an unnamed page the file name that ResolveTarget needs.
  if (!SaveAllPages() || !ResolveTarget()) return false;
  return PrepareDebugRun(DebugOption->Target());
}

void ApplyRunOptions() {
  // What is typed in the run-settings and input-text windows but not yet written belongs to
  // this run.
  EndInOptWindowEdit();
  if (TextWindow) TextWindow->StoreText();
  TDebugRunSettings& settings = PerlDebugger->Settings();
  settings.PerlPath = EnvironmentOption && !EnvironmentOption->PerlExecutePath.empty()
                          ? EnvironmentOption->PerlExecutePath
                          : std::string("perl");
  settings.CacheOutput = RunOption && RunOption->CacheOutput();
  settings.ClearEnvironment = RunOption && RunOption->ClearPerlEnv();
  // Emptied even when the options add no variables, so those of the last run do not carry over.
  // The refill also matters because EncodeRunInput changes the entries in place.
  settings.Environment.clear();
  if (RunOption && RunOption->InitEnv() && EnvVariables) {
    for (int32_t i = 0; i < EnvVariables->Count(); ++i)
      settings.Environment.emplace_back(EnvVariables->Keys(i), EnvVariables->Values(i));
  }
  PerlDebugger->BreakPoints().SetConditionCode(RunOption ? RunOption->DebugCharCode() : TCharCode::ccSJIS);
  PlugDebugRunLink();
  // From here on the script's output reaches SendRunOutput, which relies on the kind chosen later
  // in PrepareDebugRun.
  PerlDebugger->OnOutput = SendRunOutput;
}

// Works in stages: clean up, check the command line, fill the settings, encode and ask, and only
// then make the output and set the kinds. A console run leaves early, as it needs neither request
// data nor an output target. A new step that can fail or ask something belongs before the output
// stage.
bool PrepareDebugRun(const std::string& script) {
  if (!PerlDebugger || !RunOption || !DebugOption) return false;
  // What the last run left open goes first, so a failure below leaves nothing half-made.
  EndRunOutput();
  RunBrowserBuffer.reset();
  if (CGICueManager) CGICueManager->Clear();
  RunCGIURL.clear();
  RunCGIFrame.clear();
  // The switches are checked first, and a failure there skips the parameters, so the user sees one
  // message at a time.
  if (!CommandLineUsable(DebugOption->Switch(), kTextSwitchName) ||
      !CommandLineUsable(DebugOption->Param(), kTextParamName))
    return false;

  TDebugRunSettings& settings = PerlDebugger->Settings();
  settings.ScriptPath = script;
  settings.Arguments = DebugOption->Param();
  settings.Switches = DebugOption->Switch();
  ApplyRunOptions();
  // One encoder serves the whole preparation, because it adds up the lost characters of each
  // place; a second one would hide the losses in the request data from the final question.
  TScriptInputEncoder input(RunOption->InCharCode());
  if (RunOption->Console()) {
    settings.RedirectStreams = false;
    // Standard input is the terminal's.
    settings.InputText.clear();
    ApplyCookieText();
    if (!EncodeRunInput(input)) return false;
    // Kind 0 on both sides marks the console run; SendRunOutput has no case for it and ignores any
    // data.
    RunInputKind = 0;
    RunOutputKind = 0;
    return true;
  }

  // The request data first: a file parameter that cannot be read stops the run before any
  // output file is made.
  std::string requestData;
  const TInStyle inStyle = RunOption->InStyle();
  if (inStyle == TInStyle::isCGI && CGIParams) {
    // Set before GetRequestData is called, so that the request is built with this run's options.
    CGIParams->Combinater = RunOption->Combinater();
    CGIParams->Separater = RunOption->Separater();
    CGIParams->Encoded = RunOption->Encoded();
    try {
      // Each text is encoded while the request is put together. EncodeRunInput therefore leaves
      // RequestData alone.
      requestData = CGIParams->GetRequestData(
          [&input](std::string_view text) { return input.Value(text, TScriptInputPlace::CGIParams); });
    } catch (const std::exception& error) {
      AppMessageBox(Format(kTextRequestDataFailed, error.what()), MB_ICONINFORMATION);
      return false;
    }
  }

  // Both sources are emptied first, so just the one the input style names is filled and nothing of
  // the last run's input remains.
  settings.InputFileName.clear();
  settings.InputText.clear();
  settings.RedirectStreams = true;
  settings.CGIMode = inStyle == TInStyle::isCGI;
  if (inStyle == TInStyle::isText) settings.InputText = RunOptionText ? RunOptionText->Text() : std::string();
  if (inStyle == TInStyle::isFile) settings.InputFileName = RunOption->InFileName();
  if (inStyle == TInStyle::isCGI) {
    settings.RequestData = requestData;
    settings.Method = RequestMethodOf(RunOption->MethodType());
  }
  // A response without a request of the run settings answers an empty GET, not what an earlier
  // request left behind.
  const TOutStyle outStyle = RunOption->OutStyle();
  // Only the settings change here; inStyle keeps its value, so text or a file chosen as input is
  // still used and still decides RunInputKind below.
  if (outStyle == TOutStyle::osBrowser && !settings.CGIMode) {
    settings.RequestData.clear();
    settings.Method = TRequestMethod::Get;
    settings.CGIMode = true;
  }
  ApplyCookieText();
  // Asked before anything is made for the run's output.
  if (!EncodeRunInput(input)) return false;

  if (outStyle == TOutStyle::osFile) {
    const std::string& fileName = RunOption->OutFileName();
    if (fileName.empty()) {
      AppMessageBox(kTextNoOutputFile, MB_ICONINFORMATION);
      return false;
    }
    try {
      // The stream stays open after this function returns, ready for the output. If it cannot be
      // made, the function ends before the kinds are set or a page is prepared.
      RunOutputStream = std::make_unique<TFileStream>(fileName, TFileMode::Create);
    } catch (const std::exception& error) {
      AppMessageBox(Format(kTextOutputFileFailed, fileName, error.what()), MB_ICONINFORMATION);
      return false;
    }
  }

  switch (inStyle) {
    case TInStyle::isText:
      RunInputKind = 1;
      break;
    case TInStyle::isFile:
      RunInputKind = 2;
      break;
    case TInStyle::isCGI:
      RunRequestData = requestData;
      RunInputKind = 3;
      break;
  }

  switch (outStyle) {
    case TOutStyle::osText:
      // RunOutputPage() returns a reference, so this stores the page for the later calls. Without
      // a page the kind is still 1, and SendRunOutput then drops the output.
      RunOutputPage() = PrepareOutputPage();
      if (RunOutputPage()) RunOutputPage()->SetReceiving(true);
      RunOutputKind = 1;
      break;
    case TOutStyle::osFile:
      RunOutputKind = 2;
      break;
    case TOutStyle::osBrowser:
      RunBrowserScript = script;
      RunBrowserBuffer = std::make_unique<TWorkStream>();
      // Without CGI input the request data of an earlier run would otherwise stay with this run's
      // browser output.
      if (inStyle != TInStyle::isCGI) RunRequestData.clear();
      RunOutputKind = 4;
      break;
  }
  return true;
}

// Encodes the input text, environment and cookie in place, so it must run once per preparation: a
// second pass would encode text already encoded. If an exception stops it halfway the settings
// stay partly encoded, which does no harm to the next run, as its preparation fills these fields
// anew.
bool EncodeRunInput(TScriptInputEncoder& input) {
  TDebugRunSettings& settings = PerlDebugger->Settings();
  try {
    settings.InputText = input.Stream(settings.InputText, TScriptInputPlace::InputText);
    // The references change the stored pairs themselves, names as well as values.
    for (auto& [name, value] : settings.Environment) {
      name = input.Value(name, TScriptInputPlace::Environment);
      value = input.Value(value, TScriptInputPlace::Environment);
    }
    settings.Cookie = EncodedCookieText(settings.Cookie, input);
    // Counted here; the session encodes the words again once it has split them.
    for (const std::string& word : SplitCommandLine(settings.Arguments))
      input.Value(word, TScriptInputPlace::Arguments);
  } catch (const std::exception& error) {
    AppMessageBox(Format(kTextInputCodeFailed, error.what()), MB_ICONINFORMATION);
    return false;
  }
  // Recorded before the question, so the code is set even when the user then declines the run.
  settings.InputCode = input.Code();
  return ConfirmLostCharacters(input);
}

void SendRunOutput(const char* data, int64_t count) {
  if (!data || count <= 0) return;
  switch (RunOutputKind) {
    case 1:
      if (TLogFrame* page = RunOutputPage()) page->Append(data, count);
      break;
    case 2:
      WriteRunOutputFile(data, count);
      break;
    case 4:
      if (RunBrowserBuffer) {
        // Goes to the end before each write, so a piece is appended wherever the position was
        // left.
        RunBrowserBuffer->Seek(0, TSeekOrigin::End);
        RunBrowserBuffer->Write(data, count);
      }
      break;
    default:
      break;
  }
}

// The receiving state is ended while the page can still be reached, then the pointer is dropped;
// the page itself stays open with its text. The browser buffer is not touched here: it lasts until
// the next PrepareDebugRun resets it.
void EndRunOutput() {
  CloseRunOutputFile();
  if (TLogFrame* page = RunOutputPage()) page->SetReceiving(false);
  RunOutputPage() = nullptr;
}

}  // namespace qm
