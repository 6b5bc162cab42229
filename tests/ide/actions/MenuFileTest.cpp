// The menu files: the line rules, the tree the reader builds from them, the names its items
// get, and where it finds the commands they show.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ide/actions/CommandTable.h"
#include "ide/actions/MainFormCommands.h"
#include "ide/actions/MenuDefinitions.h"
#include "ide/actions/MenuFile.h"
#include "platform/gui/PopupMenu.h"
#include "platform/rtl/Stream.h"
#include "tests/ide/support/StandInCommandForm.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

// One input line and what ParseMenuLine must give for it. `named` is its return value; the other
// fields are compared even when it is false.
struct TParseRow {
  const char* name;
  const char* line;
  bool named;
  const char* itemName;
  const char* caption;
  int level;
};

// Leading blanks alone make the level and the first comma ends the name, so "  Edit_Copy,コピー"
// gives level 2, name "Edit_Copy" and caption "コピー". A name of "-" is swapped for
// kSeparatorItemName and its caption forced to "-", which is why "-,線" loses its own caption.
TEST(MenuLine, NameCaptionAndLevelFollowTheLineRules) {
  const TParseRow rows[] = {
      {"a bare name", "File_Open", true, "File_Open", "", 0},
      {"two blanks, a caption", "  Edit_Copy,コピー", true, "Edit_Copy", "コピー", 2},
      {"the caption is the rest after the first comma", "File,ファイル(&F),x", true, "File", "ファイル(&F),x", 0},
      {"nothing is trimmed", " Name ,  a caption ", true, "Name ", "  a caption ", 1},
      {"a tab is no blank", "\tFile_New", true, "\tFile_New", "", 0},
      {"a dash is a separator", "-", true, kSeparatorItemName, "-", 0},
      {"a deeper separator", "   -", true, kSeparatorItemName, "-", 3},
      {"a dash with a caption is still one", "-,線", true, kSeparatorItemName, "-", 0},
      {"an empty line", "", false, "", "", 0},
      {"only blanks", "    ", false, "", "", 4},
      {"a comma first", "  ,見出し", false, "", "見出し", 2},
  };
  for (const TParseRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The outputs start with values no row expects, so rows that want "" or 0 also prove that
    // ParseMenuLine writes all three, including when it returns false.
    std::string name = "old";
    std::string caption = "old";
    int level = -9;
    EXPECT_EQ(ParseMenuLine(row.line, name, caption, level), row.named);
    EXPECT_EQ(name, row.itemName);
    EXPECT_EQ(caption, row.caption);
    EXPECT_EQ(level, row.level);
  }
}

// The items under an item, one per line: blanks for the depth, the name, "|" and the caption.
std::string Tree(const TMenuItem& item, int depth = 0) {
  // The item passed in is not printed itself, only what hangs below it, so a menu's root can be
  // handed over directly.
  std::string text;
  for (int i = 0; i < item.Count(); ++i) {
    const TMenuItem& child = *item.Item(i);
    text += std::string(static_cast<size_t>(depth), ' ') + child.Name() + "|" + child.Caption() + "\n";
    // A child's own items follow it at once, one blank deeper, so the text fixes both order and
    // nesting. A grandchild of the root comes out as " File_New_Menu0|新規作成(&N)".
    text += Tree(child, depth + 1);
  }
  return text;
}

// Returns the full path, so the reader opens this very file and does not look in the share folder
// as it does for a bare name.
std::filesystem::path MenuFile(const std::string& name, const std::string& text) {
  const std::filesystem::path folder = test::TestFolder() / "menus";
  std::filesystem::create_directories(folder);
  test::WriteWholeFile(folder / name, text);
  return folder / name;
}

// A form with the main commands, as the main window will hold them, registered as the main
// window.
class MenuReader : public testing::Test, public test::TStandInCommandForm {
protected:
  // Loading adds to what the menu already holds. A test that loads repeatedly must either clear
  // the items or count on the earlier ones.
  bool Load(const std::string& text, std::span<TActionList* const> lists = {}) {
    return LoadMenuFileEx(menu->Items(), MenuFile("test.mcf", text), lists);
  }

  // Owned by the form, so nothing here deletes it. The form comes from a base class and therefore
  // exists before this initialiser runs.
  TPopupMenu* menu = new TPopupMenu(form.get());
};

// `whole` is the load's return value and `tree` is what the menu holds afterwards, which after a
// refused line is the part built so far.
struct TLoadRow {
  const char* name;
  const char* file;
  bool whole;
  const char* tree;
};

// A line may be at most one level deeper than the last item made, and the first must be at level
// 0. In the second row level 1 is followed by level 3, so the load ends there and File_Exit is not
// reached. Nameless lines do not count: after "  -" at level 2 the four blanks are skipped and "
// File_New" is still judged against level 2. Going up may skip levels, as from 2 to 0.
TEST_F(MenuReader, BuildsTheTreeByLevelsAndStopsAtAJumpOfMoreThanOne) {
  const TLoadRow rows[] = {
      {"one leading blank on the first line is refused at once", " File_Open\nFile_New\n", false, ""},
      {"a line two levels deeper stops the load, keeping what was made",
       "File,ファイル(&F)\n File_New\n   File_Open\n File_Exit\n", false,
       "File_Menu0|ファイル(&F)\n File_New_Menu0|新規作成(&N)\n"},
      {"the command's caption wins over the file's", "File_Open,ひらく\n", true, "File_Open_Menu0|開く(&O)...\n"},
      {"an unknown name shows the file's caption", "Mine,わたしの\n", true, "Mine_Menu0|わたしの\n"},
      {"two items of one command are numbered", "Edit_Copy\n-\nEdit_Copy\n", true,
       "Edit_Copy_Menu0|コピー(&C)\nSeparater_Menu0|-\nEdit_Copy_Menu1|コピー(&C)\n"},
      {"separators at every level, several levels up at once, skipped lines",
       "-\nA,あ\n -\n B,い\n\n  -\n    \n  File_New\n ,x\n-\nC,う\n", true,
       "Separater_Menu0|-\nA_Menu0|あ\n Separater_Menu1|-\n B_Menu0|い\n  Separater_Menu2|-\n"
       "  File_New_Menu0|新規作成(&N)\nSeparater_Menu3|-\nC_Menu0|う\n"},
      {"CR LF line ends and a byte-order mark", "\xEF\xBB\xBF" "File,ファイル\r\n File_Exit\r\n", true,
       "File_Menu0|ファイル\n File_Exit_Menu0|終了(&X)\n"},
      {"a name of another case is no command", "file_open,小文字\n", true, "file_open_Menu0|小文字\n"},
  };
  for (const TLoadRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Load(row.file), row.whole);
    EXPECT_EQ(Tree(menu->Items()), row.tree);
    // Clearing also gives the names back to the form. Without it the later rows would find the
    // earlier items in front of theirs and names such as File_Menu0 already taken.
    menu->Items().Clear();
  }
}

TEST_F(MenuReader, ItemsBelongToTheFormAndTakeNamesItDoesNotHoldYet) {
  ASSERT_TRUE(Load("Edit_Copy\n"));
  EXPECT_EQ(menu->Items().Item(0)->Owner(), form.get());
  EXPECT_EQ(form->FindComponent("Edit_Copy_Menu0"), menu->Items().Item(0));
  ASSERT_TRUE(Load("Edit_Copy\n"));
  EXPECT_EQ(menu->Items().Item(1)->Name(), "Edit_Copy_Menu1") << "a second file read into the same form";

  // A component that is no menu item also blocks a name. With _Menu0 and _Menu1 in use and this
  // one matching _Menu2 apart from case, the next number is 3.
  TComponent other(form.get());
  other.SetName("edit_copy_menu2");
  EXPECT_EQ(MakeMenuItemName(menu->Items(), "Edit_Copy"), "Edit_Copy_Menu3") << "the form's names, in any case";
  // Asking for a name does not reserve it, so the first item of this load still gets the 3 that
  // MakeMenuItemName has just answered.
  ASSERT_TRUE(Load("Edit_Copy\nEdit_Copy\n"));
  EXPECT_EQ(menu->Items().Item(2)->Name(), "Edit_Copy_Menu3");
  EXPECT_EQ(menu->Items().Item(3)->Name(), "Edit_Copy_Menu4");
}

TEST_F(MenuReader, LooksInTheMainCommandsThenTheMenusOwnThenTheGivenListsInOrder) {
  TActionList first;
  TActionList second;
  // CreateStdAction puts its command into the current list, so this switch decides which of the
  // two lists the following calls fill.
  SetCurrentActionList(&first);
  CreateStdAction("Mine", "最初", "", "", nullptr, nullptr);
  // A decoy, like the next one: its name is also that of a main command, so its caption would
  // appear if the given lists were searched too early.
  CreateStdAction("File_Open", "偽物", "", "", nullptr, nullptr);
  CreateStdAction("OpenFileList", "偽物", "", "", nullptr, nullptr);
  SetCurrentActionList(&second);
  CreateStdAction("Mine", "二番目", "", "", nullptr, nullptr);
  CreateStdAction("Theirs", "二番目", "", "", nullptr, nullptr);
  // The null entry must be passed over without ending the search, since both real lists come after
  // it.
  TActionList* const lists[] = {nullptr, &first, &second};
  // "Mine" is in both lists and the earlier one wins. Editor_ClosePage is in none of those
  // searched, yet the load still counts as whole: the item is made without a command and, as the
  // file gives none, without a caption.
  ASSERT_TRUE(Load("Mine\nTheirs\nFile_Open\nOpenFileList\nEditor_ClosePage\n", lists));
  EXPECT_EQ(Tree(menu->Items()),
            "Mine_Menu0|最初\nTheirs_Menu0|二番目\nFile_Open_Menu0|開く(&O)...\nOpenFileList_Menu0|開き直す(&R)\n"
            "Editor_ClosePage_Menu0|\n");
  EXPECT_EQ(menu->Items().Item(2)->Action(), FindAction(*mainList, "File_Open"));
  EXPECT_EQ(menu->Items().Item(3)->Action(), FindAction(*MenuActionList(), "OpenFileList"));
  EXPECT_EQ(menu->Items().Item(4)->Action(), nullptr) << "the editor's commands only when given";
}

TEST_F(MenuReader, AFileThatCannotBeReadRaisesAndLeavesTheMenuAlone) {
  EXPECT_THROW(LoadMenuFile(menu->Items(), test::TestFolder() / "no-such.mcf"), EFOpenError);
  EXPECT_THROW(LoadMenuFile(menu->Items(), "no-such-menu.mcf"), EFOpenError) << "looked for in the share folder";
  // One byte more than 256 KiB. The file opens, so the error is a read error and not the open
  // error of the two cases above.
  EXPECT_THROW(Load(std::string(256 * 1024 + 1, '-')), EReadError) << "far too large for a menu";
  EXPECT_EQ(menu->Items().Count(), 0);
}

}  // namespace
}  // namespace qm
