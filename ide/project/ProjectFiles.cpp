/*
 * Joins the project manager's file list with the run settings in one project file and words the
 * outcome of a load for the user. Loading and saving both pair the manager with the stores from
 * ProjectSettingStores, so the two directions cover the same set. A load returns the values it
 * left out as strings, which SkippedMessage turns into one text, while RefusedMessage explains a
 * file that was not loaded at all.
 */
#include "ide/project/ProjectFiles.h"

#include <filesystem>

#include "foundation/TolerantStoreLoad.h"
#include "ide/GlobalObjects.h"
#include "ide/project/ProjectManager.h"
#include "platform/rtl/Exception.h"
#include "resources/ProjectTexts.h"

namespace qm {

std::string DesktopFileName(const std::string& projectFile) {
  return std::filesystem::path(projectFile).replace_extension(".dsk").string();
}

std::vector<TCustomStore*> ProjectSettingStores() {
  std::vector<TCustomStore*> stores;
  // Settings objects that do not exist at the time of the call are left out, so callers never meet
  // a null store.
  for (TCustomStore* store : std::initializer_list<TCustomStore*>{DebugOption.get(), RunOption.get(), CGIParams.get(),
                                                                  EnvVariables.get(), CookieList.get(),
                                                                  RunOptionText.get()})
    if (store) stores.push_back(store);
  return stores;
}

std::vector<std::string> LoadProjectStores(const std::string& fileName, TProjectManager& manager) {
  CheckStoreFile(fileName);
  std::vector<TCustomStore*> stores{&manager};
  for (TCustomStore* store : ProjectSettingStores()) stores.push_back(store);
  // Set before the load, because the manager resolves the stored relative paths against this
  // file's folder.
  manager.ProjectFileName = fileName;
  return LoadStoresTolerantly(fileName, stores);
}

void SaveProjectStores(const std::string& fileName, TProjectManager& manager) {
  // What the input windows hold but have not yet handed to their stores belongs to the file.
  WritePendingEdits();
  // Set before writing, so that saving under a new folder stores the paths relative to that
  // folder.
  manager.ProjectFileName = fileName;
  const std::vector<TCustomStore*> further = ProjectSettingStores();
  manager.SaveToFile(fileName, further);
}

std::string RefusedMessage(const std::string& fileName, TStoreFileFault fault) {
  // Stands for a fault value that matches none of the cases.
  const char* reason = kTextStoreFileUnreadable;
  switch (fault) {
    case TStoreFileFault::Missing: reason = kTextStoreFileMissing; break;
    case TStoreFileFault::NotAFile: reason = kTextStoreFileNotAFile; break;
    case TStoreFileFault::Unreadable: reason = kTextStoreFileUnreadable; break;
    case TStoreFileFault::TooLarge: reason = kTextStoreFileTooLarge; break;
    case TStoreFileFault::ForeignCode: reason = kTextStoreFileForeignCode; break;
    case TStoreFileFault::NoStoreText: reason = kTextStoreFileNoStoreText; break;
  }
  return Format(kTextProjectOpenRefused, fileName.c_str(), reason);
}

std::string SkippedMessage(const std::string& fileName, const std::vector<std::string>& skipped) {
  if (skipped.empty()) return {};
  // A damaged file can name thousands of values; the box names the first of them.
  constexpr size_t kShown = 20;
  std::string list;
  for (size_t i = 0; i < skipped.size() && i < kShown; ++i) {
    if (!list.empty()) list += "\n";
    list += skipped[i];
  }
  // With 21 skipped values the text shows 20 lines and then "..."; with exactly 20 there are no
  // dots.
  if (skipped.size() > kShown) list += "\n...";
  return Format(kTextProjectPartlyRead, fileName.c_str(), list.c_str());
}

}  // namespace qm
