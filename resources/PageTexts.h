// The texts the editor pages and windows show their user: the questions about saving and about
// files another program changed, the failures of opening and saving, the save dialog's title and
// filter, and the status bar's texts while a file is read or written.
#pragma once

namespace qm {

inline constexpr char kQuerySaveModified[] = "\"%s\"は更新されています。保存しますか？";
inline constexpr char kQueryOverwriteChanged[] = "\"%s\"は他のアプリケーションにより更新されています。上書き保存しますか？";
inline constexpr char kQuerySaveUnsaved[] = "\"%s\"はファイルに保存されていません。保存しますか？";
inline constexpr char kQueryReloadChanged[] = "\"%s\"は他のアプリケーションにより更新されています。読み込み直しますか？";
inline constexpr char kNameInUse[] = "\"%s\"はすで使用されています。新しいファイル名を指定してください。";
inline constexpr char kQueryCreateFile[] = "\"%s\"は存在しません。ファイルを作成しますか？";
inline constexpr char kErrorOpen[] = "\"%s\"のオープンに失敗しました。";
inline constexpr char kErrorSave[] = "\"%s\"の保存に失敗しました。";
inline constexpr char kErrorBackup[] = "バックアップファイルの作成に失敗しました。\"%s\"";

inline constexpr char kSaveDialogTitle[] = "名前をつけて保存";
inline constexpr char kSaveDialogFilter[] =
    "ソース&モジュール (*.pl;*.pm)|*.pl;*.pm|ソースファイル (*.pl)|*.pl|モジュールファイル (*.pm)|*.pm|"
    "CGI ファイル (*.cgi)|*.cgi|HTMLファイル (*.html;*.htm)|*.html;*.htm|全てのファイル (*.*)|*.*";

// The status text while the editor works, by the kind of work: opening, saving, editing, building.
inline constexpr const char* kProcessTexts[] = {"ファイルを開いています", "ファイルに保存してます", "編集中",
                                                "テキスト構築中"};

}  // namespace qm
