// Menu files, which a user may edit: any bytes read into a pop-up menu with the IDE's main
// commands. The reader stops exactly at the first named line that goes more than one level
// deeper than the one before; every item it made sits at its line's level, shows its command or
// its line's caption, and has a name no other item of the form has.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ide/actions/CommandTable.h"
#include "ide/actions/MenuFile.h"
#include "platform/gui/PopupMenu.h"
#include "tests/fuzz/FuzzApplication.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

struct TExpectedItem {
  int level;
  std::string name;
  std::string caption;
};

// The lines as the reader should take them, up to the first bad jump.
bool ExpectedItems(std::string_view text, std::vector<TExpectedItem>& items) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int current = -1;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::string name;
    std::string caption;
    int level = 0;
    if (!qm::ParseMenuLine(line, name, caption, level)) continue;
    if (level > current + 1) return false;
    current = level;
    items.push_back({level, name, caption});
  }
  return true;
}

void Flatten(const qm::TMenuItem& item, int level, std::vector<std::pair<int, const qm::TMenuItem*>>& out) {
  for (int i = 0; i < item.Count(); ++i) {
    out.emplace_back(level, item.Item(i));
    Flatten(*item.Item(i), level + 1, out);
  }
}

}  // namespace

QM_FUZZ_OFFSCREEN_APPLICATION()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path file = qm::test::TestFolder() / "fuzz.mcf";
  qm::test::WriteWholeFile(file, std::string(bytes));

  auto form = std::make_unique<qm::TComponent>();
  auto* commands = new qm::TActionList(form.get());
  qm::CreateMainActions(*commands);
  auto* menu = new qm::TPopupMenu(form.get());
  qm::TActionList* const lists[] = {commands};
  const bool whole = qm::LoadMenuFileEx(menu->Items(), file, lists);
  qm::SetCurrentActionList(nullptr);

  std::vector<TExpectedItem> expected;
  Check(whole == ExpectedItems(bytes, expected), "the load stops exactly at a jump of two levels", Shown(bytes));
  std::vector<std::pair<int, const qm::TMenuItem*>> made;
  Flatten(menu->Items(), 0, made);
  Check(made.size() == expected.size(), "one item per named line before the stop", Shown(bytes));
  std::set<std::string> names;
  for (size_t i = 0; i < made.size(); ++i) {
    const auto& [level, item] = made[i];
    Check(level == expected[i].level, "each item sits at its line's level", Shown(bytes));
    const auto* action = qm::FindAction(*commands, expected[i].name);
    const std::string caption = action ? static_cast<const qm::TCustomAction*>(action)->Caption() : expected[i].caption;
    Check(item->Caption() == caption, "each item shows its command or its line's caption", Shown(bytes));
    Check(item->Name().starts_with(expected[i].name + "_Menu"), "each item is named after its line", Shown(bytes));
    Check(names.insert(item->Name()).second, "no two items share a name", Shown(bytes));
  }
  return 0;
}
