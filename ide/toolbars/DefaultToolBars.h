// The eight toolbars a fresh installation starts with, in the order they are made.
#pragma once

#include <array>

namespace qm {

// Pairs each default toolbar's caption with its button list as compile-time text; the toolbar code
// walks the array in order and makes one toolbar per entry.
struct TDefaultToolBar {
  const char* Name;
  const char* Buttons;  // a button list
};

// Each list ends with a comma, because the list reader drops a last piece without one and the last
// button would be lost. Two commas in a row make a separator. A name must match its action's name
// exactly, or a separator takes its place.
inline constexpr std::array<TDefaultToolBar, 8> kDefaultToolBars = {{
    {"ファイル", "File_New,,File_Open,,File_Save,File_SaveAll,"},
    {"編集", "Edit_Undo,Edit_Redo,,Edit_Copy,Edit_Paste,Edit_Delete,Edit_SelectAll,,Edit_Indent,Edit_Unindent,,"
             "Edit_Comment,Edit_Uncomment,"},
    {"検索", "Find_Search,Find_FindUp,Find_FindDown,Find_Replace,,Find_JmpLine,,Find_JmpHead,Find_JmpTail,"},
    {"表示", "View_CodeExplore,View_Message,View_BreakPoint,View_Watch,View_Project,View_CGITask,View_WinBar,,"
             "View_RunInfo,"},
    {"デバッグ", "Debug_Check,Debug_CheckTarget,,Debug_RunParam,,Debug_Run,Debug_Step,Debug_Trace,Debug_StepOut,"
                 "Debug_Stop,,Debug_Terminate,"},
    {"実行設定", "Option_RunOption,,Option_InText,Option_InFile,Option_OutFile,,Option_CGIParam,Option_EnvVar,"
                 "Option_Cookie,"},
    {"ウィンドウ", "Window_Cascade,Window_TileHorizontal,Window_TileVertical,,Window_Prev,Window_Next,,"
                   "Window_TabPrev,Window_TabNext,"},
    {"ヘルプ", "Help_ShowHelp,Help_About,"},
}};

}  // namespace qm
