// The menu-file reader.
#include "ide/actions/MenuFile.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ide/actions/CommandTable.h"
#include "ide/actions/MainFormCommands.h"
#include "ide/actions/MenuDefinitions.h"
#include "ide/actions/QnMenuItem.h"
#include "foundation/HistoryManager.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/Menu.h"
#include "platform/os/ProgramFolders.h"
#include "platform/rtl/FileStream.h"

namespace qm {
namespace {

// A menu file is a few kilobytes; anything far larger is not one.
constexpr int64_t kMaxMenuFileSize = 256 * 1024;

// Reads the whole file into memory and cuts it into lines without their line ends. A relative name
// is taken from the share folder, not from the current directory, which could be anywhere.
std::vector<std::string> ReadMenuLines(const std::filesystem::path& fileName) {
  std::filesystem::path path = fileName;
  if (!path.is_absolute()) {
    const std::filesystem::path folder = ProgramShareFolder();
    if (folder.empty())
      throw EFOpenError::Fmt("Cannot open file \"%s\". The program's folder is unknown.", fileName.string());
    path = folder / fileName;
  }
  TFileStream stream(path, TFileMode::OpenRead);
  const int64_t size = stream.GetSize();
  // Checked before the buffer is allocated, so a huge file costs no memory.
  if (size > kMaxMenuFileSize)
    throw EReadError::Fmt("The menu file \"%s\" is too large (%lld bytes).", path.string(),
                          static_cast<long long>(size));
  std::string text(static_cast<size_t>(size), '\0');
  stream.ReadBuffer(text.data(), size);
  // An editor may have put a byte-order mark before the first name.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);

  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(std::move(line));
    // Steps over the line feed. A final line feed adds no empty line: "a\nb\n" gives two lines,
    // while "a\n\nb" gives three.
    start = end + 1;
  }
  return lines;
}

// The items belong to the window whose menu they fill.
TComponent* ItemOwner(TMenuItem& root) {
  if (root.Owner()) return root.Owner();
  TMenu* menu = root.GetParentMenu();
  if (!menu) return nullptr;
  // A menu without an owner becomes the owner itself. Null is left only for a root that has
  // neither an owner nor a menu.
  return menu->Owner() ? menu->Owner() : menu;
}

std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// MakeMenuItemName for a whole file at once: the owner's names are gathered once, and each
// command's numbering goes on from where it stopped, since no item goes away while a file is
// read. Names compare without regard to ASCII case, as the owner finds them.
class TItemNamer {
public:
  explicit TItemNamer(const TComponent* owner) {
    if (owner)
      for (int i = 0; i < owner->ComponentCount(); ++i) taken_.insert(AsciiLower(owner->Component(i)->Name()));
  }

  // The insert both tests and reserves the name. If the owner already has "File_Open_Menu0", the
  // first call for File_Open gives "File_Open_Menu1" and the next one starts its search at 2.
  std::string Next(const std::string& name) {
    int& number = next_[name];
    for (;; ++number) {
      std::string candidate = name + "_Menu" + std::to_string(number);
      if (taken_.insert(AsciiLower(candidate)).second) {
        ++number;
        return candidate;
      }
    }
  }

private:
  std::unordered_set<std::string> taken_;
  std::unordered_map<std::string, int> next_;
};

// The order decides between equal names: a main command hides a menu command, and both hide an
// action in the caller's lists.
TContainedAction* FindMenuAction(std::string_view name, std::span<TActionList* const> lists) {
  if (TContainedAction* action = FindMainAction(name)) return action;
  if (TActionList* menuActions = MenuActionList())
    if (TContainedAction* action = FindAction(*menuActions, name)) return action;
  return FindActionInLists(name, lists);
}

// The run-time submenus hear of the item before it shows the action.
void PrepareLinkedItem(TMenuItem& item, std::string_view name) {
  TMainFormCommands* form = MainFormCommands();
  if (!form) return;
  if (name == kOpenFileListName) {
    if (TCustomHistoryManager* manager = form->OpenFileHistoryManager()) manager->AddClient(&item);
  } else if (name == kToolBarListName) {
    if (TCustomHistoryManager* manager = form->ToolBarManager()) manager->AddClient(&item);
  } else if (name == "Editor_CharCode") {
    form->AddCharCodeMenu(item);
  }
}

}  // namespace

// The line "  File_Open,Open it" gives level 2, name "File_Open" and caption "Open it". Only
// spaces count as indentation; a tab would become part of the name. Later commas stay in the
// caption.
bool ParseMenuLine(std::string_view line, std::string& name, std::string& caption, int& level) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    name.clear();
    caption.clear();
    level = static_cast<int>(line.size());
    return false;
  }
  level = static_cast<int>(first);
  const std::string_view rest = line.substr(first);
  const size_t comma = rest.find(',');
  // Without a comma the position is npos, and substr then takes the rest of the line as the name.
  name = std::string(rest.substr(0, comma));
  caption = comma == std::string_view::npos ? std::string() : std::string(rest.substr(comma + 1));
  if (name == "-") {
    name = kSeparatorItemName;
    caption = "-";
  }
  // A line such as ",Text" has a caption but no name, so it is no item although level has been
  // set.
  return !name.empty();
}

// Asks the owner again for every candidate, which suits a single item; LoadMenuFileEx uses
// TItemNamer instead. The name is not reserved, so a second call before the item is named returns
// the same one. Without an owner the answer is number 0.
std::string MakeMenuItemName(TMenuItem& root, const std::string& name) {
  const TComponent* owner = ItemOwner(root);
  for (int number = 0;; ++number) {
    std::string candidate = name + "_Menu" + std::to_string(number);
    if (!owner || !owner->FindComponent(candidate)) return candidate;
  }
}

TContainedAction* FindActionInLists(std::string_view name, std::span<TActionList* const> lists) {
  for (TActionList* list : lists)
    if (list)
      if (TContainedAction* action = FindAction(*list, name)) return action;
  return nullptr;
}

bool LoadMenuFileEx(TMenuItem& root, const std::filesystem::path& fileName, std::span<TActionList* const> lists) {
  const std::vector<std::string> lines = ReadMenuLines(fileName);
  TComponent* owner = ItemOwner(root);
  TItemNamer namer(owner);
  // The root counts as level -1, so the first item has to be at level 0; a first line with a
  // leading space ends the load with false.
  int currentLevel = -1;
  TMenuItem* last = nullptr;
  std::string name;
  std::string caption;
  int level = 0;
  for (const std::string& line : lines) {
    // Skipped lines leave currentLevel and last alone, so a blank line, however indented, does not
    // break the nesting.
    if (!ParseMenuLine(line, name, caption, level)) continue;
    TMenuItem* parent = nullptr;
    if (level > currentLevel) {
      if (level > currentLevel + 1) return false;
      // Here the line is exactly one level deeper, so it becomes a child of the item before it, or
      // of root when there is none yet.
      parent = last ? last : &root;
    } else {
      TMenuItem* sibling = last;
      // Climbs from the last item to the one at the new line's level and then takes its parent.
      // Going from level 2 to level 0 climbs twice, and the parent is root. For an equal level the
      // loop does not run.
      for (int up = currentLevel; up > level; --up) sibling = sibling->Parent();
      parent = sibling->Parent();
    }
    currentLevel = level;

    // Taken from the command name, so two separators become "Separater_Menu0" and
    // "Separater_Menu1".
    const std::string itemName = namer.Next(name);
    auto* item = new TQnMenuItem(owner);
    parent->Add(item);
    item->SetName(itemName);
    last = item;
    // For a known command the caption in the file is not used. A separator normally matches no
    // action and gets its "-" through the other branch.
    if (TContainedAction* action = FindMenuAction(name, lists)) {
      PrepareLinkedItem(*item, name);
      item->SetAction(action);
    } else {
      item->SetCaption(caption);
    }
  }
  return true;
}

bool LoadMenuFile(TMenuItem& root, const std::filesystem::path& fileName) {
  // With no extra lists, only the main commands and the menu's own commands can be found, so the
  // actions have to be made before the menu is read.
  return LoadMenuFileEx(root, fileName, {});
}

bool LoadMainMenu(TMenuItem& root) { return LoadMenuFile(root, "MainMenu.mcf"); }

}  // namespace qm
