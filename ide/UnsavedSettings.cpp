// Saving groups of settings at close so that each failure is kept for one report at the end.
#include "ide/UnsavedSettings.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>

#include "ide/windows/AppMessageBox.h"
#include "ide/windows/RegistryWaitWindow.h"
#include "resources/RegistryTexts.h"

namespace qm {

namespace {

struct TUnsavedLog {
  std::mutex mutex;
  std::vector<TUnsavedSetting> unsaved;
  std::optional<std::string> lockedReason;  // set once the database stayed locked
};

TUnsavedLog& Log() {
  static TUnsavedLog log;
  return log;
}

std::string ReasonOf(const std::exception& error) {
  const auto* registry = dynamic_cast<const ERegistryException*>(&error);
  if (registry && registry->Failure() != TRegistryFailure::Other) return RegistryFailureReason(registry->Failure());
  // The library's own words are all there is to go by.
  return std::string(kTextRegistryOther) + " (" + error.what() + ")";
}

void Keep(const char* name, std::string reason) {
  std::lock_guard lock(Log().mutex);
  Log().unsaved.push_back({name, std::move(reason)});
}

}  // namespace

std::string RegistryFailureReason(TRegistryFailure failure) {
  switch (failure) {
    case TRegistryFailure::Busy: return kTextRegistryBusy;
    case TRegistryFailure::ReadOnly: return kTextRegistryReadOnly;
    case TRegistryFailure::Full: return kTextRegistryFull;
    case TRegistryFailure::Damaged: return kTextRegistryDamagedReason;
    case TRegistryFailure::InputOutput: return kTextRegistryInputOutput;
    case TRegistryFailure::Other: break;
  }
  return kTextRegistryOther;
}

void PrepareToSaveSettings(QWidget* owner, std::chrono::milliseconds limit) {
  const std::optional<ERegistryException> failure = WaitForRegistryWithWindow(owner, limit);
  // Only a lock is worth remembering: each later save would wait for it again. Other failures
  // are met, and reported, by the saves themselves.
  if (failure && failure->Failure() == TRegistryFailure::Busy) {
    std::lock_guard lock(Log().mutex);
    Log().lockedReason = RegistryFailureReason(TRegistryFailure::Busy);
  }
}

void SaveSettings(const char* name, const std::function<void()>& save) {
  {
    std::lock_guard lock(Log().mutex);
    if (Log().lockedReason) {
      Log().unsaved.push_back({name, *Log().lockedReason});
      return;
    }
  }
  try {
    save();
  } catch (const ERegistryException& error) {
    if (error.Failure() == TRegistryFailure::Busy) {
      std::lock_guard lock(Log().mutex);
      Log().lockedReason = RegistryFailureReason(TRegistryFailure::Busy);
    }
    Keep(name, ReasonOf(error));
  } catch (const std::exception& error) {
    Keep(name, ReasonOf(error));
  } catch (...) {
    Keep(name, kTextRegistryOther);
  }
}

std::vector<TUnsavedSetting> TakeUnsavedSettings() {
  std::lock_guard lock(Log().mutex);
  std::vector<TUnsavedSetting> taken = std::move(Log().unsaved);
  Log().unsaved.clear();
  Log().lockedReason.reset();
  return taken;
}

std::string UnsavedSettingsText(const std::vector<TUnsavedSetting>& unsaved) {
  if (unsaved.empty()) return {};
  // Most often one cause fails them all: each reason is said once, after its groups.
  std::vector<std::string> reasons;
  for (const TUnsavedSetting& setting : unsaved)
    if (std::find(reasons.begin(), reasons.end(), setting.reason) == reasons.end()) reasons.push_back(setting.reason);
  QString lines;
  for (const std::string& reason : reasons) {
    if (!lines.isEmpty()) lines += QStringLiteral("\n\n");
    for (const TUnsavedSetting& setting : unsaved)
      if (setting.reason == reason)
        lines += QString::fromUtf8(kTextSettingsNotSavedLine).arg(QString::fromStdString(setting.name)) + '\n';
    lines += QString::fromUtf8(kTextSettingsNotSavedReason).arg(QString::fromStdString(reason));
  }
  std::string database;
  try {
    database = RegistryDatabasePath().string();
  } catch (const std::exception&) {
    // The list alone still says what was lost.
  }
  return QString::fromUtf8(kTextSettingsNotSaved).arg(QString::fromStdString(database), lines).toStdString();
}

void ReportUnsavedSettings() {
  const std::string text = UnsavedSettingsText(TakeUnsavedSettings());
  if (text.empty()) return;
  // Also on standard error, for whoever started the program from a terminal.
  std::fprintf(stderr, "%s\n", text.c_str());
  AppMessageBox(text, MB_ICONWARNING);
}

}  // namespace qm
