// The IDE's menus are read from ".mcf" files in the program's share folder. Each line is one
// item: its leading spaces give its level (0 at the top, each space one deeper, at most one
// deeper than the line before), then comes a command name, then after the first comma a caption
// for a name that is no command. The name "-" makes a separator; a line without a name is
// skipped. Lines are UTF-8; a trailing CR is dropped.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace qm {

class TActionList;
class TContainedAction;
class TMenuItem;

// The menu item name a separator line gets.
inline constexpr char kSeparatorItemName[] = "Separater";

// Splits one line by the rules above; true when it names an item.
bool ParseMenuLine(std::string_view line, std::string& name, std::string& caption, int& level);
// The first of name + "_Menu0", "_Menu1" ... that the owner of the root's items does not own yet.
std::string MakeMenuItemName(TMenuItem& root, const std::string& name);
// The first action of that name in the lists, in order; null lists are passed over.
TContainedAction* FindActionInLists(std::string_view name, std::span<TActionList* const> lists);

// Builds items under root (a menu's root item) from the file, fileName being relative to the
// share folder (or absolute). A name is looked up in the main commands, then in the menu's own
// commands, then in lists. False when a line goes more than one level deeper: the items made
// before it stay. A file that cannot be read raises EFOpenError or EReadError.
bool LoadMenuFileEx(TMenuItem& root, const std::filesystem::path& fileName, std::span<TActionList* const> lists);
bool LoadMenuFile(TMenuItem& root, const std::filesystem::path& fileName);
// The main window's menu bar from "MainMenu.mcf".
bool LoadMainMenu(TMenuItem& root);

}  // namespace qm
