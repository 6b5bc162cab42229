// The file identity of an editor page, independent of the editor: the file name, the caption
// made from it and from the modified state, opening, saving, saving under a requested name with
// an optional backup first, and the file's last-write time for the check for outside changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/NotifyStore.h"
#include "ide/documents/FileWriteTime.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Method.h"

namespace qm {

using TDocMgrErrorEvent = TMethod<void(TObject* sender, const std::string& fileName)>;
// fileName comes in empty; the handler leaves it empty to cancel.
using TRequestFileNameEvent = TMethod<void(TObject* sender, std::string& fileName)>;

// What CheckFileTime found; the numbers are the ones the pages' questions are written for.
enum class TFileTimeCheck : int32_t {
  Unknown = 0,    // no time was read, or the file cannot be examined now
  Unchanged = 1,  // the file's last-write time is the one read at the last open or save
  Changed = 2,    // another program wrote the file since
};

class TDocManager : public TComponent {
public:
  explicit TDocManager(TComponent* owner = nullptr);

  // Setting any of the five raises OnChangeCaption.
  const std::string& AppName() const { return appName_; }
  void SetAppName(std::string value);
  // Files in this folder show their name alone; the folder compares exactly, with or without
  // its trailing "/".
  const std::string& BasePath() const { return basePath_; }
  void SetBasePath(std::string value);
  const std::string& ModifyTitle() const { return modifyTitle_; }
  void SetModifyTitle(std::string value);
  const std::string& NewDocTitle() const { return newDocTitle_; }
  void SetNewDocTitle(std::string value);
  bool ShortPath() const { return shortPath_; }
  void SetShortPath(bool value);

  TNotifyEvent OnChangeCaption;
  TDocMgrErrorEvent OnErrorOpen;
  TDocMgrErrorEvent OnErrorSave;
  TRequestFileNameEvent OnRequestFileName;
  TNotifyEvent OnSuccessOpen;
  TNotifyEvent OnSuccessSave;

  // Bytes, as the file system has them; empty for a document never opened or saved.
  const std::string& FileName() const { return fileName_; }
  // The modification the owner forced, besides the one the document reports.
  bool Modified() const { return modified_; }
  // Sets the forced flag; the caption follows when it changes.
  void SetModified(bool value);
  // A change the owner keeps outside the document (another code to save in): the caption shows
  // it as a modification until the next open or save.
  bool PendingChange() const { return pendingChange_; }
  void SetPendingChange(bool value);
  // The state the caption shows.
  bool ShowModified() const { return showModified_; }
  bool HasFileTime() const { return hasFileTime_; }
  TFileWriteTime FileTime() const { return fileTime_; }

  virtual bool MakeBackup(const std::string& fileName);
  virtual bool LoadFromFile(const std::string& fileName) = 0;
  virtual bool SaveToFile(const std::string& fileName) = 0;
  virtual std::string GetTitle();
  virtual std::string GetDisplayName();
  virtual bool IsModified();
  virtual bool Open(const std::string& fileName);
  // Under the file name; without one, as SaveAs.
  virtual bool Save();
  // Under the name OnRequestFileName gives; false when it gives none.
  virtual bool SaveAs();

  TFileTimeCheck CheckFileTime() const;
  // Recomputes the shown state, for the owner to call after the document's undo state changed.
  void UpdateModified();

protected:
  // Asked before anything is written under name: false leaves the file and the backup alone
  // and reports no error (the user declined).
  virtual bool CanSaveTo(const std::string& name);
  bool SaveUnder(const std::string& name);
  void ChangeCaption();
  void ReadFileTime();

  bool backup_ = false;
  TDocMgrErrorEvent OnErrorBackup;

private:
  std::string appName_;
  std::string basePath_;
  std::string modifyTitle_;
  std::string newDocTitle_;
  bool shortPath_ = false;
  std::string fileName_;
  bool modified_ = false;
  bool pendingChange_ = false;
  bool showModified_ = false;
  bool hasFileTime_ = false;
  TFileWriteTime fileTime_ = 0;
};

// Calls proc(data, s, continueWalk) for each string in order while continueWalk stays true (it
// starts true); nothing without a proc.
using TForEachStringProc = void (*)(void* data, const std::string& s, bool& continueWalk);
void ForEachString(const std::vector<std::string>& strings, void* data, TForEachStringProc proc);

}  // namespace qm
