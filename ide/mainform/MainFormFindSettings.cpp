// The find and replace dialogs' options and their three histories, read when the main window
// is created and written when it closes.
#include <string>
#include <utility>
#include <vector>

#include "foundation/LineHistory.h"
#include "ide/mainform/MainForm.h"
#include "ide/options/FindOptionStore.h"
#include "ide/options/RegistryKeys.h"

namespace qm {

namespace {

// These names identify the stored lists for both loading and saving, so changing one leaves the
// history saved under the old name unread. FindText belongs to the find dialog, the other two to
// the replace dialog.
constexpr const char* kFindTextName = "FindText";
constexpr const char* kSearchTextName = "SearchText";
constexpr const char* kReplaceTextName = "ReplaceText";

}  // namespace

void TMainForm::LoadFindSettings() {
  TFindOptionStore find;
  find.LoadFromRegistry(kOptionRegistryKey);
  // Stored options come on top of the dialog's own.
  findValues_.FindOptions |= find.Options;
  findValues_.FindPosition = find.Position;
  TReplaceOptionStore replace;
  replace.LoadFromRegistry(kOptionRegistryKey);
  findValues_.ReplaceOptions |= replace.Options;
  findValues_.ReplacePosition = replace.Position;
  findValues_.QueryReplacing = replace.QueryReplacing;

  TLineHistory history;
  for (const auto& [name, lines] : {std::pair{kFindTextName, &findValues_.FindTexts},
                                    std::pair{kSearchTextName, &findValues_.SearchTexts},
                                    std::pair{kReplaceTextName, &findValues_.ReplaceTexts}}) {
    history.SetName(name);
    // One history object serves all three passes, so it is emptied first; lines of the previous
    // list could otherwise carry over into this one.
    history.Assign(std::vector<std::string>{});
    history.LoadFromRegistry(kHistoryRegistryKey);
    *lines = history.Lines();
  }
  // Handed over last, once options, positions and histories are all filled in; without the dialogs
  // the values simply wait in findValues_.
  if (links_.FindDialogs) links_.FindDialogs->Load(findValues_);
}

void TMainForm::SaveFindSettings() {
  // The dialogs' current values must be fetched before anything is written. Without the dialogs,
  // findValues_ goes back as it stands, normally what LoadFindSettings read.
  if (links_.FindDialogs) links_.FindDialogs->Save(findValues_);
  TFindOptionStore find;
  find.Options = findValues_.FindOptions;
  find.Position = findValues_.FindPosition;
  find.SaveToRegistry(kOptionRegistryKey);
  TReplaceOptionStore replace;
  replace.Options = findValues_.ReplaceOptions;
  replace.Position = findValues_.ReplacePosition;
  replace.QueryReplacing = findValues_.QueryReplacing;
  replace.SaveToRegistry(kOptionRegistryKey);

  TLineHistory history;
  // The pairing must match the one in LoadFindSettings, or histories would change places at the
  // next start.
  for (const auto& [name, lines] : {std::pair{kFindTextName, &findValues_.FindTexts},
                                    std::pair{kSearchTextName, &findValues_.SearchTexts},
                                    std::pair{kReplaceTextName, &findValues_.ReplaceTexts}}) {
    history.SetName(name);
    history.Assign(*lines);
    history.SaveToRegistry(kHistoryRegistryKey);
  }
}

}  // namespace qm
