// Opening the registry as the program starts. A damaged database file is not a dead end: the
// user may keep it aside, renamed and whole, and start with the default settings.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace qm {

struct TDamagedRegistry {
  std::filesystem::path database;
  std::filesystem::path aside;  // the name it would be kept under
  std::string detail;           // the database library's own words
};

// True to keep the file aside and start with the defaults, false to end leaving it untouched.
using TDamagedRegistryQuestion = std::function<bool(const TDamagedRegistry& damaged)>;

// Opens the registry. When its file is damaged, asks; on Yes the file (with its log) is renamed
// and a new database opened. False when the user chose to end. Other failures are raised, and a
// rename that fails is raised with a message for the user.
bool OpenRegistryAtStart(const TDamagedRegistryQuestion& ask);

// The question's text, and the question as a message box.
std::string DamagedRegistryQuestionText(const TDamagedRegistry& damaged);
bool AskToSetDamagedRegistryAside(const TDamagedRegistry& damaged);

}  // namespace qm
