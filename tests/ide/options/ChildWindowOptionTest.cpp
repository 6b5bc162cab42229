/*
 * Checks how the child window option keeps two windows' sizes and open states in the registry. It
 * reaches the windows through hooks: one callable tells whether the window exists, the other
 * creates it. Saving stores the first one's answer, and loading creates a window only if it was
 * stored as open and does not exist yet. Each test has its own registry key, so stored values do
 * not mix.
 */
#include "ide/options/ChildWindowOption.h"

#include <gtest/gtest.h>

#include "platform/os/Registry.h"

namespace qm {
namespace {

// A window that a hook creates: it exists once created.
struct FakeWindow {
  bool exists = false;
  int creations = 0;
  // Both lambdas capture this, so the FakeWindow must stay in place for as long as the option may
  // call its hook.
  TChildWindowHook Hook() {
    return {[this] { return exists; },
            [this] {
              exists = true;
              ++creations;
            }};
  }
};

TEST(ChildWindowOption, AFreshRegistryGivesTheDefaultsAndOpensNothing) {
  TChildWindowOption option;
  FakeWindow text, inOpt;
  option.TextWindow = text.Hook();
  option.InOptWindow = inOpt.Hook();
  option.LoadFromRegistry("Software\\Test\\FreshChild");
  EXPECT_EQ(option.Name(), "Child Window");
  const int32_t values[] = {option.InOptWindowLeft,   option.InOptWindowTop,  option.InOptWindowWidth,
                            option.InOptWindowHeight, option.TextWindowLeft,  option.TextWindowTop,
                            option.TextWindowWidth,   option.TextWindowHeight};
  const int32_t defaults[] = {0, 0, 300, 200, 0, 0, 300, 200};
  for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(values[i], defaults[i]) << i;
  EXPECT_EQ(text.creations + inOpt.creations, 0);
}

TEST(ChildWindowOption, WindowsSavedOpenAreCreatedOnceWhenMissing) {
  const char* const key = "Software\\Test\\Child";
  {
    TChildWindowOption option;
    FakeWindow text, inOpt;
    text.exists = true;
    option.TextWindow = text.Hook();
    option.InOptWindow = inOpt.Hook();
    // 640 differs from the default of 300, so finding it after the load proves that it came from
    // the registry.
    option.TextWindowWidth = 640;
    option.SaveToRegistry(key);
  }
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(std::string(key) + "\\Child Window"));
  EXPECT_TRUE(registry.ReadBool("TextWindowVisible"));
  EXPECT_FALSE(registry.ReadBool("InOptWindowVisible"));

  const struct {
    const char* name;
    bool textExists;
    int textCreations;
  } cases[] = {{"missing", false, 1}, {"already open", true, 0}};
  // The text window was stored as open: if missing it is created once, if already there not at
  // all. The other window was stored as closed, so its count stays 0 in both cases.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    TChildWindowOption option;
    FakeWindow text, inOpt;
    text.exists = row.textExists;
    option.TextWindow = text.Hook();
    option.InOptWindow = inOpt.Hook();
    option.LoadFromRegistry(key);
    EXPECT_EQ(option.TextWindowWidth, 640);
    EXPECT_EQ(text.creations, row.textCreations);
    EXPECT_EQ(inOpt.creations, 0);
  }
}

TEST(ChildWindowOption, WithoutHooksNothingIsCreatedAndBothAreSavedClosed) {
  const char* const key = "Software\\Test\\ChildWithoutHooks";
  TRegistry registry;
  // Both flags are stored as true first, so the false values at the end can only come from the
  // save.
  ASSERT_TRUE(registry.OpenKey(std::string(key) + "\\Child Window", true));
  registry.WriteBool("TextWindowVisible", true);
  registry.WriteBool("InOptWindowVisible", true);
  TChildWindowOption option;
  option.LoadFromRegistry(key);  // nothing to create them with
  option.SaveToRegistry(key);
  EXPECT_FALSE(registry.ReadBool("TextWindowVisible"));
  EXPECT_FALSE(registry.ReadBool("InOptWindowVisible"));
}

}  // namespace
}  // namespace qm
