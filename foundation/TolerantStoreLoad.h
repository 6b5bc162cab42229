// Loading store files that another program or a user may have written: the file is checked
// before anything changes, then each store loads its section by itself, so that a fault inside
// one section costs the rest of that section only. What was left out is collected for the user.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CustomStore.h"
#include "platform/rtl/Exception.h"

namespace qm {

// Why a store file was refused.
enum class TStoreFileFault { Missing, NotAFile, Unreadable, TooLarge, ForeignCode, NoStoreText };

// Raised when a store file cannot be loaded at all; nothing was changed.
class EStoreFileRefused : public Exception {
public:
  EStoreFileRefused(std::string message, TStoreFileFault fault) : Exception(std::move(message)), fault_(fault) {}
  TStoreFileFault Fault() const { return fault_; }

private:
  TStoreFileFault fault_;
};

// Larger files are refused: they cannot be a settings file, and reading one would stall.
inline constexpr std::uintmax_t kMaxStoreFileSize = 64u * 1024u * 1024u;

// Raises EStoreFileRefused when the file is missing, not a regular file, unreadable, larger
// than kMaxStoreFileSize, in a code the store cannot read or holds no store text at all.
void CheckStoreFile(const std::filesystem::path& fileName);

// Checks the file, then loads each store from it on its own. A store whose load raises is noted
// by its section's name; keys the stores note while they load are added as "section: key".
// Raises EStoreFileRefused as CheckStoreFile does.
std::vector<std::string> LoadStoresTolerantly(const std::filesystem::path& fileName, TStores stores);

// For a store while it loads: a value that is present but could not be used. Outside a
// tolerant load it does nothing.
void NoteSkippedValue(const std::string& section, const std::string& key);

}  // namespace qm
