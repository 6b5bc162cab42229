// The texts of the breakpoint window and of its dialog.
#pragma once

namespace qm {

// The dialog.
inline constexpr char kTextBreakPointFileLabel[] = "ファイル名(&F):";
// The letter after & is the access key. F, L, C, P and H are distinct across the dialog's texts; a
// new label needs another letter.
inline constexpr char kTextBreakPointLineLabel[] = "行番号(&L):";
inline constexpr char kTextBreakPointConditionLabel[] = "ブレーク条件(&C):";
inline constexpr char kTextBreakPointPassLabel[] = "パス カウント(&P):";
inline constexpr char kTextBreakPointOK[] = "OK";
inline constexpr char kTextBreakPointCancel[] = "キャンセル";
inline constexpr char kTextBreakPointHelp[] = "ヘルプ(&H)";
// The limits are spelled out in the text: 2147483647 is the largest signed 32-bit number, and
// lines count from 1.
inline constexpr char kTextBreakPointLineRange[] = "行番号は1から2147483647の範囲です";
// Unlike a line number, a pass count may be 0.
inline constexpr char kTextBreakPointPassRange[] = "パスカウントは0から2147483647の範囲です";
inline constexpr char kTextBreakPointAddCaption[] = "ブレークポイントの追加";
inline constexpr char kTextBreakPointEditCaption[] = "ブレークポイントの編集";

// The window's columns.
inline constexpr char kTextBreakPointFileColumn[] = "ファイル名";
// Column titles carry no access key.
inline constexpr char kTextBreakPointLineColumn[] = "行番号";
inline constexpr char kTextBreakPointConditionColumn[] = "ブレーク条件";
inline constexpr char kTextBreakPointPassColumn[] = "パス カウント";

}  // namespace qm
