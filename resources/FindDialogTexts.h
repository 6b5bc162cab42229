// The captions of the find, replace and line-number dialogs and of the replace prompt.
#pragma once

namespace qm {

inline constexpr const char* kTextFindCaption = "検索";
inline constexpr const char* kTextReplaceCaption = "置換";
inline constexpr const char* kTextFindNumberCaption = "行番号検索";

inline constexpr const char* kTextFindTextLabel = "検索文字列:";
inline constexpr const char* kTextReplaceTextLabel = "置換文字列:";
inline constexpr const char* kTextOptionsBox = "オプション";
inline constexpr const char* kTextMatchCase = "大/小文字の区別(&M)";
inline constexpr const char* kTextWholeWord = "ワード検索(&W)";
inline constexpr const char* kTextReplaceAll = "すべて置換(&R)";
inline constexpr const char* kTextQueryReplacing = "置換動作の確認(&Q)";
inline constexpr const char* kTextScopeBox = "検索範囲";
inline constexpr const char* kTextFromCursor = "カーソルの位置から(&C)";
inline constexpr const char* kTextWholeFile = "ファイル全体(&D)";
inline constexpr const char* kTextSelectionOnly = "選択領域のみ(&S)";
inline constexpr const char* kTextSearchUp = "上候補検索(&U)";
inline constexpr const char* kTextSearchDown = "下候補検索(&N)";
inline constexpr const char* kTextCancel = "キャンセル";
inline constexpr const char* kTextHelp = "ヘルプ(&H)";

inline constexpr const char* kTextRangeLabel = "有効範囲:";
// Min and Max.
inline constexpr const char* kTextRangeFormat = "(%d)-(%d)";
inline constexpr const char* kTextLineNumberLabel = "行番号(&N):";
inline constexpr const char* kTextJump = "ジャンプ(&J)";

// The prompt before each replacement (its caption is the replace dialog's).
inline constexpr const char* kTextQueryYes = "はい(&Y)";
inline constexpr const char* kTextQueryNo = "いいえ(&N)";
inline constexpr const char* kTextQueryAll = "すべて(&A)";

}  // namespace qm
