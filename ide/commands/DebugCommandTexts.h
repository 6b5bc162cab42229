// The messages of the run and debug commands.
#pragma once

namespace qm {

inline constexpr char kTextNoDebugTarget[] =
    "デバッグターゲットが設定されていません。デバッグを実行するにはデバッグターゲットを設定する必要があります。";
inline constexpr char kTextQuerySetDebugTarget[] =
    "デバッグターゲットが設定されていません。デバッグを実行するにはデバッグターゲットを設定する必要があります。\r\n"
    "\"%s\"をデバッグターゲットに設定しますか？";
inline constexpr char kTextOutputFileFailed[] = "出力ファイル\"%s\"を作成できません。\r\n%s";
inline constexpr char kTextOutputFileWriteFailed[] = "出力ファイル\"%s\"に書き込めませんでした。";
inline constexpr char kTextNoOutputFile[] = "出力ファイルが設定されていません。";
inline constexpr char kTextUnclosedQuote[] = "%sの引用符が閉じていません。\r\n%s";
inline constexpr char kTextSwitchName[] = "スイッチ";
inline constexpr char kTextParamName[] = "実行時引数";
inline constexpr char kTextRequestDataFailed[] = "CGI パラメータを読めません。\r\n%s";

}  // namespace qm
