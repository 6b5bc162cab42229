// The texts of the project window and its files.
#pragma once

namespace qm {

inline constexpr char kTextDefaultProjectName[] = "project.qnp";
inline constexpr char kTextProjectOpenFailed[] = "\"%s\"のオープンに失敗しました。";
inline constexpr char kTextProjectPartlyRead[] = "\"%s\"の一部を読み込めませんでした。\n%s";
inline constexpr char kTextProjectModified[] = "\"%s\"は更新されています。保存しますか？";
inline constexpr char kTextAddDroppedFiles[] = "ファイルをプロジェクトに追加しますか？";
inline constexpr char kTextSaveProjectAsTitle[] = "プロジェクトに名前をつけて保存";
inline constexpr char kTextAddFileTitle[] = "ファイル追加";
inline constexpr char kTextFileNameHeader[] = "ファイル名";
inline constexpr char kTextPathHeader[] = "パス";

}  // namespace qm
