// Keeping a damaged registry database aside, renamed and never deleted, so that a new one can
// take its place and nothing of the old one is lost.
#pragma once

#include <filesystem>

namespace qm::registry {

// The name the database would be kept under now: "<file>.damaged-N", N the first number for
// which neither that name nor its log's names are taken.
std::filesystem::path DamagedDatabaseName();

// Closes this process's connection and renames the database to the first free
// "<file>.damaged-N", its log and shared index (if any) to that name with "-wal" and "-shm", as
// the database library names them. Returns the new name. Raises ERegistryException when the file
// cannot be renamed; the file is then where it was.
std::filesystem::path SetDamagedDatabaseAside();

}  // namespace qm::registry
