// The editor page base: its questions, its saving, its events and its status.
#include "ide/pages/BaseEditorFrame.h"

#include <QApplication>
#include <QVBoxLayout>

#include "editor/control/MOXView.h"
#include "editor/draw/ProgBackDraw.h"
#include "editor/draw/ProgGaugeDraw.h"
#include "editor/draw/ProgNumberDraw.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalObjects.h"
#include "ide/documents/SubstitutionMessages.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PageModules.h"
#include "ide/pages/PageShell.h"
#include "ide/windows/AppMessageBox.h"
#include "platform/rtl/Exception.h"
#include "resources/PageTexts.h"
#include "ui/EditorStatusBar.h"

namespace qm {

// Scales a position to the range 0 to kPageProgressScale: 50 of 200 gives a quarter of the scale.
// The product is formed in double, so a large position cannot overflow an integer, and the cast
// drops the fraction. An empty or negative total gives 0 instead of a division by zero.
int32_t PageProgress(int64_t position, int64_t total) {
  if (total <= 0) return 0;
  return static_cast<int32_t>(static_cast<double>(position) * kPageProgressScale / static_cast<double>(total));
}

TBaseEditorFrame::TBaseEditorFrame(QWidget* parent)
    : QWidget(parent),
      backDraw_(std::make_unique<TProgBackDraw>()),
      numberDraw_(std::make_unique<TProgNumberDraw>()),
      gaugeDraw_(std::make_unique<TProgGaugeDraw>()),
      moxWindowEx1_(new TMOXWindowEx(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(moxWindowEx1_);

  // A page can be built without a shell; it then has no popup menu.
  if (TPageShell* shell = PageShell()) moxWindowEx1_->SetPopupMenu(shell->EditorPopupMenu());
  moxDocManager1_.SetModifyTitle("(Modify)");
  moxDocManager1_.SetMOXWindow(moxWindowEx1_);

  // The editor's own configuration; the editor option changes part of it.
  TMOXKernel& kernel = moxWindowEx1_->Config().Kernel();
  kernel.SetTabLength(4);
  kernel.SetMaxLength(1000);
  kernel.SetMargin(4);
  kernel.SetShowNumber(true);
  kernel.SetShowGauge(true);
  moxWindowEx1_->Config().SetGaugeStyle(TGaugeDrawStyle::gdsHalf);
  moxWindowEx1_->Config().SetShowEOF(true);
  kernel.SetFreeCursor(true);
  kernel.SetFullSelect(true);
  kernel.Options.LoopCursor = true;
  kernel.Options.WheelScrollCount = 1;

  numberDraw_->LinkBackDraw(backDraw_.get());
  moxWindowEx1_->SetBackDraw(backDraw_.get());
  moxWindowEx1_->SetNumberDraw(numberDraw_.get());
  moxWindowEx1_->SetGaugeDraw(gaugeDraw_.get());
  BindEvents();

  ApplyOptions();
  if (KeyControler) kernel.SetKeyMap(*KeyControler);
  const TCharCode code = EnvironmentOption ? EnvironmentOption->DefaultCharCode : TCharCode::ccUnknown;
  // Both codes start equal. IsModified compares them, so a difference here would make an untouched
  // page count as modified.
  saveCharCode_ = code;
  moxDocManager1_.SetCharCode(code);
  ApplyEnvironment();
}

// The page signs off from the modules and its window first, while its members still exist. The
// editor is deleted by hand because Qt would delete it as a child only in the QWidget destructor,
// which runs after the members, and so the drawers, are gone.
TBaseEditorFrame::~TBaseEditorFrame() {
  if (TPageModules* modules = PageModules()) modules->PageDestroyed(*this);
  if (window_) window_->RemovePage(this);
  // The editor goes before the drawers it borrows.
  delete moxWindowEx1_;
  moxWindowEx1_ = nullptr;
}

// The document manager's events ask for names and decisions and report results; the editor
// window's events keep the modified state, the status bar and the progress bar up to date.
void TBaseEditorFrame::BindEvents() {
  TMOXDocManager& m = moxDocManager1_;
  m.OnRequestFileName = TRequestFileNameEvent::Of<&TBaseEditorFrame::RequestFileName>(this);
  m.OnSuccessOpen = TNotifyEvent::Of<&TBaseEditorFrame::SuccessOpen>(this);
  m.OnSuccessSave = TNotifyEvent::Of<&TBaseEditorFrame::SuccessSave>(this);
  m.OnChangeCaption = TNotifyEvent::Of<&TBaseEditorFrame::ChangeCaption>(this);
  m.OnQueryCreateFile = TQueryCreateFileEvent::Of<&TBaseEditorFrame::QueryCreateFile>(this);
  m.OnQuerySubstitute = TQuerySubstituteEvent::Of<&TBaseEditorFrame::QuerySubstitute>(this);
  m.OnQueryLossySave = TQueryLossySaveEvent::Of<&TBaseEditorFrame::QueryLossySave>(this);
  m.OnErrorOpen = TDocMgrErrorEvent::Of<&TBaseEditorFrame::ErrorOpen>(this);
  m.OnErrorSave = TDocMgrErrorEvent::Of<&TBaseEditorFrame::ErrorSave>(this);
  m.OnErrorBackup = TDocMgrErrorEvent::Of<&TBaseEditorFrame::ErrorBackup>(this);

  TMOXWindowEx& w = *moxWindowEx1_;
  w.OnNotifyUndo = TNotifyEvent::Of<&TBaseEditorFrame::NotifyUndo>(this);
  w.OnCaretNotify = TNotifyEvent::Of<&TBaseEditorFrame::CaretNotify>(this);
  // The insert mode and the active view share the caret's handler, since ShowStatus reads all of
  // them afresh.
  w.OnChangeInsMode = TNotifyEvent::Of<&TBaseEditorFrame::CaretNotify>(this);
  w.OnChangeActiveView = TNotifyEvent::Of<&TBaseEditorFrame::CaretNotify>(this);
  w.OnProcessStart = TMOXProcessNotifyEvent::Of<&TBaseEditorFrame::ProcessStart>(this);
  w.OnProcessEnd = TMOXProcessNotifyEvent::Of<&TBaseEditorFrame::ProcessEnd>(this);
  w.SetOnProcess(TProcessEvent::Of<&TBaseEditorFrame::Process>(this));
  w.OnDraw = TMOXWinDrawEvent::Of<&TBaseEditorFrame::Draw>(this);
}

// Only notes the code for the next save; the document keeps its own until then. The difference is
// a pending change: picking another code sets it, and picking the document's code again takes it
// back.
void TBaseEditorFrame::SetSaveCharCode(TCharCode code) {
  saveCharCode_ = code;
  moxDocManager1_.SetPendingChange(saveCharCode_ != moxDocManager1_.CharCode());
  UpdateStatus();
}

bool TBaseEditorFrame::CanClose() { return true; }
bool TBaseEditorFrame::CanSave() { return true; }
bool TBaseEditorFrame::CanSaveAs() { return true; }

// A page without a file gives its new-document title, so the result is fit for messages but does
// not prove that a file exists; HasFileName tells that.
std::string TBaseEditorFrame::GetFileName() const {
  return HasFileName() ? moxDocManager1_.FileName() : moxDocManager1_.NewDocTitle();
}

bool TBaseEditorFrame::HasFileName() const { return !moxDocManager1_.FileName().empty(); }

// A page whose text is untouched still counts as modified when it is to be saved in another
// character code.
bool TBaseEditorFrame::IsModified() {
  return moxDocManager1_.IsModified() || moxDocManager1_.Modified() || saveCharCode_ != moxDocManager1_.CharCode();
}

bool TBaseEditorFrame::IsWriteProtected() const { return moxWindowEx1_->Config().Kernel().Options.WriteProtect; }

void TBaseEditorFrame::SetPerlMode(bool value) { perlMode_ = value; }
void TBaseEditorFrame::DetectMode() {}

void TBaseEditorFrame::ApplyOptions() {
  if (EditorOption) EditorOption->Apply(*moxWindowEx1_, *numberDraw_);
  if (ColorOption) ColorOption->Apply(*moxWindowEx1_, nullptr, *numberDraw_);
}

void TBaseEditorFrame::Attached(const std::string&) {}

void TBaseEditorFrame::ApplyEnvironment() {
  if (EnvironmentOption) moxDocManager1_.SetShortPath(EnvironmentOption->ShortFilePath);
}

void TBaseEditorFrame::UpdateCaption() {
  // Pages share one window caption, so a page in the background must not write its title there.
  if (window_ && window_->CurrentPage() == this) window_->SetCaption(QString::fromStdString(moxDocManager1_.GetTitle()));
}

void TBaseEditorFrame::Activated() {}

// Shared path of Save and SaveAs. The manager writes in its own character code, so the chosen one
// is put there for the call and the former one is put back on failure, because the document was
// not written in the new code. During the call RequestFileName may replace both codes with the one
// picked in the dialog.
bool TBaseEditorFrame::SaveWith(bool (TMOXDocManager::*save)()) {
  // Read at each save, so a changed backup option counts without reopening the page.
  if (EnvironmentOption) moxDocManager1_.SetBackup(EnvironmentOption->Backup);
  const TCharCode kept = moxDocManager1_.CharCode();
  moxDocManager1_.SetCharCode(saveCharCode_);
  const bool saved = (moxDocManager1_.*save)();
  if (!saved) {
    moxDocManager1_.SetCharCode(kept);
    // A code chosen in the save dialog is still to be written.
    moxDocManager1_.SetPendingChange(saveCharCode_ != kept);
  }
  return saved;
}

// With skipUnchanged, an unmodified page is written only when the check of its file gives Unknown.
// A file changed by another program is left alone, as writing the page would undo that change.
// Without skipUnchanged the page is written in any case.
bool TBaseEditorFrame::Save(bool skipUnchanged) {
  if (skipUnchanged && !IsModified()) {
    if (moxDocManager1_.LogMode()) return true;
    const TFileTimeCheck check = moxDocManager1_.CheckFileTime();
    if (check == TFileTimeCheck::Unchanged || check == TFileTimeCheck::Changed) return true;
  }
  return SaveWith(&TMOXDocManager::Save);
}

bool TBaseEditorFrame::SaveAs() { return SaveWith(&TMOXDocManager::SaveAs); }

// The result tells the caller whether it may go on. Yes gives the outcome of the save, so a failed
// or abandoned save stops the caller as Cancel does; No goes on without saving.
bool TBaseEditorFrame::Question(const char* format) {
  switch (AppMessageBox(Format(format, GetFileName().c_str()), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return Save(false);
    case IDNO:
      return true;
    default:
      return false;
  }
}

// Unsaved changes are asked about first, whatever the state of the file. An unmodified page
// without a file has nothing to lose and passes. For the others the file decides: Unchanged
// passes, Changed asks whether to overwrite, and Unknown leaves the switch for the last question.
bool TBaseEditorFrame::QuerySave() {
  if (IsModified()) return Question(kQuerySaveModified);
  if (!HasFileName()) return true;
  switch (moxDocManager1_.CheckFileTime()) {
    case TFileTimeCheck::Unchanged:
      return true;
    case TFileTimeCheck::Changed:
      return Question(kQueryOverwriteChanged);
    case TFileTimeCheck::Unknown:
      break;
  }
  return Question(kQuerySaveUnsaved);
}

// False means that the user cancelled. Unlike QuerySave, this lets an Unknown file pass without a
// question.
bool TBaseEditorFrame::CheckChangedOutside() {
  if (moxDocManager1_.CheckFileTime() != TFileTimeCheck::Changed) return true;
  switch (AppMessageBox(Format(kQueryReloadChanged, GetFileName().c_str()), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      if (TPageModules* modules = PageModules()) modules->ReopenPage(*this);
      return true;
    case IDNO:
      return true;
    default:
      return false;
  }
}

void TBaseEditorFrame::SetWriteProtect(bool value) {
  moxWindowEx1_->Config().Kernel().Options.WriteProtect = value;
  if (window_) window_->UpdateTabImages();
}

void TBaseEditorFrame::ShowPage(bool focus) {
  if (window_) window_->ShowPage(this, focus);
}

void TBaseEditorFrame::FocusEditor() {
  // Focus is taken only in the active window, and not when it is already inside the editor, so a
  // pane the user is working in keeps it.
  if (window_ && window_->isActiveWindow() && !moxWindowEx1_->isAncestorOf(QApplication::focusWidget()))
    moxWindowEx1_->FocusActivePane();
  // Sent even when the focus stays put: it leads through CaretNotify to UpdateStatus, so the
  // status bar shows this page.
  moxWindowEx1_->FireCaretNotify();
}

void TBaseEditorFrame::ReapplyOptions() {
  const bool wasModified = moxDocManager1_.IsModified();
  ApplyOptions();
  DetectMode();
  // If the modified flag was lost while the options and the mode were applied, it is set again;
  // otherwise unsaved edits would pass as saved.
  if (wasModified && !moxDocManager1_.IsModified()) {
    moxDocManager1_.SetModified(true);
    UpdateCaption();
  }
  moxWindowEx1_->InvalidatePanes();
}

void TBaseEditorFrame::UpdateStatus() {
  TPageShell* shell = PageShell();
  TEditorStatusBar* bar = shell && window_ ? shell->StatusBarFor(*window_) : nullptr;
  if (bar) ShowStatus(*bar);
}

void TBaseEditorFrame::ShowStatus(TEditorStatusBar& statusBar) {
  TEditorStatusBar* bar = &statusBar;
  const int code = static_cast<int>(saveCharCode_);
  // Codes 1 to 7 map to the list's indexes 0 to 6, so code 3 selects index 2. A code outside that
  // range falls back to index 0.
  bar->SetCharCodeIndex(code >= 1 && code <= 7 ? code - 1 : 0);
  TMOXView* view = moxWindowEx1_->GetActiveView();
  // Without an active view, only the character code is updated.
  if (!view) return;
  bar->SetInputStateIndex(static_cast<int32_t>(view->Controler().InputMode()));
  TMOXSelectionInfo info;
  view->GetSelection(info);
  switch (info.Mode) {
    case TSelectionMode::None:
      bar->SetSelectStateIndex(0);
      // Positions count from 0 inside the editor and from 1 for the user: index 0, offset 0 is
      // shown as 1, 1.
      bar->SetCaretInfo(true, false, info.Caret.Index + 1, info.Caret.Offset + 1, 0, 0);
      break;
    default:
      // A box selection has state 2; every other kind of selection has state 1.
      bar->SetSelectStateIndex(info.Mode == TSelectionMode::Box ? 2 : 1);
      bar->SetCaretInfo(true, true, info.SelStart.Index + 1, info.SelStart.Offset + 1, info.SelEnd.Index + 1,
                        info.SelEnd.Offset + 1);
      break;
  }
}

// Returning early leaves fileName as it came, both without a shell and when the user cancels.
void TBaseEditorFrame::RequestFileName(TObject*, std::string& fileName) {
  TPageShell* shell = PageShell();
  if (!shell) return;
  TSaveNameRequest request;
  request.Title = kSaveDialogTitle;
  request.Filter = kSaveDialogFilter;
  if (IDEConfig) {
    request.InitialDir = IDEConfig->LastDirectory;
    request.FilterIndex = IDEConfig->SaveFilterIndex;
  }
  request.FileName = GetFileName();
  // During a save this is already the page's save code, because SaveWith sets it before the
  // manager asks for a name.
  request.Code = moxDocManager1_.CharCode();
  TPageModules* modules = PageModules();
  // Asks until the name is free or the user gives up. The request is kept between rounds, so the
  // dialog is called again with the previous entries.
  for (;;) {
    if (!shell->AskSaveName(request)) return;
    // The page's own file name is accepted at once, since saving over itself is no clash. Without
    // modules there is nothing to check a name against.
    if (request.FileName == moxDocManager1_.FileName() || !modules || !modules->NameTaken(request.FileName, *this))
      break;
    AppMessageBox(Format(kNameInUse, request.FileName.c_str()), MB_OK);
  }
  fileName = request.FileName;
  moxDocManager1_.SetCharCode(request.Code);
  // The save writes in the code chosen, not the one the page had.
  saveCharCode_ = request.Code;
  if (IDEConfig) {
    // The directory is the part before the last slash: "work/cgi/a.pl" gives "work/cgi", and a
    // name without a slash gives an empty directory.
    const size_t slash = fileName.rfind('/');
    IDEConfig->LastDirectory = slash == std::string::npos ? std::string() : fileName.substr(0, slash);
    IDEConfig->SaveFilterIndex = request.FilterIndex;
  }
}

void TBaseEditorFrame::SuccessOpen(TObject*) {
  // The save code follows the code the file was opened with, so a freshly opened page has no
  // pending change of code.
  saveCharCode_ = moxDocManager1_.CharCode();
  // Bytes the code could not read became "?": saving would write those, so the page is kept
  // from edits and the user is told where.
  const TSubstitutions& found = moxDocManager1_.LoadSubstitutions();
  if (found.Count > 0) {
    SetWriteProtect(true);
    AppMessageBox(LoadSubstitutionMessage(moxDocManager1_.FileName(), moxDocManager1_.CharCode(), found),
                  MB_OK | MB_ICONWARNING);
  }
  UpdateStatus();
}

void TBaseEditorFrame::SuccessSave(TObject*) {
  // The save may have given the page a new name, so the modules learn it along with the tab.
  if (TPageModules* modules = PageModules()) modules->RenamePage(*this, GetFileName());
  saveCharCode_ = moxDocManager1_.CharCode();
  if (window_) window_->UpdateTabCaption(this);
  UpdateStatus();
  DetectMode();
}

void TBaseEditorFrame::ChangeCaption(TObject*) { UpdateCaption(); }

void TBaseEditorFrame::QueryCreateFile(TObject*, const std::string& fileName, bool& canCreate) {
  canCreate = AppMessageBox(Format(kQueryCreateFile, fileName.c_str()), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TBaseEditorFrame::QueryLossySave(TObject*, const std::string& fileName, TCharCode code,
                                      const TSubstitutions& loaded, bool& canSave) {
  // No is the default button, so a hasty Enter does not write the file. No and Cancel both refuse
  // the save.
  canSave = AppMessageBox(LossySaveQuestion(fileName, code, loaded), MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) ==
            IDYES;
}

void TBaseEditorFrame::QuerySubstitute(TObject*, const std::string& fileName, TCharCode code,
                                       const TSaveSubstitutions& found, bool& canSave) {
  // The first character affected is turned into a logical place in the document, so that the
  // question can say where it is.
  const std::string text = SaveSubstitutionQuestion(fileName, code, found.Count,
                                                    LogicalPlaceOf(moxWindowEx1_->Config().Kernel().Document(), found.First));
  canSave = AppMessageBox(text, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void TBaseEditorFrame::ErrorOpen(TObject*, const std::string& fileName) {
  AppMessageBox(Format(kErrorOpen, fileName.c_str()), MB_OK | MB_ICONINFORMATION);
}

void TBaseEditorFrame::ErrorSave(TObject*, const std::string& fileName) {
  AppMessageBox(Format(kErrorSave, fileName.c_str()), MB_OK | MB_ICONINFORMATION);
}

void TBaseEditorFrame::ErrorBackup(TObject*, const std::string& fileName) {
  AppMessageBox(Format(kErrorBackup, fileName.c_str()), MB_OK | MB_ICONINFORMATION);
}

void TBaseEditorFrame::NotifyUndo(TObject*) { moxDocManager1_.UpdateModified(); }

void TBaseEditorFrame::CaretNotify(TObject*) { UpdateStatus(); }

void TBaseEditorFrame::ProcessStart(TObject*, TMOXProcessEventType kind) {
  TPageShell* shell = PageShell();
  TEditorStatusBar* bar = shell && window_ ? shell->StatusBarFor(*window_) : nullptr;
  if (!bar) return;
  const auto index = static_cast<size_t>(kind);
  // A kind beyond the table of texts shows an empty text instead of reading past its end.
  bar->SetText(index < std::size(kProcessTexts) ? kProcessTexts[index] : "");
  // The maximum must be the scale that PageProgress uses, or the bar would fill at the wrong rate.
  bar->ProgressBar().SetMax(kPageProgressScale);
  bar->ProgressBar().SetPosition(0);
  bar->ProgressBar().SetVisible(true);
}

void TBaseEditorFrame::Process(uint32_t position, uint32_t total) {
  TPageShell* shell = PageShell();
  // The status bar is looked up at each event and not kept from ProcessStart, so a page that has
  // lost its window simply reports nothing.
  TEditorStatusBar* bar = shell && window_ ? shell->StatusBarFor(*window_) : nullptr;
  if (bar) bar->ProgressBar().SetPosition(PageProgress(position, total));
}

void TBaseEditorFrame::ProcessEnd(TObject*, TMOXProcessEventType) {
  TPageShell* shell = PageShell();
  TEditorStatusBar* bar = shell && window_ ? shell->StatusBarFor(*window_) : nullptr;
  if (!bar) return;
  bar->ProgressBar().SetVisible(false);
  bar->SetText("");
}

// Each draw gives the number drawer an empty set of marks.
void TBaseEditorFrame::Draw(TObject*, TMOXView&, const TMOXDrawParam&) { numberDraw_->SetMarks({}); }

}  // namespace qm
