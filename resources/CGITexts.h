// The texts of the CGI requests a browser window submits: the pages shown in place of a response
// while a request waits, runs or was cancelled; and why a file parameter's file cannot be sent.
#pragma once

namespace qm {

inline constexpr char kTextCGIRunning[] = "\"%s\"は実行中です";
inline constexpr char kTextCGIWaiting[] = "\"%s\"は実行待ち状態です";
inline constexpr char kTextCGICancelled[] = "\"%s\"の実行はキャンセルされました";
inline constexpr char kTextCGIUnsupported[] = "\"%s\"には対応していません";
inline constexpr char kTextWorkFileFailed[] = "致命的なエラーが発生したためにファイルの作成に失敗しました。";
inline constexpr char kTextParamFileCannotOpen[] = "ファイル \"%s\" を開けません。%s";
inline constexpr char kTextParamFileCannotRead[] = "ファイル \"%s\" を読めません。%s";
inline constexpr char kTextParamFileNotRegular[] = "\"%s\" は通常のファイルではないため送信できません。";
inline constexpr char kTextParamFileTooLarge[] = "ファイル \"%s\" は64MBを超えるため送信できません。";
// A response without the empty line that ends its header; a request that could not start; the
// window of a running request that was asked to close.
inline constexpr char kTextCGIHeaderNotEnded[] =
    "\"%s\"の出力にはヘッダーの終わりを示す空行がありません。出力はすべてヘッダーとして読まれたため、表示するページはありません。ヘッダー:";
inline constexpr char kTextCGIRunFailed[] = "\"%s\"を実行できませんでした。%s";
inline constexpr char kTextCGIWindowBusy[] =
    "このウィンドウは実行中のCGIリクエストの応答を表示するため、実行が終わるまで閉じられません。実行を終了しますか？";

}  // namespace qm
