// The user-visible texts of the main window's messages, debugger events and menus.
#pragma once

#include <array>

namespace qm {

// After "Quarnel Mill " while the debugger is not idle, by its state 1 to 5.
inline constexpr std::array<const char*, 5> kTextDebuggerStateCaptions = {"[起動中]", "[実行中]", "[停止]", "[停止中]",
                                                                          "[終了中]"};

// The debugger's failures, by their code 0 to 3; code 2 names the input file ("%s").
inline constexpr char kTextDebuggerStartFailed[] = "デバッガの起動に失敗しました。";
inline constexpr char kTextDebugTargetMissing[] = "デバッグターゲットファイルが見つかりません。";
inline constexpr char kTextInputFileOpenFailed[] = "\"%s\"のオープンに失敗しました。";
inline constexpr char kTextDebuggerInitFailed[] = "デバッガの初期化に失敗しました。";

// The last item of the toolbar menu.
inline constexpr char kTextCustomizeToolBars[] = "カスタマイズ";

// The character-code submenu of an editor page, Tag 1 to 7 in this order.
inline constexpr std::array<const char*, 7> kTextCharCodeMenuItems = {"SJIS",    "JIS",  "EUC-JP", "UTF16LE",
                                                                      "UTF16BE", "UTF8", "UTF8N"};

// The shortcut dialog's load and save buttons.
inline constexpr char kTextShortCutFileFilter[] = "ショートカット設定ファイル (*.map)|*.map";

}  // namespace qm
