/*
 * Checks the run settings and the stored input text: defaults, round trips through a stream and
 * through the registry, bad or missing values, and change notification. Two helpers carry the
 * RunOption tests: one moves every setting off its default, the other compares two objects getter
 * by getter. Loads usually start from an object changed that way, so a default seen afterwards
 * must have been set by the load. There is no fixture that clears the registry, so each test works
 * under key names of its own.
 */
#include "ide/options/RunOption.h"

#include <gtest/gtest.h>

#include "ide/options/RunOptionText.h"
#include "platform/os/Registry.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/ide/options/ChangeListener.h"

namespace qm {
namespace {

using test::Listener;

// Each value differs from its default, so a setting lost on the way shows up. The three character
// codes also differ from one another, which exposes a mix-up between them. A new setting belongs
// both here and in ExpectSameValues.
void ChangeEverything(TRunOption& option) {
  option.SetCacheOutput(true);
  option.SetClearPerlEnv(true);
  option.SetCombinater(":");
  option.SetConsole(true);
  option.SetEncoded(false);
  option.SetInitEnv(true);
  option.SetInStyle(TInStyle::isCGI);
  option.SetInFileName("/w/in.txt");
  option.SetMethodType(TCGIMethodType::mtHead);
  option.SetOutFileName("/w/out.txt");
  option.SetOutStyle(TOutStyle::osBrowser);
  option.SetSeparater(";");
  option.SetUpdateCookie(false);
  option.SetUseCookie(false);
  option.SetDebugCharCode(TCharCode::ccEUCJP);
  option.SetInCharCode(TCharCode::ccUTF8n);
  option.SetOutCharCode(TCharCode::ccJIS);
}

void ExpectSameValues(const TRunOption& a, const TRunOption& b) {
  EXPECT_EQ(a.CacheOutput(), b.CacheOutput());
  EXPECT_EQ(a.ClearPerlEnv(), b.ClearPerlEnv());
  EXPECT_EQ(a.Combinater(), b.Combinater());
  EXPECT_EQ(a.Console(), b.Console());
  EXPECT_EQ(a.Encoded(), b.Encoded());
  EXPECT_EQ(a.InitEnv(), b.InitEnv());
  EXPECT_EQ(a.InStyle(), b.InStyle());
  EXPECT_EQ(a.InFileName(), b.InFileName());
  EXPECT_EQ(a.MethodType(), b.MethodType());
  EXPECT_EQ(a.OutFileName(), b.OutFileName());
  EXPECT_EQ(a.OutStyle(), b.OutStyle());
  EXPECT_EQ(a.Separater(), b.Separater());
  EXPECT_EQ(a.UpdateCookie(), b.UpdateCookie());
  EXPECT_EQ(a.UseCookie(), b.UseCookie());
  EXPECT_EQ(a.DebugCharCode(), b.DebugCharCode());
  EXPECT_EQ(a.InCharCode(), b.InCharCode());
  EXPECT_EQ(a.OutCharCode(), b.OutCharCode());
}

// Loading from a key without values resets everything except ClearPerlEnv and InitEnv, which keep
// what the object had. Both were set to true and a new object has false, so true afterwards means
// they were left alone.
TEST(RunOption, AFreshRegistryGivesTheDefaultsButKeepsTheEnvironmentSwitches) {
  TRunOption option;
  ChangeEverything(option);
  option.LoadFromRegistry("Software\\Test\\FreshRun");

  EXPECT_FALSE(option.CacheOutput());
  EXPECT_EQ(option.Combinater(), "=");
  EXPECT_FALSE(option.Console());
  EXPECT_TRUE(option.Encoded());
  EXPECT_EQ(option.InStyle(), TInStyle::isText);
  EXPECT_EQ(option.InFileName(), "");
  EXPECT_EQ(option.MethodType(), TCGIMethodType::mtGet);
  EXPECT_EQ(option.OutFileName(), "");
  EXPECT_EQ(option.OutStyle(), TOutStyle::osText);
  EXPECT_EQ(option.Separater(), "&");
  EXPECT_TRUE(option.UpdateCookie());
  EXPECT_TRUE(option.UseCookie());
  EXPECT_EQ(option.DebugCharCode(), TCharCode::ccSJIS);
  EXPECT_EQ(option.InCharCode(), TCharCode::ccSJIS);
  EXPECT_EQ(option.OutCharCode(), TCharCode::ccSJIS);
  EXPECT_TRUE(option.ClearPerlEnv());
  EXPECT_TRUE(option.InitEnv());

  TRunOption created;
  EXPECT_FALSE(created.ClearPerlEnv());
  EXPECT_FALSE(created.InitEnv());
  // With the two kept switches set by hand, a new object must equal the loaded one: construction
  // and a load without values have to agree on every other default.
  created.SetClearPerlEnv(true);
  created.SetInitEnv(true);
  ExpectSameValues(created, option);
}

TEST(RunOption, EveryValueRoundTripsAndALoadThatChangesNothingNotifiesNothing) {
  TRunOption saved;
  ChangeEverything(saved);
  TMemoryStream stream;
  saved.SaveToStream(stream);

  TRunOption loaded;
  Listener listener;
  loaded.AddNotifyEvent(listener.Event());
  // Saving leaves the position at the end of the stream, so it must go back to the start before
  // each load.
  stream.SetPosition(0);
  loaded.LoadFromStream(stream);
  ExpectSameValues(saved, loaded);
  // One call for the whole load, although all 17 values changed; listeners are not told once per
  // setting.
  EXPECT_EQ(listener.calls, 1);

  stream.SetPosition(0);
  // The same bytes again change nothing, so the count stays at 1.
  loaded.LoadFromStream(stream);
  EXPECT_EQ(listener.calls, 1);
}

TEST(RunOption, AMissingOrOutOfRangeValueLoadsAsItsDefault) {
  const char* const key = "Software\\Test\\DefaultSetting";
  TRunOption saved;
  ChangeEverything(saved);
  saved.SaveToRegistry(key);
  TRegistry registry;
  // The store writes into a subkey named "Run Option". It is opened without permission to create
  // it, so the test stops here if the save did not make it.
  ASSERT_TRUE(registry.OpenKey(std::string(key) + "\\Run Option", false));
  ASSERT_TRUE(registry.DeleteValue("Separater"));
  // 3, -1 and 9 lie outside their enumerations and have to load as the defaults, whereas the 0
  // written for OutCharCode is valid and must be kept.
  registry.WriteInteger("InStyle", 3);
  registry.WriteInteger("OutStyle", -1);
  registry.WriteInteger("MethodType", 9);
  registry.WriteInteger("DebugCharCode", 8);  // one beyond ccUTF8n
  registry.WriteInteger("OutCharCode", 0);    // ccUnknown is a code

  TRunOption loaded;
  // Starts from the changed values, so "&" and the other defaults can't simply be left over from
  // construction.
  ChangeEverything(loaded);
  loaded.LoadFromRegistry(key);
  EXPECT_EQ(loaded.Separater(), "&");
  EXPECT_EQ(loaded.InStyle(), TInStyle::isText);
  EXPECT_EQ(loaded.OutStyle(), TOutStyle::osText);
  EXPECT_EQ(loaded.MethodType(), TCGIMethodType::mtGet);
  EXPECT_EQ(loaded.DebugCharCode(), TCharCode::ccSJIS);
  // Untouched neighbours of the bad values: this and Combinater still load as saved, so one bad
  // value doesn't discard the rest.
  EXPECT_EQ(loaded.InCharCode(), TCharCode::ccUTF8n);
  EXPECT_EQ(loaded.OutCharCode(), TCharCode::ccUnknown);
  EXPECT_EQ(loaded.Combinater(), ":");
}

TEST(RunOption, AFurtherStoreOfALoadStartsFromTheDefaultsToo) {
  // In a project or the desktop the run settings follow another store: another project's
  // values must not survive where this one has none.
  TCustomStore files;
  // The stream contains just this one store. The option is handed to the load as a further store
  // but finds no data of its own, and has to end up with defaults instead of the changed values.
  files.SetName("Files");
  TMemoryStream stream;
  files.SaveToStream(stream);
  TRunOption option;
  ChangeEverything(option);
  TCustomStore* further[] = {&option};
  stream.SetPosition(0);
  files.LoadFromStream(stream, further);
  EXPECT_EQ(option.Separater(), "&");
  EXPECT_EQ(option.OutStyle(), TOutStyle::osText);
}

TEST(RunOptionText, ALoadWithoutATextEmptiesIt) {
  TRunOptionText fresh;
  EXPECT_EQ(fresh.Name(), "InText");
  TRunOptionText text;
  text.SetText("name=value\n");
  text.SaveToRegistry("Software\\Test\\InputText");
  TRunOptionText loaded;
  loaded.LoadFromRegistry("Software\\Test\\InputText");
  EXPECT_EQ(loaded.Text(), "name=value\n");

  // Attached after the first load, so the single call counted belongs to the second one, where the
  // text goes from "name=value" to empty because nothing is stored under that key.
  Listener listener;
  loaded.AddNotifyEvent(listener.Event());
  loaded.LoadFromRegistry("Software\\Test\\FreshInputText");
  EXPECT_EQ(loaded.Text(), "");
  EXPECT_EQ(listener.calls, 1);
}

}  // namespace
}  // namespace qm
