/*
 * Checks the debug option's param, switch and target: when they notify and how the target is
 * stored. In a file the target is written relative to the file's folder and expanded again on
 * loading, while the registry keeps the text unchanged. The file tests pass the option as a
 * further store behind a leading one, which does the actual loading and saving.
 */
#include "ide/options/DebugOption.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/StreamStoreEscape.h"
#include "platform/os/Registry.h"
#include "tests/ide/options/ChangeListener.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using test::Listener;

namespace fs = std::filesystem;

TEST(DebugOption, AFreshRegistryGivesNoParamSwitchOrTarget) {
  TDebugOption option;
  option.LoadFromRegistry("Software\\Test\\FreshDebug");
  EXPECT_EQ(option.Param(), "");
  EXPECT_EQ(option.Switch(), "");
  EXPECT_EQ(option.Target(), "");
}

TEST(DebugOption, OnlyADifferentValueNotifies) {
  TDebugOption option;
  Listener listener;
  option.AddNotifyEvent(listener.Event());
  option.SetSwitch("-w");
  // Setting the same value again must not notify, so the count stays at 1.
  option.SetSwitch("-w");
  EXPECT_EQ(listener.calls, 1);
  option.SetTarget("/w/Main.pl");
  option.SetTarget("/w/Main.pl");
  EXPECT_EQ(listener.calls, 2);
  option.SetTarget("/w/main.pl");  // another file on Linux
  EXPECT_EQ(listener.calls, 3);
  EXPECT_EQ(option.Target(), "/w/main.pl");
}

// A project file at <folder>/w/a/p.qnp, whose debug section a leading store shares as in a project.
class DebugTargetFile : public testing::Test {
protected:
  fs::path Root() const { return test::TestFolder() / "w"; }
  fs::path ProjectFile() const { return Root() / "a" / "p.qnp"; }

  // The section is written by hand, so loading is tested without relying on what saving produces.
  // The folder must be created first, or the file could not be written.
  void WriteStoredTarget(const std::string& stored) {
    fs::create_directories(ProjectFile().parent_path());
    test::WriteWholeFile(ProjectFile(), "[Debug]\r\nTarget=" + EscapeStoreValue(stored) + "\r\n\r\n");
  }

  std::string LoadedTarget(const std::string& current) {
    TCustomStore files;
    files.SetName("Files");
    TDebugOption option;
    // The option starts with a target of its own, so the result shows whether loading replaces it.
    option.SetTarget(current);
    TCustomStore* further[] = {&option};
    files.LoadFromFile(ProjectFile(), further);
    return option.Target();
  }
};

// Names count from w/a, where the file lies. "../../w/a/../b/z.pl" goes up two levels, down into
// w/a, up to w and into b, which gives w/b/z.pl. An absolute name stays as it is.
TEST_F(DebugTargetFile, StoredNamesAreExpandedAgainstTheFilesFolder) {
  const std::string root = Root().string();
  const struct {
    const char* stored;
    std::string loaded;
  } cases[] = {
      {"../x.pl", root + "/x.pl"},
      {"..\\x.pl", root + "/x.pl"},  // written on Windows
      {"./sub/y.pl", root + "/a/sub/y.pl"},
      {"sub\\y.pl", root + "/a/sub/y.pl"},
      {"../../w/a/../b/z.pl", root + "/b/z.pl"},
      {"/elsewhere/z.pl", "/elsewhere/z.pl"},
      {"", ""},  // an empty target clears the one there was
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.stored);
    WriteStoredTarget(row.stored);
    EXPECT_EQ(LoadedTarget("/old/target.pl"), row.loaded);
  }
}

TEST_F(DebugTargetFile, ATargetIsSavedRelativeToTheFileAndLoadsBackWhole) {
  TCustomStore files;
  files.SetName("Files");
  TDebugOption option;
  option.SetTarget(Root().string() + "/x.pl");
  TCustomStore* further[] = {&option};
  fs::create_directories(ProjectFile().parent_path());
  files.SaveToFile(ProjectFile(), further);
  // The target lies in w and the file in w/a, so the stored name goes up one level.
  EXPECT_NE(test::ReadWholeFile(ProjectFile()).find("Target=../x.pl\r\n"), std::string::npos);
  EXPECT_EQ(LoadedTarget(""), Root().string() + "/x.pl");
}

TEST(DebugOption, TheRegistryKeepsTheTargetAsItIs) {
  const char* const key = "Software\\Test\\DebugTarget";
  TDebugOption option;
  option.SetTarget("/home/user/x.pl");
  option.SaveToRegistry(key);
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(std::string(key) + "\\Debug", false));
  EXPECT_EQ(registry.ReadString("Target"), "/home/user/x.pl");

  // With no file there is no folder to expand against, so even a relative name with a backslash
  // must come back untouched.
  registry.WriteString("Target", "..\\x.pl");
  TDebugOption loaded;
  loaded.LoadFromRegistry(key);
  EXPECT_EQ(loaded.Target(), "..\\x.pl");
}

}  // namespace
}  // namespace qm
