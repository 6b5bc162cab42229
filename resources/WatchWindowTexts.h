// The texts of the watch window and the watch dialog.
#pragma once

#include "resources/MainFormTexts.h"  // the window's caption

namespace qm {

// Plain constants for the watch window's columns and the watch dialog's groups, with the choices
// of each group kept as an array in display order.
inline constexpr char kTextWatchColumnExpression[] = "式";
inline constexpr char kTextWatchColumnValue[] = "値";
inline constexpr char kTextWatchAddCaption[] = "監視式の追加";

inline constexpr char kTextWatchDialogCaption[] = "監視式";
inline constexpr char kTextWatchExpressionLabel[] = "監視式";
inline constexpr char kTextWatchEnabled[] = "有効";
inline constexpr char kTextWatchStyleGroup[] = "表示形式";
inline constexpr const char* kTextWatchStyles[] = {"デフォルト", "16進整数", "スカラ", "配列", "ハッシュ", "バイナリ"};
inline constexpr char kTextWatchCharCodeGroup[] = "監視式の文字コード";
inline constexpr const char* kTextWatchCharCodes[] = {"実行中の位置", "SJIS", "JIS", "EUC", "UTF8"};
inline constexpr char kTextWatchResultCodeGroup[] = "評価結果の文字コード";
// Entries 1 to 4 match those of kTextWatchCharCodes, so SJIS is index 1 in both; entry 0 differs,
// automatic detection here against the position being executed there.
inline constexpr const char* kTextWatchResultCodes[] = {"自動判別", "SJIS", "JIS", "EUC", "UTF8"};
inline constexpr char kTextWatchOK[] = "OK";
inline constexpr char kTextWatchCancel[] = "キャンセル";
inline constexpr char kTextWatchHelp[] = "ヘルプ(&H)";

}  // namespace qm
