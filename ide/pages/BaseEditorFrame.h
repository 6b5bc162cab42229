// The common base of the editor pages: one document in an editor control with its document
// manager. It asks the questions about saving and about files other programs changed, reports
// failed loads and saves, keeps the status bar current while its window is the active one, and
// has the operations through which the shell talks to any page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

#include "editor/codes/Substitutions.h"
#include "editor/document/MOXDef.h"
#include "foundation/CharCode.h"
// The document manager keeps a guarded pointer to the editor, which needs its full type.
#include "editor/window/MOXWindowEx.h"
#include "ide/documents/MOXDocManager.h"
#include "platform/rtl/Object.h"

namespace qm {

class TEditorStatusBar;
class TEditorWindow;
class TMOXView;
class TProgBackDraw;
class TProgGaugeDraw;
class TProgNumberDraw;
struct TMOXDrawParam;

// The status bar's progress runs from 0 to this.
inline constexpr int32_t kPageProgressScale = 256;

// Position × scale / total, 0 for a total of 0 or less.
int32_t PageProgress(int64_t position, int64_t total);

class TBaseEditorFrame : public QWidget, public TObject {
public:
  explicit TBaseEditorFrame(QWidget* parent = nullptr);
  // Tells the module manager and leaves its window.
  ~TBaseEditorFrame() override;

  TMOXWindowEx& MOXWindowEx1() const { return *moxWindowEx1_; }
  TMOXDocManager& MOXDocManager1() { return moxDocManager1_; }
  const TMOXDocManager& MOXDocManager1() const { return moxDocManager1_; }

  // The window whose tab shows the page; null before it has one.
  TEditorWindow* Window() const { return window_; }
  // Kept by the window as it takes and gives up the page.
  void SetWindow(TEditorWindow* window) { window_ = window; }

  bool PerlMode() const { return perlMode_; }
  // The code the page is saved in, shown in the status bar.
  TCharCode SaveCharCode() const { return saveCharCode_; }
  void SetSaveCharCode(TCharCode code);

  virtual bool CanClose();
  virtual bool CanSave();
  virtual bool CanSaveAs();
  // The file's name, or the new document's title without one.
  virtual std::string GetFileName() const;
  virtual bool HasFileName() const;
  // A pending change of the save code counts too.
  virtual bool IsModified();
  virtual bool IsWriteProtected() const;
  virtual void SetPerlMode(bool value);
  virtual void DetectMode();
  virtual void ApplyOptions();
  // The page registered under name; the descendants place themselves into a window.
  virtual void Attached(const std::string& name);
  virtual void ApplyEnvironment();
  virtual void UpdateCaption();
  virtual void Activated();

  // Unchanged pages are left alone with skipUnchanged: in log mode, or when the file on disk is
  // still the one read or written last, or when another program changed it since (the check on
  // returning to the program offers the reload; writing the old text would lose that change).
  bool Save(bool skipUnchanged);
  bool SaveAs();
  // The close question; false when the user cancelled or the save failed.
  bool QuerySave();
  // Offers to reload the file when another program changed it; false when the user cancelled.
  bool CheckChangedOutside();
  void SetWriteProtect(bool value);
  // Asks the window to show the page.
  void ShowPage(bool focus);
  void FocusEditor();
  void ReapplyOptions();
  // The page's state in the main window's bar while its window is the active one.
  void UpdateStatus();
  // The page's state in bar: code, insert mode and the caret or selection.
  void ShowStatus(TEditorStatusBar& bar);

protected:
  // The line-number drawer, whose marks the source page sets row by row.
  TProgNumberDraw& NumberDraw() const { return *numberDraw_; }

private:
  bool SaveWith(bool (TMOXDocManager::*save)());
  bool Question(const char* format);
  void BindEvents();

  // Document-manager events.
  void RequestFileName(TObject* sender, std::string& fileName);
  void SuccessOpen(TObject* sender);
  void SuccessSave(TObject* sender);
  void ChangeCaption(TObject* sender);
  void QueryCreateFile(TObject* sender, const std::string& fileName, bool& canCreate);
  void QueryLossySave(TObject* sender, const std::string& fileName, TCharCode code, const TSubstitutions& loaded,
                      bool& canSave);
  void QuerySubstitute(TObject* sender, const std::string& fileName, TCharCode code, const TSaveSubstitutions& found,
                       bool& canSave);
  void ErrorOpen(TObject* sender, const std::string& fileName);
  void ErrorSave(TObject* sender, const std::string& fileName);
  void ErrorBackup(TObject* sender, const std::string& fileName);
  // Editor events.
  void NotifyUndo(TObject* sender);
  void CaretNotify(TObject* sender);
  void ProcessStart(TObject* sender, TMOXProcessEventType kind);
  void Process(uint32_t position, uint32_t total);
  void ProcessEnd(TObject* sender, TMOXProcessEventType kind);
  void Draw(TObject* sender, TMOXView& view, const TMOXDrawParam& param);

  std::unique_ptr<TProgBackDraw> backDraw_;
  std::unique_ptr<TProgNumberDraw> numberDraw_;
  std::unique_ptr<TProgGaugeDraw> gaugeDraw_;
  TMOXWindowEx* moxWindowEx1_;  // a child of the page
  TMOXDocManager moxDocManager1_;
  QPointer<TEditorWindow> window_;
  bool perlMode_ = false;
  TCharCode saveCharCode_ = TCharCode::ccUnknown;
};

}  // namespace qm
