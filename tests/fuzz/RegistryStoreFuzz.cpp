// Values in the registry database as another program or an older version may have left them:
// every typed read of a value of any stored type and bytes, and every value read written back
// and read again unchanged.
//
// Input: a type byte, the value's name, "\n--\n", then the stored bytes.
#include <string>
#include <vector>

#include "foundation/RegStore.h"
#include "platform/os/Registry.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

const std::string kBase = "\\Software\\QuarnelFuzz";

template <class Read>
bool Try(Read&& read) {
  try {
    read();
    return true;
  } catch (const qm::Exception&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  qm::fuzz::TFuzzInput input(data, size);
  const auto type = static_cast<qm::TRegValueType>(input.Byte() % 5);
  const std::string name(input.Part());
  const std::string bytes(input.Rest());
  {
    qm::TRegistry registry;
    registry.DeleteKey(kBase);
    Check(registry.OpenKey(kBase, true), "the key opens");
    // The database holds only what the registry can hold: a double word is four bytes.
    if (!Try([&] { registry.WriteRaw(name, type, bytes); })) return 0;
  }

  std::string text;
  std::u16string wide;
  std::string binary;
  int32_t integer = 0;
  bool boolean = false;
  bool hasText = false, hasInteger = false, hasBool = false;
  {
    qm::TRegStoreReader reader(qm::HKEY_CURRENT_USER, kBase);
    const int32_t dataSize = reader.GetDataSize(name);
    reader.GetDataType(name);
    if (dataSize >= 0) {
      binary.assign(static_cast<size_t>(dataSize) + 8, '\0');
      int32_t copied = -1;
      if (Try([&] { copied = reader.ReadBinaryData(name, binary.data(), dataSize); })) {
        Check(copied >= 0 && copied <= dataSize, "binary data within the buffer", Shown(bytes));
      }
      binary.clear();
    }
    hasText = Try([&] { text = reader.ReadString(name); });
    Try([&] { wide = reader.ReadWideString(name); });
    hasInteger = Try([&] { integer = reader.ReadInteger(name); });
    hasBool = Try([&] { boolean = reader.ReadBool(name); });
    Try([&] { reader.ReadInt64(name); });
    Try([&] { reader.ReadFloat(name); });
    Try([&] { reader.ReadCurrency(name); });
    Try([&] { reader.ReadDateTime(name); });
  }
  if (name.empty()) return 0;

  {
    qm::TRegStoreWriter writer(qm::HKEY_CURRENT_USER, kBase);
    writer.OpenSection("back");
    if (hasText) writer.WriteString("text", text);
    writer.WriteWideString("wide", wide);
    if (hasInteger) writer.WriteInteger("integer", integer);
    if (hasBool) writer.WriteBool("bool", boolean);
    writer.Commit();
  }
  qm::TRegStoreReader reader(qm::HKEY_CURRENT_USER, kBase);
  reader.OpenSection("back");
  try {
    if (hasText) Check(reader.ReadString("text") == text, "a string round trips", Shown(bytes));
    Check(reader.ReadWideString("wide") == wide, "a wide string round trips", Shown(bytes));
    if (hasInteger) Check(reader.ReadInteger("integer") == integer, "an integer round trips", Shown(bytes));
    if (hasBool) Check(reader.ReadBool("bool") == boolean, "a bool round trips", Shown(bytes));
  } catch (const qm::Exception& error) {
    qm::fuzz::Fail("a written value reads back", error.Message() + "\n" + Shown(bytes));
  }
  return 0;
}
