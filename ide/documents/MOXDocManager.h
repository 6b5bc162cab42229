// The document manager bound to an editor window: it loads and saves the window's document in
// a character code, makes backups by copying, creates a missing file when the user agrees, and
// tells when a load or a save replaces what its code cannot carry.
#pragma once

#include <cstdint>
#include <string>

#include <QPointer>

#include "editor/codes/Substitutions.h"
#include "editor/document/DocumentFileReport.h"
#include "editor/window/MOXWindow.h"
#include "foundation/CharCode.h"
#include "ide/documents/DocManager.h"
#include "platform/rtl/Exception.h"

namespace qm {

class TMOXDocument;

QM_DECLARE_EXCEPTION(EMOXDocManagerError, Exception);

// canCreate comes in false.
using TQueryCreateFileEvent = TMethod<void(TObject* sender, const std::string& fileName, bool& canCreate)>;
// A save of the document under fileName in code (the one written, never unknown) would write
// found.Count characters as "?"; canSave comes in false, and false keeps the file as it is.
using TQuerySubstituteEvent = TMethod<void(TObject* sender, const std::string& fileName, TCharCode code,
                                           const TSaveSubstitutions& found, bool& canSave)>;
// The document was loaded with loaded.Count places read as "?" from bytes code cannot read, and a
// save under fileName would write those "?" in place of the bytes; canSave comes in false.
using TQueryLossySaveEvent = TMethod<void(TObject* sender, const std::string& fileName, TCharCode code,
                                          const TSubstitutions& loaded, bool& canSave)>;

class TMOXDocManager : public TDocManager {
public:
  // The bytes examined when the code must be detected, as many as the module manager looks at.
  static constexpr int32_t kDetectBytes = 1048576;

  explicit TMOXDocManager(TComponent* owner = nullptr);

  // Copy the file to its backup name before it is saved over.
  bool Backup() const { return backup_; }
  void SetBackup(bool value) { backup_ = value; }
  // The code the document is loaded and saved in. Unknown when opening: the code detected in
  // the file is taken, so the page saves in the code it was read in.
  TCharCode CharCode() const { return charCode_; }
  void SetCharCode(TCharCode value) { charCode_ = value; }
  // An output page: its document never counts as modified.
  bool LogMode() const { return logMode_; }
  void SetLogMode(bool value);
  // Not owned; forgotten when the window goes.
  TMOXWindow* MOXWindow() const { return window_; }
  void SetMOXWindow(TMOXWindow* window) { window_ = window; }

  using TDocManager::OnErrorBackup;
  TQueryCreateFileEvent OnQueryCreateFile;
  // Asked before a save that would replace characters; unassigned, such a save goes ahead.
  TQuerySubstituteEvent OnQuerySubstitute;
  // Asked before any save of a document whose load replaced bytes; unassigned, such a save is
  // refused, so that the file is never overwritten without the user's word.
  TQueryLossySaveEvent OnQueryLossySave;

  // What the last load read as "?" (First: the byte offset in the file); Count 0 when it read
  // every byte as text, and again once a save wrote the document, "?" and all.
  const TSubstitutions& LoadSubstitutions() const { return loadSubstitutions_; }

  bool MakeBackup(const std::string& fileName) override;
  bool LoadFromFile(const std::string& fileName) override;
  bool SaveToFile(const std::string& fileName) override;
  bool IsModified() override;
  // The three raise EMOXDocManagerError without a window.
  bool Open(const std::string& fileName) override;
  bool Save() override;
  bool SaveAs() override;

protected:
  bool CanSaveTo(const std::string& name) override;

private:
  TMOXDocument& Document();
  void CheckWindow() const;

  QPointer<TMOXWindow> window_;
  TCharCode charCode_ = TCharCode::ccUnknown;
  bool logMode_ = false;
  TSubstitutions loadSubstitutions_;
  TCharCode loadCharCode_ = TCharCode::ccUnknown;
};

}  // namespace qm
