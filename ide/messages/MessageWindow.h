// The message window: one line per message of the syntax check and per line a running script
// wrote to its standard error. A message naming a file and line jumps there; a mark in the open
// source page keeps the jump on the right line after edits.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "ide/mainform/MainFormLinks.h"
#include "ide/messages/MessagePages.h"
#include "ui/BaseToolWindow.h"

class QFont;
class QTreeWidget;

namespace qm {

class TActionList;
class TPopupMenu;
class TLtAction;

class TMessageWindow : public TBaseToolWindow, public TMessageLink {
public:
  enum TMessageKind : int32_t { mkCheck = 1, mkErrorOutput = 2 };

  explicit TMessageWindow(TComponent* owner = nullptr);
  ~TMessageWindow() override;

  // Lines as perl printed them: bytes, UTF-8 or in code (MessageLineText).
  void AddMessage(const std::string& text, int32_t kind, TCharCode code = TCharCode::ccSJIS);
  void AddCheckMessage(const std::string& text) { AddMessage(text, mkCheck); }
  void AddErrorOutput(const std::string& line, TCharCode code) override { AddMessage(line, mkErrorOutput, code); }
  void ClearErrorOutput() override { ClearKind(mkErrorOutput); }
  void Clear();
  // Removes every message of the kind; the others keep their order.
  void ClearKind(int32_t kind);
  void SetListFont(const QFont& font) override;
  void JumpToMessage();

  // The source pages; none until the module manager plugs in (then jumps do nothing).
  void SetPages(TMessagePages* pages) { pages_ = pages; }
  // The folder relative file names in messages are taken from.
  void SetWorkDir(std::string folder) { workDir_ = std::move(folder); }

  int32_t Count() const { return static_cast<int32_t>(records_.size()); }
  QString Text(int32_t index) const;
  const std::string& FileName(int32_t index) const { return records_[static_cast<size_t>(index)]->fileName; }
  int32_t Line(int32_t index) const { return records_[static_cast<size_t>(index)]->line; }
  int32_t Kind(int32_t index) const { return records_[static_cast<size_t>(index)]->kind; }
  bool HasMark(int32_t index) const { return records_[static_cast<size_t>(index)]->mark != nullptr; }
  // -1 when no message is selected.
  int32_t Selected() const;
  void Select(int32_t index);
  // Every message's text, each followed by LF.
  QString AllText() const;
  // Writes AllText to the file in UTF-8; false with the reason in error.
  bool SaveTo(const std::filesystem::path& fileName, std::string& error) const;

  QTreeWidget& List() const { return *list_; }
  TActionList& Actions() const { return *actions_; }
  TPopupMenu& PopupMenu() const { return *popupMenu_; }

  // How the window tells the user something and asks for a file name; tests replace them.
  std::function<void(const std::string& text)> ShowInformation;
  std::function<void(const std::string& text)> ShowError;
  // An empty path: cancelled.
  std::function<std::filesystem::path(const QString& folder)> AskSaveFileName;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct TRecord {
    std::string fileName;
    int32_t line = 0;
    int32_t kind = mkCheck;
    std::unique_ptr<TMessageLineMark> mark;
  };

  void CreateCommands();
  void RemoveAt(int32_t index);
  bool SelectedHasFile() const;

  void JmpExecute(TObject* sender);
  void JmpUpdate(TObject* sender);
  void CopyExecute(TObject* sender);
  void CopyUpdate(TObject* sender);
  void CopyAllExecute(TObject* sender);
  void NotEmptyUpdate(TObject* sender);
  void ClearCheckExecute(TObject* sender);
  void ClearCheckUpdate(TObject* sender);
  void ClearErrorExecute(TObject* sender);
  void ClearErrorUpdate(TObject* sender);
  void SaveExecute(TObject* sender);
  bool HasKind(int32_t kind) const;

  QTreeWidget* list_;
  TActionList* actions_;
  TPopupMenu* popupMenu_;
  std::vector<std::unique_ptr<TRecord>> records_;
  TMessagePages* pages_ = nullptr;
  std::string workDir_;
  QString saveFolder_;
};

}  // namespace qm
