// The texts that tell the user about trouble with the registry database: a damaged file at start,
// the wait for another program's lock, and the settings that could not be saved at close.
#pragma once

namespace qm {

// Asked at start: %1 is the database, %2 the name it would be kept under, %3 the library's words.
inline constexpr const char* kTextRegistryDamaged =
    "設定を記録しているファイル\n%1\nが壊れているため、読み込めません。\n(%3)\n\n"
    "壊れたファイルを\n%2\nという名前で残し(削除はしません)、既定の設定で起動しますか?\n\n"
    "[いいえ] を選ぶとファイルには手を付けずに終了します。";
// %1 is the database, %2 what went wrong.
inline constexpr const char* kTextRegistryAsideFailed =
    "壊れた設定ファイル\n%1\nを別の名前にできなかったため、起動を中止します。\n(%2)";

// The small window shown while the settings wait for another program's lock.
inline constexpr const char* kTextRegistryWaiting =
    "設定を保存しています。\n設定ファイルを別のプログラムが使っているため、使えるようになるのを待っています...";

// At close: %1 is the database file, %2 the groups of settings, each followed by the reason.
inline constexpr const char* kTextSettingsNotSaved = "次の設定を保存できませんでした。\n\n%2\n\n設定ファイル: %1";
// One line of that list: %1 the settings. The groups that failed for one reason share its line.
inline constexpr const char* kTextSettingsNotSavedLine = "・%1";
inline constexpr const char* kTextSettingsNotSavedReason = "理由: %1";

// Why the settings could not be saved.
inline constexpr const char* kTextRegistryBusy = "別のプログラムが設定ファイルを使用中で、待っても空きませんでした";
inline constexpr const char* kTextRegistryReadOnly = "設定ファイルまたはそのフォルダに書き込めません (読み取り専用)";
inline constexpr const char* kTextRegistryFull = "ディスクに空きがありません";
inline constexpr const char* kTextRegistryDamagedReason = "設定ファイルが壊れています";
inline constexpr const char* kTextRegistryInputOutput = "設定ファイルの読み書き中にエラーが起きました";
inline constexpr const char* kTextRegistryOther = "設定ファイルに書き込めませんでした";

// The groups of settings saved at close.
inline constexpr const char* kSettingsWindowPlacement = "メインウィンドウの位置と大きさ";
inline constexpr const char* kSettingsFind = "検索と置換の設定と履歴";
inline constexpr const char* kSettingsToolBars = "ツールバー";
inline constexpr const char* kSettingsDesktop = "デスクトップ (開いていたファイル、ウォッチ、ブレークポイント、実行の設定)";
inline constexpr const char* kSettingsEditor = "エディタオプション";
inline constexpr const char* kSettingsColor = "色の設定";
inline constexpr const char* kSettingsEnvironment = "環境オプション";
inline constexpr const char* kSettingsIDEConfig = "IDE の構成 (最後のフォルダとプロジェクト、ショートカットキー)";
inline constexpr const char* kSettingsEnvSrv = "サーバーから環境変数取得の設定";
inline constexpr const char* kSettingsFileHistory = "最近使ったファイルの履歴";
inline constexpr const char* kSettingsProjectHistory = "最近使ったプロジェクトの履歴";
inline constexpr const char* kSettingsPerlPathHistory = "Perl インタプリタのパスの履歴";

}  // namespace qm
