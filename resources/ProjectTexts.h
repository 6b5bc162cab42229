// The texts of the project window and its files.
#pragma once

namespace qm {

inline constexpr char kTextDefaultProjectName[] = "project.qnp";
// The open failure with its reason on a second line.
inline constexpr char kTextProjectOpenRefused[] = "\"%s\"のオープンに失敗しました。\n%s";
inline constexpr char kTextStoreFileMissing[] = "ファイルが見つかりません。";
inline constexpr char kTextStoreFileNotAFile[] = "通常のファイルではありません。";
inline constexpr char kTextStoreFileUnreadable[] = "ファイルを読み込めません。";
inline constexpr char kTextStoreFileTooLarge[] = "ファイルが大きすぎます（64 MiB まで）。";
inline constexpr char kTextStoreFileForeignCode[] = "読み込めない文字コード（UTF-16 など）で書かれています。";
inline constexpr char kTextStoreFileNoStoreText[] = "プロジェクトファイルの形式ではありません。";
inline constexpr char kTextProjectPartlyRead[] = "\"%s\"の一部を読み込めませんでした。\n%s";
inline constexpr char kTextProjectModified[] = "\"%s\"は更新されています。保存しますか？";
inline constexpr char kTextAddDroppedFiles[] = "ファイルをプロジェクトに追加しますか？";
inline constexpr char kTextSaveProjectAsTitle[] = "プロジェクトに名前をつけて保存";
inline constexpr char kTextAddFileTitle[] = "ファイル追加";
inline constexpr char kTextFileNameHeader[] = "ファイル名";
inline constexpr char kTextPathHeader[] = "パス";

}  // namespace qm
