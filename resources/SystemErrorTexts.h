// The system's file errors in the user's words; the system's own text follows each of them.
#pragma once

namespace qm {

inline constexpr char kTextSysNoEntry[] = "ファイルまたはフォルダーが見つかりません。";
inline constexpr char kTextSysAccess[] = "アクセスが許可されていません。";
inline constexpr char kTextSysIsFolder[] = "フォルダーです。";
inline constexpr char kTextSysNotFolder[] = "パスの途中にフォルダーではないものがあります。";
inline constexpr char kTextSysLinkLoop[] = "シンボリックリンクが循環しています。";
inline constexpr char kTextSysNameTooLong[] = "ファイル名が長すぎます。";
inline constexpr char kTextSysTooManyFiles[] = "開いているファイルが多すぎます。";
inline constexpr char kTextSysNoMemory[] = "メモリが足りません。";
inline constexpr char kTextSysIO[] = "入出力エラーが発生しました。";
inline constexpr char kTextSysBusy[] = "ファイルは使用中です。";
inline constexpr char kTextSysOther[] = "システムエラーが発生しました。";

}  // namespace qm
