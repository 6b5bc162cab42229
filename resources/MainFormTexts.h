// The texts of the main window's creation, first showing and closing: the status bar's state
// lists, the project dialogs' filter, the tool windows' captions and the close question.
#pragma once

#include <array>

namespace qm {

// The status bar's state panels, items separated by "|".
inline constexpr const char* kTextCharCodeStates = "SJIS|JIS|EUC-JP|UTF16LE|UTF16BE|UTF8|UTF8N";
inline constexpr const char* kTextInputStates = "挿入|上書き";
// No selection shows nothing.
inline constexpr const char* kTextSelectStates = "\"\"|文字|矩形";

inline constexpr const char* kTextProjectFilter = "プロジェクトファイル (*.qnp)|*.qnp";

inline constexpr const char* kTextCodeExploreCaption = "コードエクスプローラ";
inline constexpr const char* kTextMessageWindowCaption = "メッセージ";
inline constexpr const char* kTextProjectWindowCaption = "プロジェクト マネージャ";
inline constexpr const char* kTextWatchWindowCaption = "監視式";
inline constexpr const char* kTextBreakPointWindowCaption = "ブレークポイント";
inline constexpr const char* kTextCGICueWindowCaption = "CGI実行タスク";
inline constexpr const char* kTextWinBarWindowCaption = "ウィンドウバー";

inline constexpr const char* kTextQuitWhileDebugging = "デバッグ中です。プログラムを終了させますか？";

}  // namespace qm
