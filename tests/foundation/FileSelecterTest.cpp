/*
 * Looks files up under differently written names and checks that each file has one info object,
 * which the selecter owns but which may also be deleted directly.
 */
#include "foundation/FileSelecter.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(FileSelecter, NamesOfOneFileShareOneInfo) {
  TFileSelecter selecter;
  selecter.SetBaseDir("/work/scripts");
  std::vector<std::string> added;
  selecter.OnAdd = [&](TFileSelecterInfo* info) { added.push_back(info->FullPath); };
  TFileSelecterInfo* info = selecter.FindOrAdd("lib/m.pm");
  EXPECT_EQ(info->FullPath, "/work/scripts/lib/m.pm");
  // Relative names are joined to the base folder and dot parts are resolved before comparing, so
  // this spelling leads to the existing info.
  EXPECT_EQ(selecter.FindOrAdd("/work/scripts/lib/../lib/m.pm"), info);
  EXPECT_EQ(selecter.FindOrAdd("lib/m.pm"), info);
  EXPECT_NE(selecter.FindOrAdd("lib/M.pm"), info);  // another file on Linux
  EXPECT_EQ(added, (std::vector<std::string>{"/work/scripts/lib/m.pm", "/work/scripts/lib/M.pm"}));
  EXPECT_EQ(selecter.Find("./lib/m.pm"), info);
  EXPECT_EQ(selecter.Find("lib/x.pm"), nullptr);
}

TEST(FileSelecter, AFreedInfoLeavesTheSelecterAndClearFreesTheRest) {
  TFileSelecter selecter;
  selecter.SetBaseDir("/d");
  int removed = 0;
  selecter.OnRemove = [&](TFileSelecterInfo*) { ++removed; };
  TFileSelecterInfo* a = selecter.FindOrAdd("a.pl");
  selecter.FindOrAdd("b.pl");
  // Deleting an info takes it out of the selecter and fires OnRemove, so Clear below frees only
  // b.pl and the total is 2, not 3.
  delete a;
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(selecter.GetCount(), 1);
  EXPECT_EQ(selecter.Find("a.pl"), nullptr);
  selecter.Clear();
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(selecter.GetCount(), 0);
}

}  // namespace
}  // namespace qm
