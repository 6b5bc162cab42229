/*
 * Maps request keys to files on disk. CreateWorkFile makes the file, notes it in the record if one
 * is set, and hands a heap-allocated item to the hash list as a plain pointer; lookups go through
 * these items until Clear takes them back and frees them. A record must be set before the first
 * file is made, as earlier files are not added to it later.
 */
#include "debug/cgi/WorkFileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform/os/UniqueFd.h"

namespace qm {

namespace {

// Folder /a, prefix p, counter 26 and extension .html give /a/p1A.html. The folder must not be
// empty, because back() needs a character.
std::string WorkFileName(const std::string& dir, const std::string& prefix, int32_t counter, const std::string& ext) {
  char number[16];
  std::snprintf(number, sizeof number, "%X", static_cast<unsigned>(counter));
  std::string name = dir;
  if (name.back() != '/') name += '/';
  return name + prefix + number + ext;
}

}  // namespace

TWorkFileManager::TWorkFileManager() : keys_(TLHashList::Create()) {}

TWorkFileManager::~TWorkFileManager() { Clear(); }

TWorkFileManager::TItem& TWorkFileManager::Item(int32_t index) const {
  return *static_cast<TItem*>(keys_->GetData(index));
}

std::string TWorkFileManager::CreateWorkFile(const std::string& name, const std::string& dir, const std::string& ext) {
  const std::string key = name + dir + ext;
  const int32_t found = keys_->IndexOf(key);
  if (found >= 0) return Item(found).fileName;
  // A relative folder would follow the current folder, wherever that is when the file goes.
  if (dir.empty() || dir.front() != '/') return {};
  // O_EXCL makes the test for an existing file and the creation one step. The counter stays put
  // after a success, so the next new file tries the same number first and moves on only if that
  // name is taken.
  for (;;) {
    const std::string fileName = WorkFileName(dir, Prefix, counter_, ext);
    // The page holds what the script printed for the request: for its user's eyes only.
    const TUniqueFd fd(::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd) {
      NoteMadeFile(fileName, fd.Get());
      auto item = std::make_unique<TItem>();
      item->fileName = fileName;
      keys_->Add(key, item.release());
      return fileName;
    }
    // Another error, such as a missing folder, would not go away with a new number. The limit test
    // keeps the signed counter from overflowing.
    if (errno != EEXIST || counter_ == std::numeric_limits<int32_t>::max()) return {};
    ++counter_;
  }
}

void TWorkFileManager::NoteMadeFile(const std::string& fileName, int fd) {
  struct stat info {};
  // The identity is read from the open descriptor, so it is that of this file even if the name has
  // been given to another since.
  if (record_ && ::fstat(fd, &info) == 0) record_->Add(fileName, info.st_dev, info.st_ino);
}

int32_t TWorkFileManager::IndexOfKey(const std::string& name, const std::string& dir, const std::string& ext) const {
  return keys_->IndexOf(name + dir + ext);
}

std::string TWorkFileManager::FindWorkFile(const std::string& name, const std::string& dir,
                                           const std::string& ext) const {
  const int32_t index = IndexOfKey(name, dir, ext);
  return index >= 0 ? Item(index).fileName : std::string();
}

int32_t TWorkFileManager::IndexOfFile(const std::string& fileName) const {
  for (int32_t index = 0; index < Count(); ++index) {
    if (Item(index).fileName == fileName) return index;
  }
  return -1;
}

const std::string& TWorkFileManager::FileNames(int32_t index) const { return Item(index).fileName; }

TWorkFileData* TWorkFileManager::Data(int32_t index) const { return Item(index).data.get(); }

void TWorkFileManager::SetData(int32_t index, std::unique_ptr<TWorkFileData> data) {
  Item(index).data = std::move(data);
}

void TWorkFileManager::Clear() {
  for (int32_t index = 0; index < Count(); ++index) {
    // Takes the item back, so its data lives through OnDelete and is freed at the end of the turn.
    // The list keeps the old pointer until the loop is over, so a handler must not look entries
    // up.
    std::unique_ptr<TItem> item(&Item(index));
    ::unlink(item->fileName.c_str());
    if (OnDelete) OnDelete(this, item->data.get());
  }
  keys_->Clear();
  // Emptied last, so that a kill during the loop still leaves the names on the list.
  if (record_) record_->Forget();
}

}  // namespace qm
