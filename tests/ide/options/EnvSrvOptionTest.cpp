// The settings of fetching a server's environment under the registry's Option key: their names
// and defaults, a round trip, and a stored merge rule outside the three left alone.
#include "ide/options/EnvSrvOption.h"

#include <gtest/gtest.h>

#include "tests/ide/options/OptionRegistry.h"

namespace qm {
namespace {

using test::ExpectStoredValues;
using test::WriteStoredInteger;

// Adds nothing to the base fixture except a suite name; the inherited SetUp deletes the Option key
// before each test.
class EnvSrvOptionStore : public test::OptionRegistryTest {};

// Three stages share one key and depend on their order: defaults from the empty key, a full round
// trip, then one bad value written over the good ones.
TEST_F(EnvSrvOptionStore, EverySettingIsSavedUnderItsNameAndComesBack) {
  TEnvSrvOption fresh;
  fresh.LoadFromRegistry(kOptionRegistryKey);
  EXPECT_EQ(fresh.MargOption, TESOMergeOption::moNone);
  EXPECT_EQ(fresh.URL, "");
  EXPECT_EQ(fresh.ProxyPort, 0);
  EXPECT_FALSE(fresh.UseProxy);

  TEnvSrvOption saved;
  saved.MargOption = TESOMergeOption::moValueOnly;
  saved.PassWord = "秘密";
  saved.Proxy = "proxy.example.jp";
  saved.ProxyPort = 8080;
  saved.URL = "http://www.example.jp/cgi-bin/env.cgi";
  saved.UserName = "user";
  saved.UseProxy = true;
  saved.SaveToRegistry(kOptionRegistryKey);
  // The list is exact, so an eighth value under the key would fail too. The merge rule is stored
  // as its number, moValueOnly being 2, and the switch as 1.
  ExpectStoredValues("Env Server Setting", {{"MargOption", 2u},
                                            {"PassWord", std::string("秘密")},
                                            {"Proxy", std::string("proxy.example.jp")},
                                            {"ProxyPort", 8080u},
                                            {"URL", std::string("http://www.example.jp/cgi-bin/env.cgi")},
                                            {"UserName", std::string("user")},
                                            {"UseProxy", 1u}});
  TEnvSrvOption loaded;
  loaded.LoadFromRegistry(kOptionRegistryKey);
  EXPECT_EQ(loaded.MargOption, TESOMergeOption::moValueOnly);
  EXPECT_EQ(loaded.PassWord, "秘密");
  EXPECT_EQ(loaded.Proxy, "proxy.example.jp");
  EXPECT_EQ(loaded.ProxyPort, 8080);
  EXPECT_EQ(loaded.URL, saved.URL);
  EXPECT_EQ(loaded.UserName, "user");
  EXPECT_TRUE(loaded.UseProxy);

  // Only MargOption is overwritten; 3 is one past the last rule. `loaded` already holds
  // moValueOnly while a fresh object holds moNone, so the expected result shows that a bad number
  // keeps the current rule and does not reset it to the default.
  WriteStoredInteger("Env Server Setting", "MargOption", 3);
  loaded.LoadFromRegistry(kOptionRegistryKey);
  EXPECT_EQ(loaded.MargOption, TESOMergeOption::moValueOnly) << "no rule 3";
}

}  // namespace
}  // namespace qm
