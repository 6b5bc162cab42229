// The program's folders come from the executable's own path, so the build tree serves as an
// installation: a test program in <build>/tests finds the share folder of <build>.
#include "platform/os/ProgramFolders.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ProgramFolders, TheShareFolderLiesBesideTheExecutablesFolderAndHoldsTheSupportFiles) {
  const std::filesystem::path bin = ProgramBinFolder();
  ASSERT_TRUE(bin.is_absolute());
  EXPECT_EQ(bin, std::filesystem::read_symlink("/proc/self/exe").parent_path());
  EXPECT_EQ(ProgramShareFolder(), bin.parent_path() / "share" / "quarnel-mill");
  EXPECT_TRUE(std::filesystem::is_regular_file(ProgramShareFolder() / "check.pl"));
}

}  // namespace
}  // namespace qm
