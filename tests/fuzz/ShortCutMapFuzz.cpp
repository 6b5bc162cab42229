// Stored shortcut maps: the same bytes read as a map keyed by command code (a ".map" file) and as
// one keyed by command name (the registry's "ShortCut"). A walk keeps the well-formed front of
// the bytes, which is written back byte for byte; loaded into a catalogue of the IDE's commands,
// each map gives every shortcut to at most one command, and what a catalogue saves loads back
// into the same bindings in either form.
#include <string>

#include "ide/actions/ShortCutCommands.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ShortCutData.h"
#include "ui/ShortCutDataStr.h"
#include "ui/ShortCutManager.h"
#include "ui/ShortCutMgrError.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

template <class Map>
void CheckWalk(const Map& map, std::string_view bytes) {
  const std::string written = map.GetData();
  Check(bytes.substr(0, written.size()) == written, "the map writes back the front of the bytes", Shown(bytes));
  Map again;
  again.SetData(written);
  Check(again.Entries() == map.Entries(), "the written image reads as the same map", Shown(bytes));
}

// Every command's shortcuts as the code-keyed image, and each shortcut found where it is held.
std::string Bindings(const qm::TShortCutManager& manager, std::string_view bytes) {
  for (int32_t i = 0; i < manager.CommandCount(); ++i) {
    const qm::TSCCommand* command = manager.Command(i);
    for (int32_t k = 0; k < command->ShortCutCount(); ++k) {
      int32_t index = -1;
      Check(command->ShortCut(k) != 0, "no command holds shortcut 0", Shown(bytes));
      Check(manager.FindShortCut(command->ShortCut(k), index) == command && index == k,
            "each shortcut is held once, where the index says", Shown(bytes));
    }
  }
  qm::TShortCutData data;
  manager.SaveToData(data);
  return data.GetData();
}

std::string ReloadedByCode(const std::string& image, std::string_view bytes) {
  qm::TShortCutData data;
  data.SetData(image);
  qm::TShortCutManager manager;
  qm::RegisterShortCutCommands(manager);
  manager.LoadFromData(data);
  return Bindings(manager, bytes);
}

std::string ReloadedByName(const qm::TShortCutManager& from, std::string_view bytes) {
  qm::TShortCutDataStr byName;
  from.SaveToDataStr(byName);
  qm::TShortCutDataStr read;
  read.SetData(byName.GetData());
  qm::TShortCutManager manager;
  qm::RegisterShortCutCommands(manager);
  manager.LoadFromDataStr(read);
  return Bindings(manager, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  qm::TShortCutData byCode;
  qm::TMemoryStream stream(bytes);
  if (static_cast<int64_t>(size) > qm::kMaxShortCutImageSize) {
    bool refused = false;
    try {
      byCode.LoadFromStream(stream);
    } catch (const qm::EShortCutMgrError&) {
      refused = true;
    }
    Check(refused && byCode.Entries().empty(), "an image over 1 MiB is refused unread");
    return 0;
  }
  byCode.LoadFromStream(stream);
  CheckWalk(byCode, bytes);
  qm::TShortCutDataStr byName;
  byName.SetData(bytes);
  CheckWalk(byName, bytes);

  for (const bool named : {false, true}) {
    qm::TShortCutManager manager;
    qm::RegisterShortCutCommands(manager);
    if (named)
      manager.LoadFromDataStr(byName);
    else
      manager.LoadFromData(byCode);
    const std::string bindings = Bindings(manager, bytes);
    Check(ReloadedByCode(bindings, bytes) == bindings, "saved by code, the bindings load back", Shown(bytes));
    Check(ReloadedByName(manager, bytes) == bindings, "saved by name, the bindings load back", Shown(bytes));
  }

  const auto path = qm::test::TestFolder() / "fuzz.map";
  qm::test::WriteWholeFile(path, std::string(bytes));
  qm::TShortCutData file;
  file.LoadFromFile(path);
  Check(file.Entries() == byCode.Entries(), "a .map file loads as its bytes do", Shown(bytes));
  return 0;
}
