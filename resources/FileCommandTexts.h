// The texts of the file commands: the open dialog's title and filter, and the project open
// dialog's title.
#pragma once

namespace qm {

inline constexpr char kTextOpenDialogTitle[] = "ファイルを開く";
inline constexpr char kTextOpenDialogFilter[] =
    "ソース&モジュール (*.pl;*.pm)|*.pl;*.pm|ソースファイル (*.pl)|*.pl|モジュールファイル (*.pm)|*.pm|"
    "CGI ファイル (*.cgi)|*.cgi|HTMLファイル (*.html;*.htm)|*.html;*.htm|全てのファイル (*.*)|*.*";
inline constexpr char kTextOpenProjectDialogTitle[] = "プロジェクトファイルを開く";

}  // namespace qm
