/*
 * Checks a store file once, then lets each store load it and turns a store's exception into an
 * entry in a list of losses. A thread-local pointer leads to that list for the length of the load,
 * so code deep inside a store can add a lost key without being handed the list. Notes made on
 * another thread do not reach it.
 */
#include "foundation/TolerantStoreLoad.h"

#include <fstream>
#include <system_error>

#include "foundation/StoreFileContent.h"

namespace qm {

namespace {

// Enough of the file to judge its content.
constexpr size_t kStoreFileHeadSize = 64 * 1024;

// A null pointer means that no tolerant load is running on this thread.
struct TLoadState {
  std::vector<std::string>* skipped = nullptr;
};

TLoadState& CurrentLoad() {
  static thread_local TLoadState state;
  return state;
}

// Puts the previous load state back also when a store raises.
class TLoadScope {
public:
  // The old state is saved before the body replaces it, so a load nested in another collects into
  // its own list and the outer one then gets its list back.
  explicit TLoadScope(std::vector<std::string>& skipped) : kept_(CurrentLoad()) { CurrentLoad() = TLoadState{&skipped}; }
  ~TLoadScope() { CurrentLoad() = kept_; }
  TLoadScope(const TLoadScope&) = delete;
  TLoadScope& operator=(const TLoadScope&) = delete;

private:
  TLoadState kept_;
};

[[noreturn]] void Refuse(const std::filesystem::path& fileName, TStoreFileFault fault, const char* why) {
  throw EStoreFileRefused(Format("%s: %s", fileName.string().c_str(), why), fault);
}

}  // namespace

void CheckStoreFile(const std::filesystem::path& fileName) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(fileName, error);
  // Any failure to query the status is reported as missing, not only a file that is absent.
  if (error || !std::filesystem::exists(status)) Refuse(fileName, TStoreFileFault::Missing, "missing");
  // The status follows symbolic links, so a link to a regular file passes. Directories and pipes
  // stop here, before the file is opened.
  if (!std::filesystem::is_regular_file(status)) Refuse(fileName, TStoreFileFault::NotAFile, "not a file");
  const std::uintmax_t size = std::filesystem::file_size(fileName, error);
  if (error) Refuse(fileName, TStoreFileFault::Unreadable, "unreadable");
  if (size > kMaxStoreFileSize) Refuse(fileName, TStoreFileFault::TooLarge, "too large");
  std::ifstream probe(fileName, std::ios::binary);
  if (!probe) Refuse(fileName, TStoreFileFault::Unreadable, "unreadable");
  std::string head(kStoreFileHeadSize, '\0');
  probe.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Only bad() counts as a failure: a file shorter than the buffer also sets the fail and
  // end-of-file bits. The buffer is then cut to the bytes really read.
  if (probe.bad()) Refuse(fileName, TStoreFileFault::Unreadable, "unreadable");
  head.resize(static_cast<size_t>(probe.gcount()));
  switch (JudgeStoreFileHead(head)) {
    case TStoreFileContent::Readable: break;
    case TStoreFileContent::ForeignCode: Refuse(fileName, TStoreFileFault::ForeignCode, "written in a code that cannot be read");
    case TStoreFileContent::NoStoreText: Refuse(fileName, TStoreFileFault::NoStoreText, "not a store file");
  }
}

std::vector<std::string> LoadStoresTolerantly(const std::filesystem::path& fileName, TStores stores) {
  CheckStoreFile(fileName);
  std::vector<std::string> skipped;
  // Declared after the list it points to, so it is destroyed first and the pointer does not
  // outlive the list.
  const TLoadScope scope(skipped);
  for (TCustomStore* store : stores) {
    try {
      store->LoadFromFile(fileName);
    } catch (const EStoreFileRefused&) {
      // A refusal concerns the whole file, so it ends the load instead of counting as the loss of
      // one section.
      throw;
    } catch (...) {
      // The file was readable a moment ago; this section alone is lost.
      skipped.push_back(store->Name());
    }
  }
  return skipped;
}

void NoteSkippedValue(const std::string& section, const std::string& key) {
  if (CurrentLoad().skipped) CurrentLoad().skipped->push_back(section + ": " + key);
}

}  // namespace qm
