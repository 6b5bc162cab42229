// The texts of the CGI requests a browser window submits: the pages shown in place of a response
// while a request waits, runs or was cancelled.
#pragma once

namespace qm {

inline constexpr char kTextCGIRunning[] = "\"%s\"は実行中です";
inline constexpr char kTextCGIWaiting[] = "\"%s\"は実行待ち状態です";
inline constexpr char kTextCGICancelled[] = "\"%s\"の実行はキャンセルされました";
inline constexpr char kTextCGIUnsupported[] = "\"%s\"には対応していません";
inline constexpr char kTextWorkFileFailed[] = "致命的なエラーが発生したためにファイルの作成に失敗しました。";

}  // namespace qm
