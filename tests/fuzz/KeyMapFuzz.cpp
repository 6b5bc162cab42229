// The key map's stored "MapData" block: read from bytes and from a stream alike, sorted with one
// entry per key word, and written back to a block that reads as the same map.
#include <string>

#include "editor/control/KeyControler.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/fuzz/FuzzInput.h"

using qm::fuzz::Check;
using qm::fuzz::Shown;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qm::TKeyControler map;
  map.SetFuncCode(1, 1);
  bool loaded = true;
  try {
    map.LoadFromBytes(bytes);
  } catch (const qm::EReadError&) {
    loaded = false;
    Check(map.GetCount() == 0, "a refused block leaves the map empty", Shown(bytes));
  }

  qm::TKeyControler streamed;
  qm::TMemoryStream stream(bytes);
  bool streamLoaded = true;
  try {
    streamed.ReadData(stream);
  } catch (const qm::EReadError&) {
    streamLoaded = false;
  }
  // The stream may hold more than one block; an exact block reads the same either way.
  if (loaded) {
    Check(streamLoaded, "a block that loads from bytes loads from a stream", Shown(bytes));
    Check(streamed.SaveToBytes() == map.SaveToBytes(), "the same map from bytes and from a stream", Shown(bytes));
  }
  if (!loaded) return 0;

  for (int32_t i = 1; i < map.GetCount(); ++i)
    Check((map.GetEntry(i - 1).Key & 0xFFFF) < (map.GetEntry(i).Key & 0xFFFF), "sorted, one entry per key word",
          Shown(bytes));
  for (int32_t i = 0; i < map.GetCount(); ++i) {
    int32_t code = 0;
    Check(map.GetFuncCode(map.GetEntry(i).Key, code) && code == map.GetEntry(i).FuncCode, "each entry is found",
          Shown(bytes));
  }
  const std::string saved = map.SaveToBytes();
  qm::TKeyControler again;
  again.LoadFromBytes(saved);
  Check(again.SaveToBytes() == saved, "the written block reads as the same map", Shown(bytes));
  qm::TMemoryStream written;
  map.WriteData(written);
  Check(written.ToString() == saved, "the stream and the bytes hold one block", Shown(bytes));
  return 0;
}
