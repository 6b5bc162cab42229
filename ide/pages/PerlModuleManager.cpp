// Files into pages, pages into the recent-files history, and the editor part of the desktop.
#include "ide/pages/PerlModuleManager.h"

#include <algorithm>
#include <filesystem>

#include <QMdiSubWindow>

#include "editor/control/MOXView.h"
#include "editor/control/Marker.h"
#include "editor/document/MOXDocument.h"
#include "editor/window/MOXWindowEx.h"
#include "foundation/PathNames.h"
#include "foundation/StoreIO.h"
#include "foundation/StoredCount.h"
#include "ide/GlobalHistory.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/LogFrame.h"
#include "ide/pages/PageShell.h"
#include "ide/windows/AppMessageBox.h"
#include "resources/PageTexts.h"

namespace qm {
namespace {

constexpr char kQueryReopen[] = "\"%s\"はすでに開かれています。開きなおしますか？";
// SaveData writes and RestoreEditor reads this many panes for a page, under the key suffixes 0 to
// 3, so both must go on using the same number.
constexpr int32_t kPanes = 4;

// Null for a null module as well as for one that is no page, so the results of the base class can
// be passed in unchecked.
TBaseEditorFrame* PageOf(TObject* module) { return dynamic_cast<TBaseEditorFrame*>(module); }

// The bare key holds the number of the page's window, and the page's other values hang below it:
// Editor3 is the window, Editor3.FileName the file.
std::string EditorKey(int32_t index) { return "Editor" + std::to_string(index); }
std::string WindowKey(int32_t index) { return "Window" + std::to_string(index); }

// Sets the code and protection of one open and puts the defaults back after it.
class TOpenChoice {
public:
  // The references lead to the manager's own members, which LoadModule and ReloadModule read while
  // the base class runs the open. The object must therefore live until that call has returned.
  TOpenChoice(TCharCode& code, bool& protect, TCharCode newCode, bool newProtect) : code_(code), protect_(protect) {
    code_ = newCode;
    protect_ = newProtect;
  }
  // Runs on an exception too, so a failed open cannot hand its code or protection on to the next
  // one.
  ~TOpenChoice() {
    code_ = TCharCode::ccUnknown;
    protect_ = false;
  }
  TOpenChoice(const TOpenChoice&) = delete;
  TOpenChoice& operator=(const TOpenChoice&) = delete;

private:
  TCharCode& code_;
  bool& protect_;
};

// The caret of a pane clamped to the document: a line record that exists, an offset on it.
TLinePosition ClampedPlace(TMOXDocument& document, int32_t index, int32_t offset) {
  const int32_t lines = document.LineCount();
  TLinePosition place;
  // The inner max keeps the upper bound from falling to -1 in an empty document, which std::clamp
  // does not allow. With 10 lines a stored index of 25 becomes 9; with none it becomes 0.
  place.Index = std::clamp(index, 0, std::max(lines - 1, 0));
  const TLineRecord* record = lines > 0 ? document.GetLineRecord(place.Index) : nullptr;
  place.Offset = std::clamp(offset, 0, record ? static_cast<int32_t>(record->Length) : 0);
  return place;
}

}  // namespace

// Gives the one spelling under which a file is registered, so every lookup by file name has to
// pass through here. In /home/u, "lib/../a.pl" becomes /home/u/a.pl. The file need not exist and
// symbolic links are not resolved, so two links to one file stay two names.
std::string ModuleFileName(const std::string& fileName) {
  if (fileName.empty()) return fileName;
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(fileName), error);
  // Without a usable current directory the name stays relative but is still normalized below.
  if (error) path = std::filesystem::path(fileName);
  std::string name = path.lexically_normal().string();
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  return name;
}

// CreateModule recognises a type by these two pointers, not by its name, so a type registered
// elsewhere under another name yields no page.
TPerlModuleManager::TPerlModuleManager()
    : fileType_(RegisterDocumentType("FILE", "script.pl")), logType_(RegisterDocumentType("LOG", "Output")) {
  SetName("Editor Window");
}

// The link is cleared only while it still points here; another manager set in the meantime stays
// in place.
TPerlModuleManager::~TPerlModuleManager() {
  // Pages that outlive the manager must not reach it.
  if (PageModules() == this) SetPageModules(nullptr);
}

// The choice stays in force until the return, which covers the load, and also the reload when the
// file is already open.
TBaseEditorFrame* TPerlModuleManager::OpenFile(const std::string& fileName, TCharCode code, bool writeProtect) {
  const TOpenChoice choice(openCharCode_, openWriteProtect_, code, writeProtect);
  return PageOf(OpenModule(ModuleFileName(fileName), fileType_));
}

TBaseEditorFrame* TPerlModuleManager::FindOrOpenFile(const std::string& fileName, TCharCode code) {
  const TOpenChoice choice(openCharCode_, openWriteProtect_, code, false);
  return PageOf(FindOrOpen(ModuleFileName(fileName), fileType_));
}

// No choice is set here, so ReloadModule falls back on the page's own character code.
TBaseEditorFrame* TPerlModuleManager::ReopenFile(const std::string& fileName) {
  return PageOf(ReopenModule(ModuleFileName(fileName), fileType_));
}

TBaseEditorFrame* TPerlModuleManager::FindFile(const std::string& fileName) const {
  return PageOf(FindModule(ModuleFileName(fileName)));
}

TBaseEditorFrame* TPerlModuleManager::NewFile() { return PageOf(NewModule(fileType_)); }

TBaseEditorFrame* TPerlModuleManager::NewLog() { return PageOf(NewModule(logType_)); }

bool TPerlModuleManager::QueryReopen(TObject*, const std::string& name) {
  return AppMessageBox(Format(kQueryReopen, name.c_str()), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Counterpart of ModuleClosing: the name leaves the history here and returns to it there. New
// documents have no file name and leave the history alone.
void TPerlModuleManager::ModuleRegistered(TObject* module, const std::string& name) {
  TBaseEditorFrame* page = PageOf(module);
  if (!page) return;
  // The history lists closed files, never open ones.
  if (page->HasFileName() && OpenFileHistory) OpenFileHistory->Remove(name);
  page->Attached(name);
}

bool TPerlModuleManager::LoadModule(TObject* module, const std::string& name) {
  TBaseEditorFrame* page = PageOf(module);
  if (!page) return false;
  TMOXDocManager& manager = page->MOXDocManager1();
  // Kept so that a failed open leaves the document manager with the code it had before.
  const TCharCode kept = manager.CharCode();
  // Unknown: the document manager detects the code from the file's first bytes.
  manager.SetCharCode(openCharCode_);
  if (!manager.Open(name)) {
    manager.SetCharCode(kept);
    return false;
  }
  // Protection is only switched on here; without the request the page's state is left as it is.
  if (openWriteProtect_) page->SetWriteProtect(true);
  return true;
}

bool TPerlModuleManager::ReloadModule(TObject* module, const std::string& name) {
  TBaseEditorFrame* page = PageOf(module);
  if (!page) return false;
  TMOXDocManager& manager = page->MOXDocManager1();
  // The code chosen for this open, else the page's own: a reload never decodes in a stale one.
  const TCharCode code = openCharCode_ != TCharCode::ccUnknown ? openCharCode_ : manager.CharCode();
  // The page keeps its text unless the file reads whole in the page's own code: a trial read
  // into a document of its own comes first.
  {
    // Opening directly could lose the page's text if the file turned out unreadable halfway. The
    // trial document is dropped at the end of the block, before the real open reads the file a
    // second time.
    TMOXDocument trial;
    if (!trial.LoadFromFile(std::filesystem::path(name), code, TCharCode::ccUnknown)) {
      AppMessageBox(Format(kErrorOpen, name.c_str()), MB_OK | MB_ICONINFORMATION);
      return false;
    }
  }
  // Read before the open and applied after it, so a page that was protected stays so whatever the
  // open does to the flag.
  const bool protect = page->IsWriteProtected() || openWriteProtect_;
  const TCharCode kept = manager.CharCode();
  manager.SetCharCode(code);
  // This can still fail after a good trial, since the file may change or vanish between the two
  // reads.
  if (!manager.Open(name)) {
    manager.SetCharCode(kept);
    return false;
  }
  if (protect) page->SetWriteProtect(true);
  return true;
}

// Pages without a file and logs leave no trace in the history. For the others the character code
// is stored along with the name.
void TPerlModuleManager::ModuleClosing(TObject* module, const std::string& name) {
  TBaseEditorFrame* page = PageOf(module);
  if (!page || !page->HasFileName() || page->MOXDocManager1().LogMode()) return;
  if (OpenFileHistory) OpenFileHistory->AddEx(name, page->MOXDocManager1().CharCode());
}

void TPerlModuleManager::FreeModule(TObject* module) { delete PageOf(module); }

TObject* TPerlModuleManager::CreateModule(TDocumentType* type) {
  TBaseEditorFrame* page = nullptr;
  if (type == fileType_)
    page = new TEditorFrame();
  else if (type == logType_)
    page = new TLogFrame();
  else
    return nullptr;
  // An explicit hide keeps Qt from showing the page automatically together with a parent it is
  // given later.
  page->hide();
  return page;
}

// Only the registration ends here. The page is already being destroyed by its owner, so it must
// not be freed again.
void TPerlModuleManager::PageDestroyed(TBaseEditorFrame& page) { UnregisterModule(&page); }

bool TPerlModuleManager::ReopenPage(TBaseEditorFrame& page) {
  const std::string* name = ModuleName(&page);
  if (!name) return false;
  // The string belongs to the register, so a copy is passed that stays valid whatever happens to
  // the record. It is used exactly as registered: ModuleFileName would turn a generated name such
  // as script1.pl into a path.
  const std::string kept = *name;
  return ReopenModule(kept, fileType_) != nullptr;
}

void TPerlModuleManager::RenamePage(TBaseEditorFrame& page, const std::string& name) {
  const std::string module = ModuleFileName(name);
  TObject* holder = FindModule(module);
  // Renaming needs a registered page and a free name. A name already held, by this page or
  // another, is left alone, so no two modules end up under one name.
  if (holder == &page || holder || IndexOfModule(&page) < 0) return;
  RenameModule(&page, module);
}

// A page saved again under its own name finds itself as the holder, which does not count as taken.
bool TPerlModuleManager::NameTaken(const std::string& name, const TBaseEditorFrame& page) const {
  const TObject* holder = FindModule(ModuleFileName(name));
  return holder && holder != &page;
}

bool TPerlModuleManager::StoredWindowRect(int32_t tag, QRect& rect) const {
  // The reader is borrowed from LoadData and can be used only while that runs; at any other time
  // the window has no stored place.
  if (!loadingDesktop_ || !desktopReader_ || tag < 0) return false;
  TStoreReader& reader = *desktopReader_;
  const std::string key = WindowKey(tag) + ".";
  try {
    const int32_t left = reader.ReadInteger(key + "Left");
    const int32_t top = reader.ReadInteger(key + "Top");
    const int32_t right = reader.ReadInteger(key + "Right");
    const int32_t bottom = reader.ReadInteger(key + "Bottom");
    // Empty or reversed rectangles are refused, and rect is untouched whenever the result is
    // false.
    if (right <= left || bottom <= top) return false;
    // The stored right and bottom lie just outside the window, while QRect takes its corners as
    // inside. Left 10 and Right 110 give the corner 109 and a width of 100.
    rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TPerlModuleManager::IsOpen(const std::string& fileName) { return FindFile(fileName) != nullptr; }

bool TPerlModuleManager::Open(const std::string& fileName) { return FindOrOpenFile(fileName) != nullptr; }

// Counts logical lines, the numbering MarkLine and ShowLine take, rather than the document's rows.
// A file that is not open gives 0.
int32_t TPerlModuleManager::LineCount(const std::string& fileName) {
  TBaseEditorFrame* page = FindFile(fileName);
  return page ? page->MOXWindowEx1().Config().Kernel().Document().LogicalLineCount() + 1 : 0;
}

namespace {

// The first row of a logical line (1-based), kept within the document.
int32_t RowOfLine(TMOXDocument& document, int32_t line) {
  const int32_t row = document.LineAfterLineEnds(line - 1);
  return row >= 0 ? row : std::max(document.LineCount() - 1, 0);
}

// A marker on the line's row that the editor moves with edits; once edits removed its row it
// reads the line it was last read on, and 0 once its page has gone.
class TPageLineMark : public TMessageLineMark {
public:
  // A null page is allowed and makes a mark that reads 0 for good.
  TPageLineMark(TBaseEditorFrame* page, int32_t line) : page_(page), line_(line) {
    if (!page) return;
    TMOXDocument& document = page->MOXWindowEx1().Config().Kernel().Document();
    marker_ = page->MOXWindowEx1().GetMarkers().AddMarker(RowOfLine(document, line));
    // The editor may delete the marker itself when edits remove its row. The handler then clears
    // marker_, without which Line and the destructor would use a dead pointer.
    marker_->SetDeleteHandler(&TPageLineMark::MarkerGone, this);
  }
  ~TPageLineMark() override {
    if (page_ && marker_) page_->MOXWindowEx1().GetMarkers().DeleteMarker(marker_);
  }
  // The marker's handler holds this object's address and the destructor deletes the marker, so a
  // copy would delete it twice and miss the notice.
  TPageLineMark(const TPageLineMark&) = delete;
  TPageLineMark& operator=(const TPageLineMark&) = delete;

  int32_t Line() const override {
    if (!page_) return 0;
    if (marker_) line_ = page_->MOXWindowEx1().Config().Kernel().Document().LineEndsBefore(marker_->GetLine()) + 1;
    return line_;
  }

private:
  static void MarkerGone(void* data, TMarker&) {
    static_cast<TPageLineMark*>(data)->marker_ = nullptr;
  }

  // Becomes null by itself when the page is destroyed, which is what tells Line and the destructor
  // to leave the page's markers alone.
  QPointer<TBaseEditorFrame> page_;
  TMarker* marker_ = nullptr;
  mutable int32_t line_;
};

}  // namespace

// A file that is not open still gets a mark, never a null pointer.
std::unique_ptr<TMessageLineMark> TPerlModuleManager::MarkLine(const std::string& fileName, int32_t line) {
  return std::make_unique<TPageLineMark>(FindFile(fileName), line);
}

void TPerlModuleManager::ShowLine(const std::string& fileName, int32_t line) {
  TBaseEditorFrame* page = FindFile(fileName);
  if (!page) return;
  TMOXDocument& document = page->MOXWindowEx1().Config().Kernel().Document();
  const TLinePosition place = ClampedPlace(document, RowOfLine(document, std::max(line, 1)), 0);
  // A source page marks the line reached until the caret moves on.
  if (auto* source = dynamic_cast<TEditorFrame*>(page)) {
    TEditorFrame::ShowJumpLine(source, place.Index);
    if (TMOXView* view = page->MOXWindowEx1().GetActiveView()) view->ScrollCaretToCenter();
    return;
  }
  page->ShowPage(true);
  TMOXView* view = page->MOXWindowEx1().GetActiveView();
  if (!view) return;
  // The caret has to move first, because the scroll centres on wherever it stands.
  view->Controler().MoveCaretTo(place, false);
  view->ScrollCaretToCenter();
}

// Works in two passes: all editors are opened first, then each window's active tab is chosen,
// since a tab index means something only once the pages are there. The loading flag and reader are
// set before any page opens, because StoredWindowRect may be asked from then on.
void TPerlModuleManager::LoadData(TStoreReader& reader) {
  BeginUpdate();
  loadingDesktop_ = true;
  desktopReader_ = &reader;
  TPageShell* shell = PageShell();
  // Relative file names are resolved against the directory of the desktop's own file. Without such
  // a file the stored names are taken as they stand.
  const std::string baseDir = FileName().empty() ? std::string() : FileName().parent_path().string();
  try {
    const int32_t count = ReadStoredCount(reader, "Count");
    for (int32_t i = 0; i < count; ++i) {
      if (!reader.ValueExists(EditorKey(i))) break;  // a count beyond the editors written
      try {
        RestoreEditor(reader, i, baseDir);
      } catch (const std::exception&) {
        // An unreadable editor is left out; the others are restored.
      }
    }
    const int32_t windows = ReadStoredCount(reader, "EditorCount");
    for (int32_t w = 0; w < windows; ++w) {
      if (!reader.ValueExists(WindowKey(w) + ".TabIndex")) break;  // a count beyond the windows written
      RestoreWindow(reader, w);
    }
  } catch (const std::exception&) {
    // What opened so far stays open.
  }
  // Both the normal path and a caught exception arrive here, so the target window is released, the
  // borrowed reader dropped and BeginUpdate matched in either case.
  if (shell) shell->SetTargetWindowTag(-1);
  desktopReader_ = nullptr;
  loadingDesktop_ = false;
  EndUpdate();
}

void TPerlModuleManager::RestoreEditor(TStoreReader& reader, int32_t index, const std::string& baseDir) {
  const std::string key = EditorKey(index);
  const int32_t window = reader.ReadInteger(key);
  const std::string stored = reader.ReadString(key + ".FileName");
  if (stored.empty()) return;
  const std::string fileName = ModuleFileName(baseDir.empty() ? stored : ExpandPath(baseDir, stored));
  // A file that is already open keeps its page and carets; going on would make OpenFile ask
  // whether to reload it.
  if (FindModule(fileName)) return;
  int32_t code = ReadIntegerDef(reader, key + ".CharCode", 0);
  // Codes outside the seven read as unset, and unset as Shift_JIS, as older desktops wrote it.
  if (code < 1 || code > 7) code = static_cast<int32_t>(TCharCode::ccSJIS);
  const bool protect = ReadBoolDef(reader, key + ".WriteProtect", false);
  // Has to come before OpenFile, because the new page goes to the window with the target tag.
  if (TPageShell* shell = PageShell()) shell->SetTargetWindowTag(window);
  TBaseEditorFrame* page = OpenFile(fileName, static_cast<TCharCode>(code), protect);
  if (!page) return;
  TMOXWindowEx& editor = page->MOXWindowEx1();
  TKernelOptions& options = editor.Config().Kernel().Options;
  const bool sync = options.SyncScrollCursor;
  // Held off while each pane's caret and top row are set separately, then put back as it was.
  options.SyncScrollCursor = false;
  TMOXDocument& document = editor.Config().Kernel().Document();
  for (int32_t j = 0; j < kPanes; ++j) {
    TMOXView* view = editor.GetView(j);
    if (!view) continue;
    const std::string n = std::to_string(j);
    // The file may have become shorter since the desktop was saved, so the stored place is fitted
    // to the text as it is now. Missing values count as 0.
    const TLinePosition place = ClampedPlace(document, ReadIntegerDef(reader, key + ".LinePosIndex" + n, 0),
                                             ReadIntegerDef(reader, key + ".LinePosOffset" + n, 0));
    // The caret goes before the top row, so that any scrolling caused by the move is overruled by
    // the stored row.
    view->Controler().MoveCaretTo(place, false);
    // The scroll keeps the row within the document.
    view->SetTopRow(std::max(ReadIntegerDef(reader, key + ".TopIndex" + n, 0), 0));
  }
  options.SyncScrollCursor = sync;
}

void TPerlModuleManager::RestoreWindow(TStoreReader& reader, int32_t index) {
  TPageShell* shell = PageShell();
  if (!shell) return;
  const int32_t tab = ReadIntegerDef(reader, WindowKey(index) + ".TabIndex", -1);
  shell->SetTargetWindowTag(index);
  TEditorWindow* window = shell->FindTargetEditorWindow();
  // SaveData stores -1 for a window without pages, and files that failed to open can leave fewer
  // tabs than before. An index outside the present pages changes nothing.
  if (window && tab >= 0 && tab < window->PageCount()) window->ShowPage(window->Pages(tab), false);
}

void TPerlModuleManager::SaveData(TStoreWriter& writer) {
  TPageShell* shell = PageShell();
  const std::string baseDir = FileName().empty() ? std::string() : FileName().parent_path().string() + "/";
  int32_t editors = 0;
  int32_t windows = 0;
  for (TEditorWindow* window : shell ? shell->EditorWindows() : std::vector<TEditorWindow*>{}) {
    // The window's place in this list is its stored number, and RestoreEditor and RestoreWindow
    // later use it as the target tag.
    const int32_t w = windows++;
    for (int32_t p = 0; p < window->PageCount(); ++p) {
      TBaseEditorFrame* page = window->Pages(p);
      if (!page || !page->HasFileName() || page->MOXDocManager1().LogMode() || page->IsModified()) continue;
      // The number advances only for pages that are written, so the keys run without gaps.
      // LoadData stops at the first missing key and would lose everything after a hole.
      const std::string key = EditorKey(editors++);
      writer.WriteInteger(key, w);
      const std::string& fileName = page->MOXDocManager1().FileName();
      // Relative names let the desktop file and its sources move together; RestoreEditor expands
      // them again.
      writer.WriteString(key + ".FileName", baseDir.empty() ? fileName : MakeRelativePath(baseDir, fileName));
      TMOXWindowEx& editor = page->MOXWindowEx1();
      for (int32_t j = 0; j < kPanes; ++j) {
        TMOXView* view = editor.GetView(j);
        const std::string n = std::to_string(j);
        // A pane that does not exist is written as zeros, so every page has the full set of keys.
        const TLinePosition caret = view ? view->Controler().Caret() : TLinePosition{};
        writer.WriteInteger(key + ".TopIndex" + n, view ? view->GetTopRow() : 0);
        writer.WriteInteger(key + ".LinePosIndex" + n, caret.Index);
        writer.WriteInteger(key + ".LinePosOffset" + n, caret.Offset);
      }
      writer.WriteInteger(key + ".CharCode", static_cast<int32_t>(page->MOXDocManager1().CharCode()));
      writer.WriteBool(key + ".WriteProtect", page->IsWriteProtected());
    }
    const std::string key = WindowKey(w);
    writer.WriteInteger(key + ".TabIndex", window->PageCount() > 0 ? window->IndexOfPage(window->ActiveFrame()) : -1);
    auto* host = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    // A maximized or minimized window stores the rectangle it would return to, not the one it
    // fills now.
    const QRect place = host ? (host->isMaximized() || host->isMinimized() ? host->normalGeometry() : host->geometry())
                             : window->geometry();
    writer.WriteInteger(key + ".Left", place.left());
    writer.WriteInteger(key + ".Top", place.top());
    // QRect's own right() is one less than left plus width, so the sum is written: left 10 and
    // width 100 give 110, the form StoredWindowRect expects.
    writer.WriteInteger(key + ".Right", place.left() + place.width());
    writer.WriteInteger(key + ".Bottom", place.top() + place.height());
  }
  writer.WriteInteger("EditorCount", windows);
  writer.WriteInteger("Count", editors);
}

}  // namespace qm
