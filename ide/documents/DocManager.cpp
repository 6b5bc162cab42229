// The document manager's caption, open and save sequences, and the outside-change check.
#include "ide/documents/DocManager.h"

#include <utility>

namespace qm {

namespace {

// A folder without its trailing separators; the root stays "/".
std::string WithoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The folder part of a file name, "/" for a file in the root, empty for a bare name.
std::string FolderOf(const std::string& fileName) {
  const auto slash = fileName.rfind('/');
  if (slash == std::string::npos) return {};
  // The slash stays in the part handed on, so /a.pl gives "/" and not an empty folder, while
  // /w/a.pl gives /w.
  return WithoutTrailingSlash(fileName.substr(0, slash + 1));
}

std::string NamePartOf(const std::string& fileName) {
  const auto slash = fileName.rfind('/');
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

}  // namespace

TDocManager::TDocManager(TComponent* owner) : TComponent(owner) {}

void TDocManager::SetAppName(std::string value) {
  appName_ = std::move(value);
  ChangeCaption();
}

void TDocManager::SetBasePath(std::string value) {
  basePath_ = std::move(value);
  ChangeCaption();
}

void TDocManager::SetModifyTitle(std::string value) {
  modifyTitle_ = std::move(value);
  ChangeCaption();
}

void TDocManager::SetNewDocTitle(std::string value) {
  newDocTitle_ = std::move(value);
  ChangeCaption();
}

void TDocManager::SetShortPath(bool value) {
  shortPath_ = value;
  ChangeCaption();
}

void TDocManager::SetModified(bool value) {
  if (modified_ == value) return;
  modified_ = value;
  // Clearing the forced flag need not clear the mark: a pending change or the document's own
  // report keeps it shown.
  showModified_ = modified_ || pendingChange_ || IsModified();
  ChangeCaption();
}

void TDocManager::SetPendingChange(bool value) {
  if (pendingChange_ == value) return;
  pendingChange_ = value;
  showModified_ = modified_ || pendingChange_ || IsModified();
  ChangeCaption();
}

void TDocManager::UpdateModified() {
  const bool shown = modified_ || pendingChange_ || IsModified();
  // Meant to be called often, so an unchanged state raises no caption event.
  if (shown == showModified_) return;
  showModified_ = shown;
  ChangeCaption();
}

// True without doing anything, so that SaveUnder reports no backup error for a manager that makes
// no backups.
bool TDocManager::MakeBackup(const std::string& /*fileName*/) { return true; }

bool TDocManager::IsModified() { return false; }

std::string TDocManager::GetDisplayName() {
  if (fileName_.empty()) return {};
  const std::string folder = FolderOf(fileName_);
  // Both folders are compared without trailing slashes. With base path /w/ the file /w/a.pl shows
  // as a.pl, but /w/sub/a.pl keeps its whole path, since only the folder itself matches.
  if (shortPath_ || (!basePath_.empty() && folder == WithoutTrailingSlash(basePath_))) return NamePartOf(fileName_);
  return fileName_;
}

// Joins subject, modify title and application name, leaving out the separator beside an empty
// part. A modified a.pl with modify title "*" and application "App" gives "a.pl * - App"; with no
// subject it gives "* - App".
std::string TDocManager::GetTitle() {
  const std::string display = GetDisplayName();
  const bool named = !fileName_.empty();
  // What names the document: its display name, else the new document's title, else nothing.
  const std::string& subject = named ? display : newDocTitle_;
  std::string title = subject;
  if (showModified_ && !modifyTitle_.empty()) title = subject.empty() ? modifyTitle_ : subject + " " + modifyTitle_;
  if (appName_.empty()) return title;
  return title.empty() ? appName_ : title + " - " + appName_;
}

bool TDocManager::Open(const std::string& fileName) {
  const bool loaded = LoadFromFile(fileName);
  if (loaded) {
    fileName_ = fileName;
    // Reads the time of fileName_, so the new name must be in place first.
    ReadFileTime();
    modified_ = false;
    pendingChange_ = false;
    if (OnSuccessOpen) OnSuccessOpen(this);
  } else if (OnErrorOpen) {
    OnErrorOpen(this, fileName);
  }
  // Done after a failed load too, where the old name, time and flags stay but LoadFromFile may
  // have changed the document. Coming after OnSuccessOpen, it also counts flags that handler set.
  showModified_ = modified_ || pendingChange_ || IsModified();
  ChangeCaption();
  return loaded;
}

bool TDocManager::Save() { return fileName_.empty() ? SaveAs() : SaveUnder(fileName_); }

bool TDocManager::SaveAs() {
  std::string name;
  if (OnRequestFileName) OnRequestFileName(this, name);
  return !name.empty() && SaveUnder(name);
}

bool TDocManager::CanSaveTo(const std::string& /*name*/) { return true; }

// Asks CanSaveTo first, then backs up, then writes. The backup is made only when the document's
// own file is overwritten, not when it goes to another name.
bool TDocManager::SaveUnder(const std::string& name) {
  if (!CanSaveTo(name)) return false;
  // A failed backup is reported, and the save goes on: the user asked to save.
  if (backup_ && name == fileName_ && !MakeBackup(name) && OnErrorBackup) OnErrorBackup(this, name);
  // A failed write leaves name, file time and modified flags as they were, so the document still
  // counts as unsaved.
  if (!SaveToFile(name)) {
    if (OnErrorSave) OnErrorSave(this, name);
    return false;
  }
  fileName_ = name;
  ReadFileTime();
  modified_ = false;
  pendingChange_ = false;
  // Both flags were just cleared, which leaves the document's own report to decide.
  showModified_ = IsModified();
  if (OnSuccessSave) OnSuccessSave(this);
  ChangeCaption();
  return true;
}

TFileTimeCheck TDocManager::CheckFileTime() const {
  TFileWriteTime now = 0;
  if (!hasFileTime_ || !ReadFileWriteTime(fileName_, now)) return TFileTimeCheck::Unknown;
  // Any difference counts, not just a later time: a file put back with an older time is changed
  // too.
  return now == fileTime_ ? TFileTimeCheck::Unchanged : TFileTimeCheck::Changed;
}

void TDocManager::ChangeCaption() {
  if (OnChangeCaption) OnChangeCaption(this);
}

// A failed read leaves the old value in fileTime_, so hasFileTime_ must be checked before that
// value is used.
void TDocManager::ReadFileTime() { hasFileTime_ = ReadFileWriteTime(fileName_, fileTime_); }

void ForEachString(const std::vector<std::string>& strings, void* data, TForEachStringProc proc) {
  if (!proc) return;
  bool continueWalk = true;
  for (const std::string& s : strings) {
    proc(data, s, continueWalk);
    if (!continueWalk) break;
  }
}

}  // namespace qm
