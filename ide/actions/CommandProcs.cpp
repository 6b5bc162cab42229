// Every standard command's row. The shell's command handlers fill the procedures in at start-up,
// before the actions are made; a command whose procedure is still null does nothing when run and
// stays enabled.
#include "ide/actions/CommandProcs.h"

#include <stdexcept>
#include <string>

namespace qm {
namespace {

// Keeps one row for each command whose action is a TQnStdAction and pairs its name with the two
// procedures such an action uses. SetCommandProcs writes into the rows, and CommandProcsOf hands
// out a copy, which CreateRow puts into the action it has just made. Since the action holds copied
// pointers, a later SetCommandProcs changes the row but not an action that already exists.
// Commands with an action class of their own, such as Edit_Undo or Window_Cascade, have no row
// here.
TCommandProcs kProcs[] = {
    {"File_New", nullptr, nullptr},
    {"File_NewProject", nullptr, nullptr},
    {"File_Open", nullptr, nullptr},
    {"File_OpenProject", nullptr, nullptr},
    {"File_Save", nullptr, nullptr},
    {"File_SaveAs", nullptr, nullptr},
    {"File_SaveAsProject", nullptr, nullptr},
    {"File_SaveAll", nullptr, nullptr},
    {"File_Close", nullptr, nullptr},
    {"File_CloseAll", nullptr, nullptr},
    {"File_Exit", nullptr, nullptr},
    {"Edit_Indent", nullptr, nullptr},
    {"Edit_Unindent", nullptr, nullptr},
    {"Edit_Comment", nullptr, nullptr},
    {"Edit_Uncomment", nullptr, nullptr},
    {"Find_Search", nullptr, nullptr},
    {"Find_FindUp", nullptr, nullptr},
    {"Find_FindDown", nullptr, nullptr},
    {"Find_Replace", nullptr, nullptr},
    {"Find_JmpLine", nullptr, nullptr},
    {"Find_JmpHead", nullptr, nullptr},
    {"Find_JmpTail", nullptr, nullptr},
    {"View_CodeExplore", nullptr, nullptr},
    {"View_Message", nullptr, nullptr},
    {"View_BreakPoint", nullptr, nullptr},
    {"View_Watch", nullptr, nullptr},
    {"View_Project", nullptr, nullptr},
    {"View_CGITask", nullptr, nullptr},
    {"View_WinBar", nullptr, nullptr},
    {"View_RunInfo", nullptr, nullptr},
    {"Project_AddFile", nullptr, nullptr},
    {"Project_DeleteFile", nullptr, nullptr},
    {"Project_Check", nullptr, nullptr},
    {"Debug_Check", nullptr, nullptr},
    {"Debug_CheckTarget", nullptr, nullptr},
    {"Debug_Run", nullptr, nullptr},
    {"Debug_Target", nullptr, nullptr},
    {"Debug_RunParam", nullptr, nullptr},
    {"Debug_Step", nullptr, nullptr},
    {"Debug_Trace", nullptr, nullptr},
    {"Debug_StepOut", nullptr, nullptr},
    {"Debug_Stop", nullptr, nullptr},
    {"Debug_Terminate", nullptr, nullptr},
    {"Debug_AddWatch", nullptr, nullptr},
    {"Debug_AddBreakPoint", nullptr, nullptr},
    {"Option_RunOption", nullptr, nullptr},
    {"Option_InText", nullptr, nullptr},
    {"Option_InFile", nullptr, nullptr},
    {"Option_OutFile", nullptr, nullptr},
    {"Option_CGIParam", nullptr, nullptr},
    {"Option_EnvVar", nullptr, nullptr},
    {"Option_Cookie", nullptr, nullptr},
    {"Tool_Enviroment", nullptr, nullptr},
    {"Tool_Editor", nullptr, nullptr},
    {"Tool_Debug", nullptr, nullptr},
    {"Tool_ShortCut", nullptr, nullptr},
    {"Window_TabPrev", nullptr, nullptr},
    {"Window_TabNext", nullptr, nullptr},
    {"Help_ShowHelp", nullptr, nullptr},
    {"Help_About", nullptr, nullptr},
    {"Editor_ClosePage", nullptr, nullptr},
    {"Editor_OpenOtherWindow", nullptr, nullptr},
    {"Editor_SetDebugTarget", nullptr, nullptr},
    {"Editor_WriteProtect", nullptr, nullptr},
    {"Editor_CharCode", nullptr, nullptr},
};

}  // namespace

// The span looks straight into the table, so procedures set later show through it. The table is
// static, so the span stays valid for the whole run.
std::span<const TCommandProcs> CommandProcsTable() { return kProcs; }

// Compares names exactly, case included, row by row. The fallback has a null Name too, which lets
// a caller tell a missing row from a row whose procedures are not set yet.
TCommandProcs CommandProcsOf(std::string_view name) {
  for (const TCommandProcs& procs : kProcs)
    if (name == procs.Name) return procs;
  return {nullptr, nullptr, nullptr};
}

void SetCommandProcs(std::string_view name, TActionProc execute, TActionProc update) {
  for (TCommandProcs& procs : kProcs)
    if (name == procs.Name) {
      // Both pointers are replaced together, so passing null for update also clears an update
      // procedure set earlier.
      procs.Execute = execute;
      procs.Update = update;
      return;
    }
  // Reached by a misspelt name, but also by a real command that has no row, such as Edit_Copy.
  throw std::logic_error("no standard command " + std::string(name));
}

}  // namespace qm
