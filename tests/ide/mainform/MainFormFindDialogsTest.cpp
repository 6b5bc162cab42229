// The main window's find, replace and line-number dialogs: their fixed settings, and what they
// keep between runs of the program, read into them at creation and written back at the close.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/LineHistory.h"
#include "ide/options/FindOptionStore.h"
#include "ide/options/RegistryKeys.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "ui/CoolFindDialog.h"
#include "ui/FindNumberDialog.h"

namespace qm {
namespace {

using enum TFindOption;

// The two helpers go through the registry key the window itself uses for its histories, so a test
// can play a former run beforehand and look at what the close left behind.
class MainFormFindDialogs : public test::MainFormFixture {
protected:
  // A main window with the doubles of the fixture but its own find dialogs' link.
  TMainForm& MakeWithOwnDialogs() {
    // The constructor already fills Links().FindDialogs with the window's own link. It is picked
    // out before the doubles overwrite the whole struct and put back afterwards; otherwise the
    // recording double would take the values and the real dialogs would stay untouched.
    auto* made = new TMainForm();
    TFindDialogsLink* own = made->Links().FindDialogs;
    made->Links() = AllDoubles();
    made->Links().FindDialogs = own;
    // Handed to the fixture before the creation hook runs, so TearDown still frees the window if
    // the hook throws. The hook comes last because it needs the final links in place.
    form = made;
    made->AfterConstruction();
    return *made;
  }

  static void StoreHistory(const char* name, const std::vector<std::string>& lines) {
    TLineHistory history;
    history.SetName(name);
    history.Assign(lines);
    history.SaveToRegistry(kHistoryRegistryKey);
  }

  // Reads through a fresh TLineHistory, so the lines come from the registry and not from anything
  // a dialog still holds in memory.
  static std::vector<std::string> StoredHistory(const char* name) {
    TLineHistory history;
    history.SetName(name);
    history.LoadFromRegistry(kHistoryRegistryKey);
    return history.Lines();
  }
};

TEST_F(MainFormFindDialogs, TheWindowOwnsTheThreeDialogsWithTheirHelpAndOptions) {
  TMainForm& main = MakeWithOwnDialogs();
  EXPECT_NE(main.Links().FindDialogs, nullptr);
  EXPECT_EQ(main.FindComponent("CoolFindDialog1"), &main.CoolFindDialog1());
  EXPECT_EQ(main.FindComponent("CoolReplaceDialog1"), &main.CoolReplaceDialog1());
  EXPECT_EQ(main.FindComponent("FindNumberDialog1"), &main.FindNumberDialog1());
  EXPECT_EQ(main.CoolFindDialog1().HelpContext(), 3001);
  EXPECT_EQ(main.CoolReplaceDialog1().HelpContext(), 3002);
  EXPECT_EQ(main.FindNumberDialog1().HelpContext(), 3003);
  // Nothing stored yet: the dialogs' own options, searching from the cursor.
  EXPECT_EQ(main.CoolFindDialog1().Options(), (TFindOptions{frDown, frShowHelp}));
  EXPECT_EQ(main.CoolReplaceDialog1().Options(), (TFindOptions{frDown, frShowHelp}));
  EXPECT_EQ(main.CoolFindDialog1().Position(), TFindWhere::fwCurrent);
  EXPECT_TRUE(main.CoolFindDialog1().FindHistory().empty());
}

TEST_F(MainFormFindDialogs, StoredOptionsPositionsAndHistoriesReachTheDialogsAndComeBackAtTheClose) {
  // The two stores get different options and positions under the same registry key, and both
  // positions differ from the fwCurrent of an unstored start. A value that is not loaded, or that
  // reaches the wrong dialog, therefore shows.
  TFindOptionStore find;
  find.Options = TFindOptions{frMatchCase};
  find.Position = TFindWhere::fwDocument;
  find.SaveToRegistry(kOptionRegistryKey);
  TReplaceOptionStore replace;
  replace.Options = TFindOptions{frWholeWord, frReplaceAll};
  replace.Position = TFindWhere::fwSelectArea;
  replace.QueryReplacing = true;
  replace.SaveToRegistry(kOptionRegistryKey);
  // FindText feeds the find dialog, SearchText the search list of the replace dialog and
  // ReplaceText its replacements. The first entry holds a character outside the basic plane, four
  // bytes in UTF-8 and a surrogate pair in UTF-16, so a lossy conversion on the way would show.
  StoreHistory("FindText", {"sub 𠮷", "package"});
  StoreHistory("SearchText", {"my $x"});
  StoreHistory("ReplaceText", {"our $x", "①"});

  // Made only after everything is stored, because the dialogs are filled during creation.
  TMainForm& main = MakeWithOwnDialogs();
  TCoolFindDialog& findDialog = main.CoolFindDialog1();
  TCoolReplaceDialog& replaceDialog = main.CoolReplaceDialog1();
  // Stored options join the dialogs' own.
  EXPECT_EQ(findDialog.Options(), (TFindOptions{frDown, frShowHelp, frMatchCase}));
  EXPECT_EQ(findDialog.Position(), TFindWhere::fwDocument);
  EXPECT_EQ(findDialog.FindHistory(), (std::vector<std::string>{"sub 𠮷", "package"}));
  // The union of both sets: {frDown, frShowHelp} from the dialog and {frWholeWord, frReplaceAll}
  // from the store give four options.
  EXPECT_EQ(replaceDialog.Options(), (TFindOptions{frDown, frShowHelp, frWholeWord, frReplaceAll}));
  EXPECT_EQ(replaceDialog.Position(), TFindWhere::fwSelectArea);
  EXPECT_TRUE(replaceDialog.QueryReplacing());
  EXPECT_EQ(replaceDialog.FindHistory(), (std::vector<std::string>{"my $x"}));
  EXPECT_EQ(replaceDialog.ReplaceHistory(), (std::vector<std::string>{"our $x", "①"}));

  // What the user left in the dialogs is what the close keeps.
  findDialog.SetOptions({frShowHelp, frWholeWord});
  findDialog.SetPosition(TFindWhere::fwSelectArea);
  findDialog.SetFindHistory({"한국어", "sub 𠮷"});
  replaceDialog.SetOptions({frDown});
  replaceDialog.SetPosition(TFindWhere::fwCurrent);
  replaceDialog.SetQueryReplacing(false);
  // An emptied list has to overwrite the stored "my $x"; a close that skipped empty lists would
  // bring the old entry back on the next start.
  replaceDialog.SetFindHistory({});
  replaceDialog.SetReplaceHistory({"ラクダ"});
  // Asking whether the window may close is enough to write the values; it is neither shown nor
  // destroyed here.
  ASSERT_TRUE(main.CloseQuery());

  TFindOptionStore keptFind;
  keptFind.LoadFromRegistry(kOptionRegistryKey);
  // Saving replaces the stored set and does not join it: frMatchCase was stored before, is missing
  // from the dialog's last options, and so must be gone.
  EXPECT_EQ(keptFind.Options, (TFindOptions{frShowHelp, frWholeWord}));
  EXPECT_EQ(keptFind.Position, TFindWhere::fwSelectArea);
  TReplaceOptionStore keptReplace;
  keptReplace.LoadFromRegistry(kOptionRegistryKey);
  EXPECT_EQ(keptReplace.Options, TFindOptions{frDown});
  EXPECT_EQ(keptReplace.Position, TFindWhere::fwCurrent);
  EXPECT_FALSE(keptReplace.QueryReplacing);
  EXPECT_EQ(StoredHistory("FindText"), (std::vector<std::string>{"한국어", "sub 𠮷"}));
  EXPECT_TRUE(StoredHistory("SearchText").empty());
  EXPECT_EQ(StoredHistory("ReplaceText"), std::vector<std::string>{"ラクダ"});
}

}  // namespace
}  // namespace qm
