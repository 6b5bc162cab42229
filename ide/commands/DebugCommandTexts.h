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

// Characters a run's codes cannot hold: the question lists one line per place with its code
// setting, the code and the count.
inline constexpr char kTextQueryLostCharacters[] =
    "次の文字は文字コードで表せないため、\"?\" に置き換えて渡されます。\r\n%s実行しますか？";
inline constexpr char kTextLostCharactersLine[] = "%s (%s %s): %s 文字\r\n";
inline constexpr char kTextInputCodeSetting[] = "入力ソース文字コード";
inline constexpr char kTextDebuggerCodeSetting[] = "デバッガ文字コード";
// In the order of TScriptInputPlace.
inline constexpr const char* kTextInputPlaces[] = {"入力テキスト", "実行時引数", "CGIパラメータ", "Cookie", "環境変数"};
inline constexpr char kTextConditionPlace[] = "ブレークポイントの条件";
inline constexpr char kTextInputCodeFailed[] = "入力ソース文字コードに変換できません。\r\n%s";

}  // namespace qm
