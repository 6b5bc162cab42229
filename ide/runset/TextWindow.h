// The input-text window: the text a run gives the script as its standard input, typed in a memo
// or loaded from a file, and saved to a file. One window lives at a time; its text belongs to
// the run settings (and so to the open project), and it keeps its place in the child-window
// store when it closes.
#pragma once

#include <filesystem>
#include <string>

#include "ui/BaseMDIChildForm.h"

class QPlainTextEdit;

namespace qm {

class TCoolOpenDialog;
class TCoolSaveDialog;
class TRunOptionText;

class TTextWindow : public TBaseMDIChildForm {
public:
  explicit TTextWindow(TComponent* owner = nullptr, QWidget* parent = nullptr);
  // Hands its text to the run settings first.
  ~TTextWindow() override;

  // The window made, placed in the station's MDI area when it has one, and shown.
  static TTextWindow* Make(TComponent* owner);

  QPlainTextEdit& Memo1() const { return *memo1_; }

  // When the memo changed, its text becomes the run settings' input text.
  void StoreText();
  // Loads the file into the memo; a file refused or unreadable is named in a message and the
  // memo keeps its text. False then.
  bool LoadFile(const std::filesystem::path& path);
  // Saves the memo's text; a failure is named in a message. False then.
  bool SaveFile(const std::filesystem::path& path);
  // The file dialogs of "File_Open" and "File_SaveAs" while the window is active.
  void Open();
  void SaveAs();
  // The window's place goes to the child-window store.
  void StoreBounds() const;
  // Brings the window up, restored when it was minimised.
  void BringUp();

protected:
  void DoClose(TCloseAction& action) override;

private:
  void MemoChanged();
  // The run settings' text changed outside the window (a desktop or project loaded): the memo
  // shows it, so that it is what the next run reads.
  void StoredTextChanged(TObject* sender);
  void FillMemo(const std::string& text);

  QPlainTextEdit* memo1_;
  TCoolOpenDialog* coolOpenDialog1_;
  TCoolSaveDialog* coolSaveDialog1_;
  // Set while the window itself fills the memo: that is no edit of the user's.
  bool filling_ = false;
  // Set while the memo's text goes to the run settings.
  bool storing_ = false;
  // The run-settings text the window listens to, null when there was none.
  TRunOptionText* listenedText_ = nullptr;
};

// The one input-text window, null while none is open.
extern TTextWindow* TextWindow;

// Brings the window up, or makes it with the owner when none is open.
void ShowTextWindow(TComponent* owner);
// Lets the child-window store reopen the window with the owner, and the saves of the desktop and
// of a project take its text.
void PlugTextWindow(TComponent* owner);

}  // namespace qm
