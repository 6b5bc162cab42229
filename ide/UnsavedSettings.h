// The settings that could not be saved as the program closes, and why, so that the user is told
// once at the end instead of losing them without a word.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/Registry.h"

class QWidget;

namespace qm {

struct TUnsavedSetting {
  std::string name;    // the group of settings, in the user's words
  std::string reason;  // why, in the user's words
};

// Waits until the registry can be written (the wait happens off the GUI thread, with a small
// window while it lasts). When it cannot, every group saved afterwards is reported with the reason
// instead of each waiting for the lock anew.
// limit is as long as the database waits for a lock everywhere else.
void PrepareToSaveSettings(QWidget* owner, std::chrono::milliseconds limit = std::chrono::seconds(10));

// Runs save. When it fails the group is kept for the report, with the reason, and nothing is
// raised; once the database was found locked the later groups are not tried.
void SaveSettings(const char* name, const std::function<void()>& save);

// The groups kept so far; the list and the lock found are then forgotten.
std::vector<TUnsavedSetting> TakeUnsavedSettings();

// The reason for a failure of the registry, in the user's words.
std::string RegistryFailureReason(TRegistryFailure failure);

// The message listing the groups, or "" for none.
std::string UnsavedSettingsText(const std::vector<TUnsavedSetting>& unsaved);

// Tells the user in a message box about the groups kept so far, if any.
void ReportUnsavedSettings();

}  // namespace qm
