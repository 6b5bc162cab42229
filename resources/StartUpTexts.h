// The texts the program's start-up and its set-up helper show their user.
#pragma once

namespace qm {

// The set-up program could not be started.
inline constexpr const char* kSetupStartFailedText = "セットアッププログラムの起動に失敗しました";
// Standard error, until the program has a main window.
inline constexpr const char* kMainWindowMissingText =
    "Quarnel Mill: the main window is not built yet; the program ends after its start-up.";

// The set-up helper's dialog.
inline constexpr const char* kSetupTitle = "Quarnel Mill セットアップ";
inline constexpr const char* kSetupPrompt =
    "Quarnel Mill で使う Perl インタプリタを指定してください。\n"
    "デバッガモジュールが使えることを確かめてから設定を保存します。";
inline constexpr const char* kSetupPerlLabel = "Perl インタプリタ(&P):";
inline constexpr const char* kSetupBrowse = "参照(&B)...";
inline constexpr const char* kSetupBrowseTitle = "Perl インタプリタの選択";
inline constexpr const char* kSetupNoPath = "Perl インタプリタのパスを入力してください。";
inline constexpr const char* kSetupNotExecutable = "%1 は実行できるファイルではありません。";
inline constexpr const char* kSetupNoOutput = "%1 で check.pl を実行できませんでした。";
inline constexpr const char* kSetupNoVersion =
    "デバッガモジュールのバージョンを読み取れませんでした。\ncheck.pl の出力: %1";
inline constexpr const char* kSetupWriteFailed = "設定をレジストリに書き込めませんでした: %1";
// qnsetup --auto, on standard error.
inline constexpr const char* kSetupAutoNoPerl = "qnsetup: perl is not on PATH; nothing was written.";
inline constexpr const char* kSetupAutoFailed = "qnsetup: %1";

}  // namespace qm
