// The copy of a file kept before it is overwritten: its name and its making.
#pragma once

#include <string>

namespace qm {

// ".~" followed by the extension without its dot: a.pl gives a.~pl, a name without extension
// (or one whose only dot starts it, as .profile) gets ".~" appended.
std::string BackupFileName(const std::string& fileName);

// Copies the file's whole content to its backup name, replacing an older backup only once the
// copy is complete. True when the copy was made, and when there is nothing to copy because the
// file does not exist (yet).
bool MakeBackupCopy(const std::string& fileName);

}  // namespace qm
