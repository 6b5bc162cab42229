// Loading, saving and backups of an editor window's document.
#include "ide/documents/MOXDocManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "editor/window/MOXWindow.h"
#include "ide/documents/BackupFile.h"
#include "resources/DocumentTexts.h"

namespace qm {

namespace {

// An empty file of that name, or the one that appeared meanwhile, never truncated.
bool CreateEmptyFile(const std::string& fileName) {
  int handle;
  do {
    handle = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) return false;
  ::close(handle);
  return true;
}

bool IsMissingFileError(const TFileError& error) { return error.Code == ENOENT; }

}  // namespace

TMOXDocManager::TMOXDocManager(TComponent* owner) : TDocManager(owner) {}

void TMOXDocManager::SetLogMode(bool value) {
  logMode_ = value;
  if (window_ && window_->Doc().GetModified()) UpdateModified();
}

TMOXDocument& TMOXDocManager::Document() {
  CheckWindow();
  return window_->Kernel().Document();
}

void TMOXDocManager::CheckWindow() const {
  if (!window_) throw EMOXDocManagerError(kTextNoMOXWindow);
}

bool TMOXDocManager::MakeBackup(const std::string& fileName) { return MakeBackupCopy(fileName); }

bool TMOXDocManager::LoadFromFile(const std::string& fileName) {
  TMOXDocument& document = Document();
  const std::filesystem::path path(fileName);
  TCharCode code = charCode_;
  if (code == TCharCode::ccUnknown) {
    try {
      code = document.DetectCharCode(path, TCharCode::ccUnknown, kDetectBytes);
    } catch (...) {
      // The load below meets the same failure and reports it.
    }
  }
  bool loaded = document.LoadFromFile(path, code, TCharCode::ccUnknown);
  loadSubstitutions_ = loaded ? document.LoadSubstitutions() : TSubstitutions{};
  loadCharCode_ = code;
  if (loaded) {
    charCode_ = code;
  } else if (IsMissingFileError(document.LastFileError()) && OnQueryCreateFile) {
    bool canCreate = false;
    OnQueryCreateFile(this, fileName, canCreate);
    loaded = canCreate && CreateEmptyFile(fileName);
  }
  window_->Doc().ClearModified();
  return loaded;
}

bool TMOXDocManager::SaveToFile(const std::string& fileName) {
  if (!Document().SaveToFile(std::filesystem::path(fileName), charCode_)) return false;
  window_->Doc().ClearModified();
  // The file now holds the text as the page shows it: nothing of it is left to lose.
  loadSubstitutions_ = {};
  return true;
}

bool TMOXDocManager::CanSaveTo(const std::string& name) {
  if (loadSubstitutions_.Count > 0) {
    bool canSave = false;
    if (OnQueryLossySave) OnQueryLossySave(this, name, loadCharCode_, loadSubstitutions_, canSave);
    if (!canSave) return false;
  }
  if (!OnQuerySubstitute) return true;
  TSaveSubstitutions found;
  try {
    found = Document().CheckSave(charCode_);
  } catch (...) {
    // Without the code's converter the save itself fails and says so.
    return true;
  }
  if (found.Count == 0) return true;
  // The document writes an unknown code as UTF-8 without a mark; the question names that code.
  const TCharCode written = charCode_ == TCharCode::ccUnknown ? TCharCode::ccUTF8n : charCode_;
  bool canSave = false;
  OnQuerySubstitute(this, name, written, found, canSave);
  return canSave;
}

bool TMOXDocManager::IsModified() { return window_ && !logMode_ && window_->Doc().GetModified(); }

bool TMOXDocManager::Open(const std::string& fileName) {
  CheckWindow();
  return TDocManager::Open(fileName);
}

bool TMOXDocManager::Save() {
  CheckWindow();
  return TDocManager::Save();
}

bool TMOXDocManager::SaveAs() {
  CheckWindow();
  return TDocManager::SaveAs();
}

}  // namespace qm
