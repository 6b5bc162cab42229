// The command table as the user meets it: every command's name, category, caption, hint,
// class, command code and picture, and the lookups by name that menus and keys rely on.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ide/actions/CommandProcs.h"
#include "ide/actions/CommandTable.h"
#include "ide/actions/MainFormCommands.h"
#include "ui/LtWinAction.h"
#include "ui/MeAction.h"

namespace qm {
namespace {

// Builds the command lists through the creation functions and compares the resulting actions with
// a fixed table of expected values, then checks lookup by name, code assignment, picture numbering
// and the running of commands. Most tests start from a fixture that creates the main actions, then
// the editor actions, and then gives codes to the main list. Creation works through state outside
// the lists, namely a current action list and a picture counter, and lookup for the main window
// goes through a registered form. Tests therefore set that state before they rely on it and clear
// it before the objects it points to are gone.
struct TExpectedCommand {
  // Lookups compare this text exactly, including case, and the table of procedures is matched by
  // it too.
  const char* name;
  // Empty for the five editor rows, which belong to no category.
  const char* category;
  // The ampersand is part of the expected text, so a changed access key fails the comparison just
  // as a changed word does.
  const char* caption;
  // Main rows hold two texts split by a bar, a short title and a full sentence. Editor rows hold a
  // single sentence without a bar, or nothing.
  const char* hint;
  // Kept as text because the row has to name a type; ClassOf turns the action's dynamic type into
  // the same spelling for the comparison.
  const char* actionClass;
  // Zero in the editor rows, because the fixture assigns codes to the main list alone. That
  // differs from kNoCommandCode, which a main-list action gets when its name is not in the table.
  // The codes do not follow row order throughout: Debug_Target has 33278 but stands between 33270
  // and 33271.
  int32_t tag;
  // Runs from 0 to 71 in row order through the main list, so a command inserted in the middle
  // shifts the number of every main row after it. The editor rows have -1, no picture.
  int32_t imageIndex;
};

// The table as the design fixes it: rows 1 to 72 in the main list, 73 to 77 in the editor's.
const TExpectedCommand kExpected[] = {
    {"File_New", "ファイル", "新規作成(&N)", "新規作成|新しいスクリプトを作成します", "TQnStdAction", 32768, 0},
    {"File_NewProject", "ファイル", "プロジェクトの新規作成(&T)", "プロジェクトの新規作成|新しいプロジェクトを作成します", "TQnStdAction", 32769, 1},
    {"File_Open", "ファイル", "開く(&O)...", "ファイルを開く|ファイルを開きます", "TQnStdAction", 32770, 2},
    {"File_OpenProject", "ファイル", "プロジェクトを開く(&J)...", "プロジェクトを開く|プロジェクトファイルを開きます", "TQnStdAction", 32771, 3},
    {"File_Save", "ファイル", "上書き保存(&S)", "上書き保存|上書き保存をします", "TQnStdAction", 32773, 4},
    {"File_SaveAs", "ファイル", "名前を付けて保存(&A)", "名前を付けて保存|ファイルに名前を付けて保存します", "TQnStdAction", 32774, 5},
    {"File_SaveAsProject", "ファイル", "プロジェクトに名前を付けて保存(&E)...",
     "プロジェクトに名前を付けて保存|プロジェクトに名前を付けて保存します", "TQnStdAction", 32775, 6},
    {"File_SaveAll", "ファイル", "すべて保存(&V)", "すべて保存|保存の必要なすべてのファイルを保存します", "TQnStdAction", 32776, 7},
    {"File_Close", "ファイル", "閉じる(&C)", "閉じる|開いているドキュメントを閉じます", "TQnStdAction", 32777, 8},
    {"File_CloseAll", "ファイル", "すべて閉じる(&L)", "すべて閉じる|開いているすべてのドキュメントを閉じます", "TQnStdAction", 32778, 9},
    {"File_Exit", "ファイル", "終了(&X)", "Quarnel Mill の終了|Quarnel Mill を終了します", "TQnStdAction", 32779, 10},
    {"Edit_Undo", "編集", "元に戻す(&U)", "元に戻す|操作を１つ戻します", "TMeEditUndo", 516, 11},
    {"Edit_Redo", "編集", "やり直し(&R)", "やり直し|操作を１つやり直します", "TMeEditRedo", 517, 12},
    {"Edit_Cut", "編集", "切り取り(&T)", "切り取り|クリップボードへ切り取ります", "TMeEditCut", 514, 13},
    {"Edit_Copy", "編集", "コピー(&C)", "コピー|クリップボードへコピーします", "TMeEditCopy", 513, 14},
    {"Edit_Paste", "編集", "貼り付け(&P)", "貼り付け|クリップボードから貼り付けます", "TMeEditPaste", 515, 15},
    {"Edit_Delete", "編集", "削除(&D)", "削除|選択された部分を削除します", "TMeEditDelete", 520, 16},
    {"Edit_SelectAll", "編集", "すべて選択(&A)", "すべて選択|すべて選択を行います", "TMeEditSelAll", 262, 17},
    {"Edit_Indent", "編集", "インデント(&I)", "インデント|インデントを行います", "TQnStdAction", 518, 18},
    {"Edit_Unindent", "編集", "アンインデント(&J)", "アンインデント|アンインデントを行います", "TQnStdAction", 519, 19},
    {"Edit_Comment", "編集", "コメントアウト(&O)", "コメントアウト|コメントアウトを行います", "TQnStdAction", 32868, 20},
    {"Edit_Uncomment", "編集", "アンコメントアウト(&V)", "アンコメントアウト|アンコメントアウトを行います", "TQnStdAction", 32869, 21},
    {"Find_Search", "検索", "検索(&F)...", "検索|検索を行います", "TQnStdAction", 32968, 22},
    {"Find_FindUp", "検索", "上候補検索(&U)", "上候補検索|現在の位置から上の方向に検索を行います", "TQnStdAction", 32969, 23},
    {"Find_FindDown", "検索", "下候補検索(&D)", "下候補検索|現在の位置から下の方向に検索を行います", "TQnStdAction", 32970, 24},
    {"Find_Replace", "検索", "置換(&R)...", "置換|置換を行います", "TQnStdAction", 32971, 25},
    {"Find_JmpLine", "検索", "行番号(&N)...", "行番号|指定した行番号にジャンプします", "TQnStdAction", 32972, 26},
    {"Find_JmpHead", "検索", "ドキュメントの先頭(&B)", "ドキュメントの先頭|ドキュメントの先頭に移動します", "TQnStdAction", 31, 27},
    {"Find_JmpTail", "検索", "ドキュメントの最後(&E)", "ドキュメントの最後|ドキュメントの最後に移動します", "TQnStdAction", 32, 28},
    {"View_CodeExplore", "表示", "コードエクスプローラ(&C)", "コードエクスプローラ|コードエクスプローラを表示します", "TQnStdAction", 33068, 29},
    {"View_Message", "表示", "メッセージ(&M)", "メッセージ|メッセージウィンドウを表示します", "TQnStdAction", 33069, 30},
    {"View_BreakPoint", "表示", "ブレークポイント(&B)", "ブレークポイント|ブレークポイントウィンドウを表示します", "TQnStdAction", 33070, 31},
    {"View_Watch", "表示", "監視式(&W)", "監視式|監視式ウィンドウを表示します", "TQnStdAction", 33071, 32},
    {"View_Project", "表示", "プロジェクト マネージャ(&P)", "プロジェクト マネージャ|プロジェクト マネージャを表示します", "TQnStdAction", 33072, 33},
    {"View_CGITask", "表示", "CGI実行タスク(&T)", "CGI実行タスク|CGI実行タスクを表示します", "TQnStdAction", 33073, 34},
    {"View_WinBar", "表示", "ウィンドウバー(&S)", "ウィンドウバー|ウィンドウバーを表示します", "TQnStdAction", 33074, 35},
    {"View_RunInfo", "表示", "実行情報(&I)...", "実行情報|実行中のスクリプトの起動情報を表示します", "TQnStdAction", 33075, 36},
    {"Project_AddFile", "プロジェクト", "プロジェクトに追加(&A)...", "プロジェクトに追加|プロジェクトにファイルを追加します", "TQnStdAction", 33168, 37},
    {"Project_DeleteFile", "プロジェクト", "プロジェクトから削除(&D)", "プロジェクトから削除|プロジェクトからファイルを削除します", "TQnStdAction", 33169, 38},
    {"Project_Check", "プロジェクト", "プロジェクト内ソースの構文チェック(&C)",
     "プロジェクトの構文チェック|プロジェクトマネージャで選択されているファイルの構文チェックを行います", "TQnStdAction", 33170, 39},
    {"Debug_Check", "デバッグ", "カレントファイルの構文チェック(&C)", "構文チェック|編集しているソースファイルの構文チェックを行います", "TQnStdAction", 33268, 40},
    {"Debug_CheckTarget", "デバッグ", "ターゲットの構文チェック(&X)",
     "ターゲットの構文チェック|デバッグターゲットの構文チェックを行います", "TQnStdAction", 33269, 41},
    {"Debug_Run", "デバッグ", "実行(&R)", "実行|デバッグターゲットのスクリプトを実行します", "TQnStdAction", 33270, 42},
    {"Debug_Target", "デバッグ", "デバッグターゲット(&D)...", "デバッグターゲット|実行を行うスクリプトファイルを設定します", "TQnStdAction", 33278, 43},
    {"Debug_RunParam", "デバッグ", "実行時引数(&P)...", "実行時引数|実行時引数を設定します", "TQnStdAction", 33279, 44},
    {"Debug_Step", "デバッグ", "ステップ実行(&S)", "ステップ実行|ステップ実行します", "TQnStdAction", 33271, 45},
    {"Debug_Trace", "デバッグ", "トレース実行(&T)", "トレース実行|トレース実行します", "TQnStdAction", 33272, 46},
    {"Debug_StepOut", "デバッグ", "呼び出し元に戻るまで実行(&U)", "呼び出し元に戻るまで実行|呼び出し元に戻るまで実行します", "TQnStdAction", 33273, 47},
    {"Debug_Stop", "デバッグ", "プログラムの停止(&G)", "プログラムの停止|スクリプトの実行を一時停止させます", "TQnStdAction", 33274, 48},
    {"Debug_Terminate", "デバッグ", "プログラムの終了(&E)", "プログラムの終了|スクリプトの実行を強制的に終了します", "TQnStdAction", 33275, 49},
    {"Debug_AddWatch", "デバッグ", "監視式の追加(&W)...", "監視式の追加|監視式を追加します", "TQnStdAction", 33276, 50},
    {"Debug_AddBreakPoint", "デバッグ", "ブレークポイントの追加(&B)...", "ブレークポイントの追加|ブレークポイントを追加します", "TQnStdAction", 33277, 51},
    {"Option_RunOption", "プロジェクト", "実行 オプション(&O)...", "実行オプション|実行オプションの設定を行います", "TQnStdAction", 33370, 52},
    {"Option_InText", "プロジェクト", "入力テキスト(&T)", "入力テキスト|入力テキストのウィンドウを表示します", "TQnStdAction", 33371, 53},
    {"Option_InFile", "プロジェクト", "入力ファイル(&F)...", "入力ファイル|入力ファイルの設定を行います", "TQnStdAction", 33372, 54},
    {"Option_OutFile", "プロジェクト", "出力ファイル(&Z)...", "出力ファイル|出力ファイルの設定を行います", "TQnStdAction", 33373, 55},
    {"Option_CGIParam", "プロジェクト", "CGIパラメータ(&C)", "CGIパラメータ|CGIパラメータを表示します", "TQnStdAction", 33374, 56},
    {"Option_EnvVar", "プロジェクト", "環境変数(&E)", "環境変数|環境変数(%ENV)を表示します", "TQnStdAction", 33375, 57},
    {"Option_Cookie", "プロジェクト", "Cookie(&K)", "Cookie|Cookieを表示します", "TQnStdAction", 33376, 58},
    {"Tool_Enviroment", "ツール", "環境オプション(&O)...", "環境オプション|環境の設定を行います", "TQnStdAction", 33568, 59},
    {"Tool_Editor", "ツール", "エディタ オプション(&E)...", "エディタ オプション|エディタの設定を行います", "TQnStdAction", 33569, 60},
    {"Tool_Debug", "ツール", "デバッガ オプション(&D)...", "デバッガ オプション|デバッガの設定を行います", "TQnStdAction", 33570, 61},
    {"Tool_ShortCut", "ツール", "ショートカット オプション(&S)...", "ショートカット オプション|ショートカットの設定を行います", "TQnStdAction", 33571, 62},
    {"Window_Cascade", "ウィンドウ", "重ねて表示(&C)", "重ねて表示|ウィンドウを重ねて表示します", "TLtWinCascade", 33468, 63},
    {"Window_TileHorizontal", "ウィンドウ", "上下に並べて表示(&H)",
     "上下に並べて表示|ウィンドウを上下に並べて表示します", "TLtWinTileHorizontal", 33469, 64},
    {"Window_TileVertical", "ウィンドウ", "左右に並べて表示(&T)", "左右に並べて表示|ウィンドウを垂直方向に並べて表示します", "TLtWinTileVertical", 33470, 65},
    {"Window_Prev", "ウィンドウ", "前のウィンドウ(&P)", "前のウィンドウ|前のウィンドウを表示します", "TLtWinPrev", 33471, 66},
    {"Window_Next", "ウィンドウ", "次のウィンドウ(&N)", "次のウィンドウ|次のウィンドウを表示します", "TLtWinNext", 33472, 67},
    {"Window_TabPrev", "ウィンドウ", "前のエディタ(&R)", "前のエディタ|前のエディタを表示します", "TQnStdAction", 33473, 68},
    {"Window_TabNext", "ウィンドウ", "次のエディタ(&F)", "次のエディタ|次のエディタを表示します", "TQnStdAction", 33474, 69},
    {"Help_ShowHelp", "ヘルプ", "ヘルプ(&H)", "ヘルプ|ヘルプを表示します", "TQnStdAction", 33668, 70},
    {"Help_About", "ヘルプ", "バージョン情報(&A)...", "バージョン情報|バージョン情報を表示します", "TQnStdAction", 33669, 71},
    {"Editor_ClosePage", "", "このページを閉じる(&X)", "編集中のファイルを閉じます", "TQnStdAction", 0, -1},
    {"Editor_OpenOtherWindow", "", "別のウィンドウを開く(&N)", "編集中のファイルを別のウィンドウに開きます", "TQnStdAction", 0, -1},
    {"Editor_SetDebugTarget", "", "デバッグターゲットに設定する(&D)", "編集中のファイルをデバッグターゲットに設定します", "TQnStdAction", 0, -1},
    {"Editor_WriteProtect", "", "書き込み禁止(&W)", "書き込み禁止状態を切り替えます", "TQnStdAction", 0, -1},
    {"Editor_CharCode", "", "文字コード(&C)", "", "TQnStdAction", 0, -1},
};

// The most derived class of the table's classes that the action is.
std::string ClassOf(TContainedAction* action) {
  // The first cast that succeeds decides the answer, so a class must be tested before any class it
  // derives from. A new action class in the table needs its own line here, or its rows report a
  // base class or the fallback text.
  if (dynamic_cast<TMeEditUndo*>(action)) return "TMeEditUndo";
  if (dynamic_cast<TMeEditRedo*>(action)) return "TMeEditRedo";
  if (dynamic_cast<TMeEditCut*>(action)) return "TMeEditCut";
  if (dynamic_cast<TMeEditCopy*>(action)) return "TMeEditCopy";
  if (dynamic_cast<TMeEditPaste*>(action)) return "TMeEditPaste";
  if (dynamic_cast<TMeEditDelete*>(action)) return "TMeEditDelete";
  if (dynamic_cast<TMeEditSelAll*>(action)) return "TMeEditSelAll";
  if (dynamic_cast<TLtWinCascade*>(action)) return "TLtWinCascade";
  if (dynamic_cast<TLtWinTileHorizontal*>(action)) return "TLtWinTileHorizontal";
  if (dynamic_cast<TLtWinTileVertical*>(action)) return "TLtWinTileVertical";
  if (dynamic_cast<TLtWinPrev*>(action)) return "TLtWinPrev";
  if (dynamic_cast<TLtWinNext*>(action)) return "TLtWinNext";
  // Tested last, so that a more specific match above takes precedence over the general command
  // class.
  if (dynamic_cast<TQnStdAction*>(action)) return "TQnStdAction";
  // Also the result for a null action, since a dynamic_cast of a null pointer gives null at every
  // step.
  return "another class";
}

// The main window's lists as it makes them: main commands, editor commands, then the codes.
struct TCommandLists {
  // The members below are already initialised when this body runs, so both lists exist and have
  // their owner. Codes come last because AssignCommandCodes works on the actions a list already
  // holds.
  TCommandLists() {
    CreateMainActions(*mainList);
    // Creating the editor's commands after the main ones also leaves picture counting switched
    // off, which a later test checks.
    CreateEditorActions(*editorList);
    AssignCommandCodes(*mainList);
  }
  // The destructor body runs before the members are destroyed, so the current list is cleared
  // while the lists still exist and no later test can create an action in a dead one.
  ~TCommandLists() { SetCurrentActionList(nullptr); }

  // Must stay declared before the two lists: members are initialised in declaration order, and
  // both initialisers below use form.get().
  std::unique_ptr<TComponent> form = std::make_unique<TComponent>();
  // A plain pointer, because the list is handed to form as its owner; this struct does not delete
  // it.
  TActionList* mainList = new TActionList(form.get());
  TActionList* editorList = new TActionList(form.get());
};

TEST(CommandTable, EveryCommandHasItsTextsClassCodeAndPictureInTableOrder) {
  TCommandLists lists;
  // These counts are asserted, not just expected, so that a short list ends the test before the
  // loop asks for an action beyond its end.
  ASSERT_EQ(lists.mainList->ActionCount(), 72);
  ASSERT_EQ(lists.editorList->ActionCount(), 5);
  // The 77 is the 72 main rows plus the 5 editor rows. Adding a command means changing the table,
  // the matching count above and the row arithmetic in this loop.
  for (int row = 0; row < 77; ++row) {
    const TExpectedCommand& expected = kExpected[row];
    // Adds the command's name to any failure in this pass, since the checks below do not say which
    // row they belong to.
    SCOPED_TRACE(expected.name);
    TActionList* list = row < 72 ? lists.mainList : lists.editorList;
    // Rows 0 to 71 index the main list directly; from 72 on the index starts again in the editor's
    // list, so row 72 is its action 0 and row 76 its action 4. The cast reaches the caption, hint
    // and picture, which are read through TCustomAction.
    auto* action = dynamic_cast<TCustomAction*>(list->Action(row < 72 ? row : row - 72));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Name(), expected.name);
    EXPECT_EQ(action->Category(), expected.category);
    EXPECT_EQ(action->Caption(), expected.caption);
    EXPECT_EQ(action->Hint(), expected.hint);
    EXPECT_EQ(ClassOf(action), expected.actionClass);
    EXPECT_EQ(action->Tag(), expected.tag);
    EXPECT_EQ(action->ImageIndex(), expected.imageIndex);
    EXPECT_EQ(action->Owner(), lists.form.get()) << "owned by the lists' owner";
  }
}

TEST(CommandTable, FindActionComparesNamesExactly) {
  TCommandLists lists;
  EXPECT_EQ(FindAction(*lists.mainList, "File_New"), lists.mainList->Action(0));
  EXPECT_EQ(FindAction(*lists.mainList, "file_new"), nullptr);
  EXPECT_EQ(FindAction(*lists.mainList, "FILE_NEW"), nullptr);
  // A leading part of a name must not match either.
  EXPECT_EQ(FindAction(*lists.mainList, "File_Ne"), nullptr);
  EXPECT_EQ(FindAction(*lists.mainList, "Editor_CharCode"), nullptr) << "the editor's list only";
  // Action 4 is the last of the five editor commands, row 76 of the expected table.
  EXPECT_EQ(FindAction(*lists.editorList, "Editor_CharCode"), lists.editorList->Action(4));
}

TEST(CommandTable, ActionsOutsideTheTableHaveNoCommandCode) {
  TCommandLists lists;
  // CreateStdAction takes no list argument and adds to the current one, so the main list is made
  // current before the extra actions are created.
  SetCurrentActionList(lists.mainList);
  TQnStdAction* before = CreateStdAction("Tool_Macro", "マクロ", "", "ツール", nullptr, nullptr);
  // A code set by hand, to show that the assignment replaces it with kNoCommandCode instead of
  // leaving it alone.
  before->SetTag(33572);
  TQnStdAction* lowerCase = CreateStdAction("file_new", "", "", "", nullptr, nullptr);
  AssignCommandCodes(*lists.mainList);
  EXPECT_EQ(before->Tag(), kNoCommandCode);
  EXPECT_EQ(lowerCase->Tag(), kNoCommandCode) << "names compare with case";
  // The similarly named file_new has not disturbed the real command's code.
  EXPECT_EQ(FindAction(*lists.mainList, "File_New")->Tag(), 32768);

  TQnStdAction* after = CreateStdAction("Tool_Other", "", "", "", nullptr, nullptr);
  // The second pass meets one action already at kNoCommandCode, one new action and the table's
  // commands with their codes; all three kinds must come out right when assignment is repeated.
  AssignCommandCodes(*lists.mainList);
  EXPECT_EQ(after->Tag(), kNoCommandCode);
  EXPECT_EQ(before->Tag(), kNoCommandCode) << "keeps -1 through every assignment";
  EXPECT_EQ(FindAction(*lists.mainList, "Debug_Target")->Tag(), 33278);
}

TEST(CommandTable, OnlyTheMainCommandsTakePictures) {
  TCommandLists lists;
  // The counter is not part of either list, so its state is read through a free function after the
  // fixture has finished.
  EXPECT_FALSE(ActionImageCounting()) << "the editor's commands switched the counting off";
  TActionList other;
  SetCurrentActionList(&other);
  // With counting off, a new action gets -1, whatever list it goes into.
  EXPECT_EQ(CreateStdAction("Window_Extra", "", "", "", nullptr, nullptr)->ImageIndex(), -1);
  // Counting resumes at the given number, and each created action takes the next one: 5 for the
  // first, 6 for the second.
  SetActionImageCounting(true, 5);
  EXPECT_EQ(CreateStdAction("Window_A", "", "", "", nullptr, nullptr)->ImageIndex(), 5);
  EXPECT_EQ(CreateStdAction("Window_B", "", "", "", nullptr, nullptr)->ImageIndex(), 6);
  // Puts the counter back as the fixture left it, because the setting outlives this test.
  SetActionImageCounting(false);
}

TEST(CommandTable, CreatingWithoutAListIsRefused) {
  // Set explicitly, so that the result does not depend on which test ran before.
  SetCurrentActionList(nullptr);
  EXPECT_THROW(CreateStdAction("File_New", "", "", "", nullptr, nullptr), std::logic_error);
}

// The main window as the commands reach it.
struct TListOnlyForm : TMainFormCommands {
  // The one member that matters to the lookup; the remaining overrides give empty answers just to
  // make the class complete.
  TActionList* list = nullptr;
  TActionList* MainActionList() override { return list; }
  TCustomHistoryManager* OpenFileHistoryManager() override { return nullptr; }
  TCustomHistoryManager* ToolBarManager() override { return nullptr; }
  int ToolBarCount() override { return 0; }
  bool ToolBarVisible(int) override { return false; }
  void AddCharCodeMenu(TMenuItem&) override {}
};

TEST(CommandTable, FindMainActionSearchesTheMainWindowsListWhileThereIsOne) {
  TCommandLists lists;
  // Checked before a form is registered: the lists already exist, yet the lookup finds nothing, so
  // it depends on the form and not on the current list.
  EXPECT_EQ(FindMainAction("File_New"), nullptr) << "no main window";
  TListOnlyForm form;
  form.list = lists.mainList;
  SetMainFormCommands(&form);
  EXPECT_EQ(FindMainAction("Help_About"), lists.mainList->Action(71));
  EXPECT_EQ(FindMainAction("Editor_ClosePage"), nullptr);
  // The form is a local variable, so it is unregistered before it goes out of scope; otherwise the
  // registered pointer would outlive it.
  SetMainFormCommands(nullptr);
}

// Global because the procedures are plain functions that receive only the sender. It is shared by
// the whole run, so a test clears it before use.
std::vector<std::string> procLog;
// The cast is unchecked: the sender must be a component, as the actions created here are.
void LogExecute(TObject* sender) { procLog.push_back("execute " + static_cast<TComponent*>(sender)->Name()); }
// Used as an update procedure, and valid only for a TQnStdAction sender.
void Disable(TObject* sender) { static_cast<TQnStdAction*>(sender)->SetEnabled(false); }

TEST(StandardCommand, RunsAndUpdatesThroughItsProceduresAndWithoutThemStaysEnabled) {
  TActionList list;
  SetCurrentActionList(&list);
  TQnStdAction* bare = CreateStdAction("File_New", "", "", "", nullptr, nullptr);
  TQnStdAction* handled = CreateStdAction("File_Save", "", "", "", LogExecute, nullptr);
  TQnStdAction* disabling = CreateStdAction("File_Close", "", "", "", LogExecute, Disable);
  // The three actions stay usable through their pointers; clearing the current list now keeps it
  // from pointing at the local list after the test.
  SetCurrentActionList(nullptr);
  procLog.clear();

  EXPECT_TRUE(bare->Update());
  EXPECT_TRUE(bare->Enabled()) << "no procedure: the state is never changed";
  EXPECT_TRUE(bare->Execute()) << "a command without a procedure counts as run";
  EXPECT_TRUE(handled->Execute());
  EXPECT_EQ(procLog, std::vector<std::string>{"execute File_Save"});
  // Execute updates the command before running it. Disable switches it off in that step, so
  // Execute returns false and LogExecute is not called.
  EXPECT_FALSE(disabling->Execute()) << "its update disables it first";
  EXPECT_FALSE(disabling->Enabled());
  // Still the single entry from File_Save, which proves that File_Close did not run its procedure.
  EXPECT_EQ(procLog.size(), 1u);
}

// The check works in both directions. Each standard command must match exactly one row, and the
// number of rows must equal the number of standard commands, so a row for an unknown name fails as
// well as a missing or doubled one.
TEST(StandardCommand, EveryStandardCommandHasOneRowOfProcedures) {
  TCommandLists lists;
  int standard = 0;
  for (TActionList* list : {lists.mainList, lists.editorList})
    for (int i = 0; i < list->ActionCount(); ++i) {
      // Editing and window actions with classes of their own are passed over; in the expected
      // table those are 12 of the 77 rows.
      if (!dynamic_cast<TQnStdAction*>(list->Action(i))) continue;
      ++standard;
      int rows = 0;
      // The comparison adds 1 for a match and 0 otherwise. The loop does not stop at the first
      // match, so a duplicate row shows up as 2.
      for (const TCommandProcs& procs : CommandProcsTable()) rows += list->Action(i)->Name() == procs.Name;
      EXPECT_EQ(rows, 1) << list->Action(i)->Name();
    }
  // Catches rows left over after a command is removed or renamed, which the loop above cannot see
  // because it starts from the actions.
  EXPECT_EQ(static_cast<int>(CommandProcsTable().size()), standard);
}

}  // namespace
}  // namespace qm
