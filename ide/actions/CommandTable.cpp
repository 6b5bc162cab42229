// The command table. The texts come from the resources by name, checked while compiling, so a
// row cannot pair a command with another command's texts.
#include "ide/actions/CommandTable.h"

#include <stdexcept>

#include "ide/actions/CommandProcs.h"
#include "ide/actions/MainFormCommands.h"
#include "ui/LtWinAction.h"
#include "ui/MeAction.h"

namespace qm {
namespace {

// Ties each command name to its texts, action class and code while compiling, and turns those rows
// into actions at run time. A name is sought in the main texts, then in the editor texts; an
// unknown one reaches the throw, which a constant evaluation may not do, so the build stops.
// CreateMainActions and CreateEditorActions choose the shared current list and picture counting,
// then pass their rows to CreateRow one by one. AssignCommandCodes works on a list already filled,
// because it finds the actions by name.
consteval const TCommandText* TextOf(std::string_view name) {
  for (const TCommandText& text : kMainCommandTexts)
    if (name == text.Name) return &text;
  for (const TCommandText& text : kEditorCommandTexts)
    if (name == text.Name) return &text;
  throw std::logic_error("a command without texts");
}

// Being consteval, it forces the text lookup to happen during compilation, so no row can reach run
// time with a null Text.
consteval TCommandRow Row(std::string_view name, TActionClass actionClass, int32_t code) {
  return {TextOf(name), actionClass, code};
}

// The position of a row decides its picture: File_New takes 0, File_Open 2 and Edit_Undo 11.
// Inserting or moving a row therefore shifts the pictures of those after it. Codes are written out
// by hand and need not rise with the position: Debug_Target has 33278 but stands before Debug_Step
// with 33271.
constexpr TCommandRow kMainRows[] = {
    Row("File_New", MakeAction<TQnStdAction>, 32768),
    Row("File_NewProject", MakeAction<TQnStdAction>, 32769),
    Row("File_Open", MakeAction<TQnStdAction>, 32770),
    Row("File_OpenProject", MakeAction<TQnStdAction>, 32771),
    Row("File_Save", MakeAction<TQnStdAction>, 32773),
    Row("File_SaveAs", MakeAction<TQnStdAction>, 32774),
    Row("File_SaveAsProject", MakeAction<TQnStdAction>, 32775),
    Row("File_SaveAll", MakeAction<TQnStdAction>, 32776),
    Row("File_Close", MakeAction<TQnStdAction>, 32777),
    Row("File_CloseAll", MakeAction<TQnStdAction>, 32778),
    Row("File_Exit", MakeAction<TQnStdAction>, 32779),
    Row("Edit_Undo", MakeAction<TMeEditUndo>, 516),
    Row("Edit_Redo", MakeAction<TMeEditRedo>, 517),
    Row("Edit_Cut", MakeAction<TMeEditCut>, 514),
    Row("Edit_Copy", MakeAction<TMeEditCopy>, 513),
    Row("Edit_Paste", MakeAction<TMeEditPaste>, 515),
    Row("Edit_Delete", MakeAction<TMeEditDelete>, 520),
    Row("Edit_SelectAll", MakeAction<TMeEditSelAll>, 262),
    Row("Edit_Indent", MakeAction<TQnStdAction>, 518),
    Row("Edit_Unindent", MakeAction<TQnStdAction>, 519),
    Row("Edit_Comment", MakeAction<TQnStdAction>, 32868),
    Row("Edit_Uncomment", MakeAction<TQnStdAction>, 32869),
    Row("Find_Search", MakeAction<TQnStdAction>, 32968),
    Row("Find_FindUp", MakeAction<TQnStdAction>, 32969),
    Row("Find_FindDown", MakeAction<TQnStdAction>, 32970),
    Row("Find_Replace", MakeAction<TQnStdAction>, 32971),
    Row("Find_JmpLine", MakeAction<TQnStdAction>, 32972),
    Row("Find_JmpHead", MakeAction<TQnStdAction>, 31),
    Row("Find_JmpTail", MakeAction<TQnStdAction>, 32),
    Row("View_CodeExplore", MakeAction<TQnStdAction>, 33068),
    Row("View_Message", MakeAction<TQnStdAction>, 33069),
    Row("View_BreakPoint", MakeAction<TQnStdAction>, 33070),
    Row("View_Watch", MakeAction<TQnStdAction>, 33071),
    Row("View_Project", MakeAction<TQnStdAction>, 33072),
    Row("View_CGITask", MakeAction<TQnStdAction>, 33073),
    Row("View_WinBar", MakeAction<TQnStdAction>, 33074),
    Row("View_RunInfo", MakeAction<TQnStdAction>, 33075),
    Row("Project_AddFile", MakeAction<TQnStdAction>, 33168),
    Row("Project_DeleteFile", MakeAction<TQnStdAction>, 33169),
    Row("Project_Check", MakeAction<TQnStdAction>, 33170),
    Row("Debug_Check", MakeAction<TQnStdAction>, 33268),
    Row("Debug_CheckTarget", MakeAction<TQnStdAction>, 33269),
    Row("Debug_Run", MakeAction<TQnStdAction>, 33270),
    Row("Debug_Target", MakeAction<TQnStdAction>, 33278),
    Row("Debug_RunParam", MakeAction<TQnStdAction>, 33279),
    Row("Debug_Step", MakeAction<TQnStdAction>, 33271),
    Row("Debug_Trace", MakeAction<TQnStdAction>, 33272),
    Row("Debug_StepOut", MakeAction<TQnStdAction>, 33273),
    Row("Debug_Stop", MakeAction<TQnStdAction>, 33274),
    Row("Debug_Terminate", MakeAction<TQnStdAction>, 33275),
    Row("Debug_AddWatch", MakeAction<TQnStdAction>, 33276),
    Row("Debug_AddBreakPoint", MakeAction<TQnStdAction>, 33277),
    Row("Option_RunOption", MakeAction<TQnStdAction>, 33370),
    Row("Option_InText", MakeAction<TQnStdAction>, 33371),
    Row("Option_InFile", MakeAction<TQnStdAction>, 33372),
    Row("Option_OutFile", MakeAction<TQnStdAction>, 33373),
    Row("Option_CGIParam", MakeAction<TQnStdAction>, 33374),
    Row("Option_EnvVar", MakeAction<TQnStdAction>, 33375),
    Row("Option_Cookie", MakeAction<TQnStdAction>, 33376),
    Row("Tool_Enviroment", MakeAction<TQnStdAction>, 33568),
    Row("Tool_Editor", MakeAction<TQnStdAction>, 33569),
    Row("Tool_Debug", MakeAction<TQnStdAction>, 33570),
    Row("Tool_ShortCut", MakeAction<TQnStdAction>, 33571),
    Row("Window_Cascade", MakeAction<TLtWinCascade>, 33468),
    Row("Window_TileHorizontal", MakeAction<TLtWinTileHorizontal>, 33469),
    Row("Window_TileVertical", MakeAction<TLtWinTileVertical>, 33470),
    Row("Window_Prev", MakeAction<TLtWinPrev>, 33471),
    Row("Window_Next", MakeAction<TLtWinNext>, 33472),
    Row("Window_TabPrev", MakeAction<TQnStdAction>, 33473),
    Row("Window_TabNext", MakeAction<TQnStdAction>, 33474),
    Row("Help_ShowHelp", MakeAction<TQnStdAction>, 33668),
    Row("Help_About", MakeAction<TQnStdAction>, 33669),
};

// The code given here is only a filler, since AssignCommandCodes walks the main rows alone.
constexpr TCommandRow kEditorRows[] = {
    Row("Editor_ClosePage", MakeAction<TQnStdAction>, kNoCommandCode),
    Row("Editor_OpenOtherWindow", MakeAction<TQnStdAction>, kNoCommandCode),
    Row("Editor_SetDebugTarget", MakeAction<TQnStdAction>, kNoCommandCode),
    Row("Editor_WriteProtect", MakeAction<TQnStdAction>, kNoCommandCode),
    Row("Editor_CharCode", MakeAction<TQnStdAction>, kNoCommandCode),
};

// The pictures follow the texts' order, so both tables must list the commands alike.
consteval bool RowsFollowTexts() {
  // Compares addresses, not names: TextOf returned a pointer into the text table, so row i is in
  // place only if it points at element i.
  for (size_t i = 0; i < std::size(kMainRows); ++i)
    if (kMainRows[i].Text != &kMainCommandTexts[i]) return false;
  for (size_t i = 0; i < std::size(kEditorRows); ++i)
    if (kEditorRows[i].Text != &kEditorCommandTexts[i]) return false;
  // The loops cover only as many entries as there are rows, so a text at the end without a row
  // would pass them; the sizes catch that case.
  return std::size(kMainRows) == std::size(kMainCommandTexts) &&
         std::size(kEditorRows) == std::size(kEditorCommandTexts);
}
static_assert(RowsFollowTexts());

// Needs the current list to be set, or CreateAction raises. The procedures are copied at this
// moment, so SetCommandProcs has to run earlier to have an effect on the action.
void CreateRow(const TCommandRow& row) {
  const TCommandText& text = *row.Text;
  TCustomAction* action = CreateAction(text.Name, text.Caption, text.Hint, text.Category, row.Class);
  // Only TQnStdAction has the two procedure fields. Actions of the other classes, such as
  // TMeEditCut, are left as CreateAction returned them.
  if (auto* standard = dynamic_cast<TQnStdAction*>(action)) {
    const TCommandProcs procs = CommandProcsOf(text.Name);
    standard->ExecuteProc = procs.Execute;
    standard->UpdateProc = procs.Update;
  }
}

}  // namespace

std::span<const TCommandRow> MainCommandRows() { return kMainRows; }
std::span<const TCommandRow> EditorCommandRows() { return kEditorRows; }

// The list stays current and counting stays on after the return, so code that makes further
// actions has to choose its own settings first. With 72 rows the pictures run from 0 to 71, and
// the next action made would take 72.
void CreateMainActions(TActionList& list) {
  SetCurrentActionList(&list);
  // Restarts the count at 0, whatever earlier actions used up; otherwise the pictures would no
  // longer match the row positions.
  SetActionImageCounting(true, 0);
  for (const TCommandRow& row : kMainRows) CreateRow(row);
}

void CreateEditorActions(TActionList& list) {
  // Counting may still be on from CreateMainActions. Left on, it would give these commands
  // pictures numbered after the main ones.
  SetActionImageCounting(false);
  SetCurrentActionList(&list);
  for (const TCommandRow& row : kEditorRows) CreateRow(row);
}

void AssignCommandCodes(TActionList& list) {
  // The reset has to come before the codes, as it would wipe them out afterwards. It also covers
  // actions that are in the list but not in the table, so that none keeps an old tag.
  for (int i = 0; i < list.ActionCount(); ++i) list.Action(i)->SetTag(kNoCommandCode);
  for (const TCommandRow& row : kMainRows)
    if (TContainedAction* action = FindAction(list, row.Text->Name)) action->SetTag(row.Code);
}

// A plain walk through the list, so with two actions of one name the later one is never found this
// way.
TContainedAction* FindAction(const TActionList& list, std::string_view name) {
  for (int i = 0; i < list.ActionCount(); ++i)
    if (list.Action(i)->Name() == name) return list.Action(i);
  return nullptr;
}

TContainedAction* FindMainAction(std::string_view name) {
  // The window is asked anew on each call rather than remembered, so the answer follows it as it
  // comes and goes. A window that has no list yet also gives null.
  TMainFormCommands* form = MainFormCommands();
  TActionList* list = form ? form->MainActionList() : nullptr;
  return list ? FindAction(*list, name) : nullptr;
}

}  // namespace qm
