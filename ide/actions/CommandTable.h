// The IDE's command table: the 72 main commands (File to Help, each with a picture and a command
// code) and the 5 commands of an editor page's pop-up menu, with the routines that make them and
// find them by name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ide/actions/ActionCreation.h"
#include "resources/CommandTexts.h"

namespace qm {

// An action of the main list without a command code.
inline constexpr int32_t kNoCommandCode = -1;
// Codes from here up are the IDE's own, in blocks of 100 per category; codes below are the
// editor's and the editor runs them itself.
inline constexpr int32_t kFirstIdeCommandCode = 32768;

struct TCommandRow {
  const TCommandText* Text;
  TActionClass Class;
  // kNoCommandCode for the editor page's commands, which keep Tag 0.
  int32_t Code;
};

std::span<const TCommandRow> MainCommandRows();
std::span<const TCommandRow> EditorCommandRows();

// Makes the main commands in list, numbering their pictures from 0 in table order.
void CreateMainActions(TActionList& list);
// Makes the editor page's commands in list, without pictures.
void CreateEditorActions(TActionList& list);
// Every action of list gets Tag -1; then each main command found there gets its code.
void AssignCommandCodes(TActionList& list);

// The first action of list whose name is exactly name (case matters); null for none.
TContainedAction* FindAction(const TActionList& list, std::string_view name);
// FindAction over the main window's action list; null while there is no main window.
TContainedAction* FindMainAction(std::string_view name);

}  // namespace qm
