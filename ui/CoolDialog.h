// The IDE's open and save dialogs: Qt's own file dialog (never the desktop's, so that rows can be
// added to it), filled from a component's properties when it runs and placed centred a third
// down the main window's screen, where a handler may move it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QFlags>
#include <QRect>

#include "platform/rtl/Component.h"
#include "platform/rtl/Method.h"

class QFileDialog;
class QWidget;

namespace qm {

enum class TOpenOption : uint32_t {
  // A save dialog asks before it replaces an existing file.
  OverwritePrompt = 0x1,
  // Qt's dialog has no read-only box to hide; kept for the settings that name it.
  HideReadOnly = 0x2,
  // Asks for a help button; the dialog shows none until the program has help to show.
  ShowHelp = 0x4,
  AllowMultiSelect = 0x8,
  FileMustExist = 0x10,
  // Qt's dialog can always be resized; kept for the settings that name it.
  EnableSizing = 0x20,
};
Q_DECLARE_FLAGS(TOpenOptions, TOpenOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOpenOptions)

class TCoolOpenDialog : public TComponent {
public:
  // The screen rectangle at which the dialog is about to open; only the top-left corner of the
  // rectangle the handler leaves counts, the size stays.
  using TSettingPosEvent = TMethod<void(TObject* sender, QRect& rect)>;

  explicit TCoolOpenDialog(TComponent* owner = nullptr);

  // Runs the dialog modally over the main form; true when the user chose a file.
  virtual bool Execute();

  // Empty for Qt's own title.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  // Empty for the current directory.
  const std::string& InitialDir() const { return initialDir_; }
  void SetInitialDir(const std::string& dir) { initialDir_ = dir; }
  // The name shown when the dialog opens; after OK, the (first) chosen file's full path.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& name) { fileName_ = name; }
  // After OK, every chosen file's full path in the dialog's order.
  const std::vector<std::string>& Files() const { return files_; }
  // "description|p1;p2|...".
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& filter) { filter_ = filter; }
  // 1-based; 0 or an index past the list opens at the first entry. After OK, the entry chosen.
  int32_t FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int32_t index) { filterIndex_ = index; }
  // Added, without the dot, to a typed name that has no extension.
  const std::string& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(const std::string& ext) { defaultExt_ = ext; }
  TOpenOptions Options() const { return options_; }
  void SetOptions(TOpenOptions options) { options_ = options; }
  int32_t HelpContext() const { return helpContext_; }
  void SetHelpContext(int32_t context) { helpContext_ = context; }

  TSettingPosEvent OnSettingPos;

protected:
  enum class TDialogKind : uint8_t { Open, Save };

  bool Run(TDialogKind kind);
  // The dialog is filled and about to be shown; its layout exists.
  virtual void DialogShown(QFileDialog& /*dialog*/) {}
  // The dialog has ended, accepted or not, and still exists.
  virtual void DialogClosed(QFileDialog& /*dialog*/) {}
  // Moves the window to its place a third down, after OnSettingPos, without resizing it.
  virtual void SetDialogPos(QWidget& window);
  // With ShowHelp, the dialog's buttons end with one that opens the help of HelpContext, last
  // in the tab order.
  void AddHelpButton(QFileDialog& dialog) const;

private:
  class TDialogWindow;

  std::string title_;
  std::string initialDir_;
  std::string fileName_;
  std::vector<std::string> files_;
  std::string filter_;
  int32_t filterIndex_ = 1;
  std::string defaultExt_;
  TOpenOptions options_ = TOpenOption::HideReadOnly | TOpenOption::EnableSizing;
  int32_t helpContext_ = 0;
};

class TCoolSaveDialog : public TCoolOpenDialog {
public:
  using TCoolOpenDialog::TCoolOpenDialog;
  bool Execute() override;
};

}  // namespace qm
