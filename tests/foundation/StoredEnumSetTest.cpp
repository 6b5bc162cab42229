/*
 * Saves and loads a small store with a set property and an enum property through the registry. The
 * helpers read and write the same registry values directly, which shows the stored form and lets a
 * test plant numbers that the store itself would not write. Loading has to cope with such numbers:
 * unknown set bits are dropped and an unknown enum value is ignored.
 */
#include <gtest/gtest.h>

#include "foundation/CharCode.h"
#include "foundation/CustomStore.h"
#include "platform/os/Registry.h"
#include "platform/rtl/EnumSet.h"

namespace qm {
namespace {

enum class TTrait : uint8_t { First, Second, Third };
using TTraits = TEnumSet<TTrait, TTrait::Third>;

class TTraitStore : public TCustomStore {
public:
  // The name becomes the subkey under the key given to SaveToRegistry, which is why the helpers
  // open kKey + "\Traits".
  TTraitStore() { SetName("Traits"); }
  TTraits traits{TTrait::Second};
  TCharCode code = TCharCode::ccSJIS;

protected:
  const TStoreProperties& PublishedProperties() const override {
    static const TStoreProperties properties{Published("Traits", &TTraitStore::traits),
                                             Published("Code", &TTraitStore::code)};
    return properties;
  }
};

constexpr const char* kKey = "Software\\Tests\\StoredEnumSet";

int32_t StoredInteger(const std::string& name) {
  TRegistry registry;
  EXPECT_TRUE(registry.OpenKeyReadOnly(std::string(kKey) + "\\Traits"));
  return registry.ReadInteger(name);
}

void WriteInteger(const std::string& name, int32_t value) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(std::string(kKey) + "\\Traits", true));
  registry.WriteInteger(name, value);
}

TEST(StoredEnumSet, ASetIsStoredAsTheMaskOfItsMembersOrdinals) {
  TTraitStore store;
  store.traits = {TTrait::First, TTrait::Third};
  store.SaveToRegistry(kKey);
  // First has ordinal 0 and Third has ordinal 2, so the mask is 1 + 4 = 5.
  EXPECT_EQ(StoredInteger("Traits"), 0b101);

  TTraitStore loaded;
  loaded.LoadFromRegistry(kKey);
  EXPECT_EQ(loaded.traits, store.traits);
  EXPECT_TRUE(loaded.traits.Contains(TTrait::Third));
  EXPECT_FALSE(loaded.traits.Contains(TTrait::Second));
}

TEST(StoredEnumSet, BitsOfNoMemberAreDroppedOnLoading) {
  // All 32 bits are set, and just the three that belong to members may survive.
  WriteInteger("Traits", -1);
  TTraitStore loaded;
  loaded.LoadFromRegistry(kKey);
  EXPECT_EQ(loaded.traits.Bits(), 0b111u);
}

TEST(StoredEnumSet, ACharacterCodeOutsideTheKnownCodesLeavesThePropertyAsItWas) {
  // The count is one past the last ordinal, so this is the smallest number that must be refused.
  WriteInteger("Code", kCharCodeCount);
  TTraitStore loaded;
  loaded.LoadFromRegistry(kKey);
  EXPECT_EQ(loaded.code, TCharCode::ccSJIS);
  WriteInteger("Code", kCharCodeCount - 1);
  loaded.LoadFromRegistry(kKey);
  EXPECT_EQ(loaded.code, TCharCode::ccUTF8n);
}

}  // namespace
}  // namespace qm
