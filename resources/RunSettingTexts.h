// The user-visible texts of the run-settings window and its editors of CGI parameters,
// environment variables and cookies.
#pragma once

namespace qm {

inline constexpr char kTextRunSettingsCaption[] = "実行設定";
inline constexpr char kTextCGIParamTab[] = "CGIパラメータ";
inline constexpr char kTextEnvVarTab[] = "環境変数";
inline constexpr char kTextCookieTab[] = "Cookie";

// A multi-line parameter's value cell, with and without a text.
inline constexpr char kTextMultiLineValue[] = "(テキスト)";
inline constexpr char kTextNoValue[] = "(なし)";
// The memo dialog of a multi-line parameter; %s is its name.
inline constexpr char kTextMemoCaption[] = "%s の設定";

// The input-text window; %s is the file's name.
inline constexpr char kTextInputTextCaption[] = "テキスト設定";
inline constexpr char kTextInputTextTooLarge[] = "%s\nは 16 MB を超えるため読み込めません。";
inline constexpr char kTextInputTextNotText[] = "%s\nはテキストファイル (UTF-8 またはシフトJIS) として読み込めません。";
inline constexpr char kTextInputTextReadFailed[] = "%s\nを読み込めません。\n%s";
inline constexpr char kTextInputTextSaveFailed[] = "%s\nに保存できません。\n%s";
inline constexpr char kTextInputTextOpenTitle[] = "ファイルを開く";
inline constexpr char kTextInputTextSaveTitle[] = "名前をつけて保存";
inline constexpr char kTextInputTextFilter[] =
    "テキストファイル (*.txt)|*.txt|データファイル (*.dat)|*.dat|全てのファイル (*.*)|*.*";

inline constexpr char kTextSingleLineStyle[] = "シングルライン(&S)";
inline constexpr char kTextMultiLineStyle[] = "マルチライン(&M)";
inline constexpr char kTextFileStyle[] = "ファイル(&F)";

}  // namespace qm
