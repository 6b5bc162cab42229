// The texts of the editor pages' document manager: its own error, and the warnings about
// characters a load or a save had to replace by "?".
#pragma once

namespace qm {

// Open, Save or SaveAs ran before the manager was given its editor window.
inline constexpr const char* kTextNoMOXWindow = "MOXWindowが設定されていません";

// A load replaced bytes the code cannot read: the file name, the code, how many, and the 1-based
// byte where the first one starts. The page then opens write-protected.
inline constexpr const char* kTextLoadSubstituted =
    "\"%s\"には%sとして読めないデータが%lld箇所あり、「?」に置き換えて読み込みました"
    "（最初は先頭から%lldバイト目）。\n元のデータを失わないよう、書き込み禁止で開きます。";

// A save would replace characters the code cannot hold: the file name, the code, how many, and
// the 1-based line and column of the first one.
inline constexpr const char* kTextSaveWouldSubstitute =
    "\"%s\"には%sで保存できない文字が%lld個あります（最初は%lld行目の%lld文字目）。\n"
    "保存するとこれらの文字は「?」に置き換わります。保存しますか？";

// A save of a page whose load replaced bytes: the file written, the code of the load and how many
// places it replaced.
inline constexpr const char* kTextSaveLossyLoad =
    "\"%s\"に保存すると、%sとして読めずに「?」に置き換えて読み込んだ%lld箇所は、元のデータではなく"
    "「?」として書き込まれます。保存しますか？";

// The codes as the status bar names them; code 0 shows as the first.
inline constexpr const char* kTextDocumentCharCodes[] = {"SJIS", "JIS",  "EUC-JP", "UTF16LE",
                                                          "UTF16BE", "UTF8", "UTF8N"};

}  // namespace qm
