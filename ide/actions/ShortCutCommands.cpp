// The IDE's shortcut commands and default key map. Command names are what the registry keeps,
// so they never change, misspellings included ("SaveAllfile"); two commands share "SetTarget".
#include "ide/actions/ShortCutCommands.h"

#include <cstdint>

#include "editor/control/FuncCode.h"

namespace qm {

namespace {

// A row is constant data that RegisterShortCutCommands hands to the manager, code first and texts
// after. A row's place in its category is its place in the table, not its code: SetRunOption with
// 33370 follows CheckFile with 33170 in the same category.
struct TShortCutCommandRow {
  // The code tells commands apart, not the name: 33269 and 33278 carry the same name and
  // description and are still two commands. Editor function codes and the IDE's own codes share
  // this one column, so a new code must not be in use by either kind.
  int32_t code;
  const char* name;
  const char* description;
};

// Categories are registered in table order, which need not follow the codes: the block from 33568
// comes before the one from 33468.
struct TCategoryRow {
  const char* name;
  // The list refers to an array and does not hold it. The braces in kCategories belong to a
  // constant of static storage, so their arrays last as long as the table; a row built around a
  // temporary list and kept longer would refer to commands that are gone.
  std::initializer_list<TShortCutCommandRow> commands;
};

// Turns an editor code into the plain number that the rows store, so that editor and IDE commands
// fit the same tables. The catalogue and the default bindings both go through it and so agree on a
// command's number even when the enumeration's values change.
constexpr int32_t Func(TFuncCode code) { return FuncCodeValue(code); }

// Editor commands carry the editor's function code, the IDE's own commands their code from
// 32768 on, a block of 100 per menu.
const TCategoryRow kCategories[] = {
    {"ファイル",
     {{32768, "NewFile", "新しいスクリプトを作成します"},
      {32769, "NewProject", "新しいプロジェクトを作成します"},
      {32770, "OpenFile", "スクリプトファイルを開きます"},
      {32771, "OpenProject", "プロジェクトファイルを開きます"},
      {32773, "SaveFile", "上書き保存をします"},
      {32774, "SaveAsFile", "ファイルに名前をつけて保存します"},
      {32775, "SaveProject", "プロジェクトに名前をつけて保存します"},
      {32776, "SaveAllfile", "保存の必要なすべてのファイルを保存します"},
      {32777, "CloseFile", "開いているドキュメントを閉じます"},
      {32778, "CloseAllFile", "開いているすべてのドキュメントを閉じます"},
      {32779, "ExitApp", "Quarnel Mill を終了します"}}},
    {"編集",
     {{Func(TFuncCode::Undo), "Undo", "操作を１つ戻します"},
      {Func(TFuncCode::Redo), "Redo", "操作を１つやり直します"},
      {Func(TFuncCode::Cut), "Cut", "クリップボードへ切り取ります"},
      {Func(TFuncCode::Copy), "Copy", "クリップボードへコピーします"},
      {Func(TFuncCode::Paste), "Paste", "クリップボードから貼り付けます"},
      {Func(TFuncCode::DeleteSelect), "DeleteSelect", "選択された部分を削除します"},
      {Func(TFuncCode::SelectAll), "SelectAll", "すべて選択を行います"},
      {Func(TFuncCode::Indent), "Indent", "インデントを行います"},
      {Func(TFuncCode::Unindent), "Unindent", "アンインデントを行います"},
      {32868, "Commentout", "コメントアウトを行います"},
      {32869, "Uncommentout", "アンコメントアウトを行います"},
      {Func(TFuncCode::ToggleInputMode), "ToggleInputMode", "挿入と上書き入力を切り替えます"},
      {Func(TFuncCode::PageUp), "PageUp", "１ページ上にスクロールします"},
      {Func(TFuncCode::PageDown), "PageDown", "１ページ下にスクロールします"},
      {Func(TFuncCode::PageLeft), "PageLeft", "１ページ左にスクロールします"},
      {Func(TFuncCode::PageRight), "PageRight", "１ページ右にスクロールします"},
      {Func(TFuncCode::InsertReturn), "InsertReturn", "改行を挿入します"},
      {Func(TFuncCode::DeleteBack), "DeleteBack", "後方に削除します"},
      {Func(TFuncCode::InsertTab), "InsertTab", "タブを挿入します"},
      {Func(TFuncCode::DeleteForward), "DeleteForward", "前方に削除します"},
      {Func(TFuncCode::DeleteLine), "DeleteLine", "キャレットの位置の１行を削除します"}}},
    {"検索",
     {{32968, "Find", "検索を行います"},
      {32969, "FindPrev", "現在の位置から上の方向に検索を行います"},
      {32970, "FindNext", "現在の位置から下の方向に検索を行います"},
      {32971, "Replace", "置換を行います"},
      {32972, "JumpLine", "指定した行番号にジャンプします"}}},
    {"移動",
     {{Func(TFuncCode::CaretUp), "CaretUp", "キャレットを上に移動します"},
      {Func(TFuncCode::CaretDown), "CaretDown", "キャレットを下に移動します"},
      {Func(TFuncCode::CaretLeft), "CaretLeft", "キャレットを左に移動します"},
      {Func(TFuncCode::CaretRight), "CaretRight", "キャレットを右に移動します"},
      {Func(TFuncCode::CaretUpSkip), "CaretUpSkip", "キャレットを上にスキップ移動します"},
      {Func(TFuncCode::CaretDownSkip), "CaretDownSkip", "キャレットを下にスキップ移動します"},
      {Func(TFuncCode::CaretLeftSkip), "CaretLeftSkip", "キャレットを左にスキップ移動します"},
      {Func(TFuncCode::CaretRightSkip), "CaretRightSkip", "キャレットを右にスキップ移動します"},
      {Func(TFuncCode::CaretHome), "CaretHome", "キャレットを行頭に移動します"},
      {Func(TFuncCode::CaretEnd), "CaretEnd", "キャレットを行末に移動します"},
      {Func(TFuncCode::CaretTop), "CaretTop", "キャレットをドキュメントの最初に移動します"},
      {Func(TFuncCode::CaretBottom), "CaretBottom", "キャレットをドキュメントの最後に移動します"}}},
    {"選択",
     {{Func(TFuncCode::SelectUp), "SelectUp", "上方向に選択します"},
      {Func(TFuncCode::SelectDown), "SelectDown", "下方向に選択します"},
      {Func(TFuncCode::SelectLeft), "SelectLeft", "左方向に選択します"},
      {Func(TFuncCode::SelectRight), "SelectRight", "右方向に選択します"},
      {Func(TFuncCode::RectUp), "RectUp", "上方向に矩形選択します"},
      {Func(TFuncCode::RectDown), "RectDown", "下方向に矩形選択します"},
      {Func(TFuncCode::RectLeft), "RectLeft", "左方向に矩形選択します"},
      {Func(TFuncCode::RectRight), "RectRight", "右方向に矩形選択します"},
      {Func(TFuncCode::SelectUpSkip), "SelectUpSkip", "上方向にスキップ選択します"},
      {Func(TFuncCode::SelectDownSkip), "SelectDownSkip", "下方向にスキップ選択します"},
      {Func(TFuncCode::SelectLeftSkip), "SelectLeftSkip", "左方向にスキップ選択します"},
      {Func(TFuncCode::SelectRightSkip), "SelectRightSkip", "右方向にスキップ選択します"},
      {Func(TFuncCode::RectUpSkip), "RectUpSkip", "上方向にスキップ矩形選択します"},
      {Func(TFuncCode::RectDownSkip), "RectDownSkip", "下方向にスキップ矩形選択します"},
      {Func(TFuncCode::RectLeftSkip), "RectLeftSkip", "左方向にスキップ矩形選択します"},
      {Func(TFuncCode::RectRightSkip), "RectRightSkip", "右方向にスキップ矩形選択します"},
      {Func(TFuncCode::SelectHome), "SelectHome", "行頭方向に選択します"},
      {Func(TFuncCode::SelectEnd), "SelectEnd", "行末方向に選択します"},
      {Func(TFuncCode::RectHome), "RectHome", "行頭方向に矩形選択します"},
      {Func(TFuncCode::RectEnd), "RectEnd", "行末方向に矩形選択します"},
      {Func(TFuncCode::SelectTop), "SelectTop", "ドキュメントの最初方向に選択します"},
      {Func(TFuncCode::SelectBottom), "SelectBottom", "ドキュメントの最後方向に選択します"},
      {Func(TFuncCode::RectTop), "RectTop", "ドキュメントの最初方向に矩形選択します"},
      {Func(TFuncCode::RectBottom), "RectBottom", "ドキュメントの最後方向に矩形選択します"}}},
    {"表示",
     {{33068, "ShowExplore", "コードエクスプローラを表示します"},
      {33069, "ShowMessage", "メッセージウィンドウを表示します"},
      {33070, "ShowBreakPoint", "ブレークポイントウィンドウを表示します"},
      {33071, "ShowWatch", "監視式ウィンドウを表示します"},
      {33072, "ShowProject", "プロジェクトマネージャを表示します"},
      {33073, "ShowCGITask", "CGIタスクウィンドウを表示します"},
      {33074, "ShowWinBar", "ウィンドウバーを表示します"},
      {33075, "ShowRunInfo", "実行情報を表示します"}}},
    {"プロジェクト",
     {{33168, "AddFile", "プロジェクトにファイルを追加します"},
      {33169, "DeleteFile", "プロジェクトからファイルを削除します"},
      {33170, "CheckFile", "プロジェクトマネージャで選択されているファイルの構文チェックを行います"},
      {33370, "SetRunOption", "実行の設定を行います"},
      {33371, "SetInputText", "入力テキストのウィンドウを表示します"},
      {33372, "SetInputFile", "入力ファイルの設定を行います"},
      {33373, "SetCGIParam", "CGIパラメータを表示します"},
      {33374, "SetOutputFile", "出力ファイルの設定を行います"},
      {33375, "SetEnvValue", "環境変数(%ENV)を表示します"},
      {33376, "SetCookie", "Cookieを表示します"}}},
    {"デバッグ",
     {{33268, "CheckCurFile", "編集しているソースファイルの構文チェックを行います"},
      {33269, "SetTarget", "実行を行うスクリプトファイルを設定します"},
      {33270, "DebugRun", "デバッグターゲットのスクリプトを実行します"},
      {33271, "DebugStep", "ステップ実行します"},
      {33272, "DebugTrace", "トレース実行します"},
      {33273, "DebugStepOut", "呼び出し元に戻るまで実行します"},
      {33274, "DebugStop", "スクリプトの実行を一時停止させます"},
      {33275, "DebugTerminate", "スクリプトの実行を強制的に終了します"},
      {33276, "AddWatch", "新しい監視式を追加します"},
      {33277, "AddBreakPoint", "新しいブレークポイントを追加します"},
      {33278, "SetTarget", "実行を行うスクリプトファイルを設定します"},
      {33279, "SetRunParam", "実行時引数を設定します"}}},
    {"ツール",
     {{33568, "EnvOption", "環境の設定を行います"},
      {33569, "EditorOption", "エディタの設定を行います"},
      {33570, "DebugOption", "デバッガの設定を行います"},
      {33571, "ShortCutOption", "ショートカットの設定を行います"}}},
    {"ウィンドウ",
     {{33468, "CascadeWindow", "ウィンドウを重ねて表示します"},
      {33469, "TileVertWindow", "ウィンドウを上下に並べて表示します"},
      {33470, "TileHorzWindow", "ウィンドウを垂直方向に並べて表示します"},
      {33471, "PrevWindow", "前のウィンドウを表示します"},
      {33472, "NextWindow", "次のウィンドウを表示します"},
      {33473, "PrevEditor", "前のエディタを表示します"},
      {33474, "NextEditor", "次のエディタを表示します"}}},
    {"ヘルプ",
     {{33668, "ShowHelp", "ヘルプを表示します"},
      {33669, "AboutApp", "バージョン情報を表示します"}}},
};

// Ties one code to one key combination. The code has to be one the catalogue lists, in the
// catalogue's numbering. No code and no combination occurs twice in the table; a second row with
// the same combination would leave two commands claiming one key.
struct TBindingRow {
  int32_t code;
  // The key with its modifier flags joined in; without a modifier it is the bare key, as VK_F3 for
  // FindNext.
  TShortCut shortCut;
};

// The three helpers add a modifier by OR, so they nest in any order: Ctrl(Shift('I')) equals
// Shift(Ctrl('I')). Letters must be upper case, because the Windows virtual-key code of a letter
// is its capital's character code: 'S' is 0x53, while 's' is 0x73, the code of F4.
constexpr TShortCut Ctrl(TShortCut key) { return scCtrl | key; }
constexpr TShortCut Shift(TShortCut key) { return scShift | key; }
constexpr TShortCut Alt(TShortCut key) { return scAlt | key; }

// Function keys have consecutive codes from VK_F1 on, so key number n is VK_F1 + (n - 1): F3 is
// VK_F1 + 2 and F9 is VK_F1 + 8. Just the keys that the default bindings use are derived here.
constexpr TVirtualKey VK_F3 = VK_F1 + 2;
constexpr TVirtualKey VK_F6 = VK_F1 + 5;
constexpr TVirtualKey VK_F7 = VK_F1 + 6;
constexpr TVirtualKey VK_F8 = VK_F1 + 7;
constexpr TVirtualKey VK_F9 = VK_F1 + 8;

// Ctrl+A redoes: it was never "select all" here.
const TBindingRow kDefaultBindings[] = {
    {32773, Ctrl('S')},
    {Func(TFuncCode::Undo), Ctrl('Z')},
    {Func(TFuncCode::Redo), Ctrl('A')},
    {Func(TFuncCode::Cut), Ctrl('X')},
    {Func(TFuncCode::Copy), Ctrl('C')},
    {Func(TFuncCode::Paste), Ctrl('V')},
    {Func(TFuncCode::DeleteSelect), Ctrl(VK_DELETE)},
    {Func(TFuncCode::Indent), Ctrl(Shift('I'))},
    {Func(TFuncCode::Unindent), Ctrl(Shift('U'))},
    {32868, Ctrl(Shift('K'))},
    {32869, Ctrl(Shift('J'))},
    {32968, Ctrl('F')},
    {32969, Ctrl(VK_F3)},
    {32970, VK_F3},
    {32971, Ctrl('R')},
    {32972, Alt('G')},
    {Func(TFuncCode::CaretUp), VK_UP},
    {Func(TFuncCode::CaretDown), VK_DOWN},
    {Func(TFuncCode::CaretLeft), VK_LEFT},
    {Func(TFuncCode::CaretRight), VK_RIGHT},
    {Func(TFuncCode::SelectUp), Shift(VK_UP)},
    {Func(TFuncCode::SelectDown), Shift(VK_DOWN)},
    {Func(TFuncCode::SelectLeft), Shift(VK_LEFT)},
    {Func(TFuncCode::SelectRight), Shift(VK_RIGHT)},
    {Func(TFuncCode::RectUp), Shift(Alt(VK_UP))},
    {Func(TFuncCode::RectDown), Shift(Alt(VK_DOWN))},
    {Func(TFuncCode::RectLeft), Shift(Alt(VK_LEFT))},
    {Func(TFuncCode::RectRight), Shift(Alt(VK_RIGHT))},
    {Func(TFuncCode::CaretUpSkip), Ctrl(VK_UP)},
    {Func(TFuncCode::CaretDownSkip), Ctrl(VK_DOWN)},
    {Func(TFuncCode::CaretLeftSkip), Ctrl(VK_LEFT)},
    {Func(TFuncCode::CaretRightSkip), Ctrl(VK_RIGHT)},
    {Func(TFuncCode::SelectUpSkip), Ctrl(Shift(VK_UP))},
    {Func(TFuncCode::SelectDownSkip), Ctrl(Shift(VK_DOWN))},
    {Func(TFuncCode::SelectLeftSkip), Ctrl(Shift(VK_LEFT))},
    {Func(TFuncCode::SelectRightSkip), Ctrl(Shift(VK_RIGHT))},
    {Func(TFuncCode::RectUpSkip), Ctrl(Shift(Alt(VK_UP)))},
    {Func(TFuncCode::RectDownSkip), Ctrl(Shift(Alt(VK_DOWN)))},
    {Func(TFuncCode::RectLeftSkip), Ctrl(Shift(Alt(VK_LEFT)))},
    {Func(TFuncCode::RectRightSkip), Ctrl(Shift(Alt(VK_RIGHT)))},
    {Func(TFuncCode::CaretHome), VK_HOME},
    {Func(TFuncCode::CaretEnd), VK_END},
    {Func(TFuncCode::SelectHome), Shift(VK_HOME)},
    {Func(TFuncCode::SelectEnd), Shift(VK_END)},
    {Func(TFuncCode::RectHome), Shift(Alt(VK_HOME))},
    {Func(TFuncCode::RectEnd), Shift(Alt(VK_END))},
    {Func(TFuncCode::CaretTop), Ctrl(VK_HOME)},
    {Func(TFuncCode::CaretBottom), Ctrl(VK_END)},
    {Func(TFuncCode::SelectTop), Ctrl(Shift(VK_HOME))},
    {Func(TFuncCode::SelectBottom), Ctrl(Shift(VK_END))},
    {Func(TFuncCode::RectTop), Ctrl(Shift(Alt(VK_HOME)))},
    {Func(TFuncCode::RectBottom), Ctrl(Shift(Alt(VK_END)))},
    {Func(TFuncCode::ToggleInputMode), VK_INSERT},
    {Func(TFuncCode::PageUp), VK_PRIOR},
    {Func(TFuncCode::PageDown), VK_NEXT},
    {Func(TFuncCode::InsertReturn), VK_RETURN},
    {Func(TFuncCode::DeleteBack), VK_BACK},
    {Func(TFuncCode::InsertTab), VK_TAB},
    {Func(TFuncCode::DeleteForward), VK_DELETE},
    {33270, VK_F9},
    {33271, VK_F8},
    {33272, VK_F7},
    {33273, VK_F6},
    {33473, Ctrl(Shift('P'))},
    {33474, Ctrl('P')},
};

}  // namespace

// Walks the table once from top to bottom, so the order of the calls is the order of the
// catalogue. The first turn adds the category of file commands, then NewFile with 32768,
// NewProject with 32769 and so on through ExitApp, before the next category starts. A row put in
// between moves the rows after it: behind a row inserted after NewFile, NewProject is third
// instead of second.
void RegisterShortCutCommands(TShortCutManager& manager) {
  for (const TCategoryRow& categoryRow : kCategories) {
    TSCCategory* category = manager.AddCategory(categoryRow.name);
    for (const TShortCutCommandRow& row : categoryRow.commands) {
      TSCCommand* command = category->AddCommand(row.code);
      command->SetName(row.name);
      command->SetDescription(row.description);
    }
  }
}

// Gives exactly the table's bindings, whatever data held before. Of the 116 commands 65 get a key;
// the other 51, such as NewFile and SelectAll, are left without one.
void SetDefaultShortCuts(TShortCutData& data) {
  // Emptying comes first, or keys given earlier to commands that the table leaves out would remain
  // beside the defaults.
  data.Clear();
  // The rows already use the catalogue's codes, so they go in without ShortCutCodeOfCommand;
  // neither of the two codes it swaps has a default.
  for (const TBindingRow& row : kDefaultBindings) data.AddShortCut(row.code, row.shortCut);
}

// Swaps two codes and passes the others through: 33373 gives 33374, 33374 gives 33373, 33270 stays
// 33270. The swap is its own inverse, so the same call also leads from a catalogue code back to
// the action's code. Applied twice it cancels itself, so a code must be translated exactly once on
// its way to a stored map.
int32_t ShortCutCodeOfCommand(int32_t commandCode) {
  // Both constants are named by the numbering of the actions. In the catalogue above, 33373 stands
  // for SetCGIParam and 33374 for SetOutputFile, so the constant returned is the number under
  // which the catalogue lists the command asked for, although its name is that of the other one.
  constexpr int32_t kOutFileCommand = 33373;
  constexpr int32_t kCGIParamCommand = 33374;
  if (commandCode == kOutFileCommand) return kCGIParamCommand;
  if (commandCode == kCGIParamCommand) return kOutFileCommand;
  // Codes that belong to no command also come back unchanged, as nothing is checked against the
  // catalogue.
  return commandCode;
}

}  // namespace qm
