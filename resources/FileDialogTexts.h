// The texts of the main window's open and save dialogs: the character-code row's caption and
// its entries, the open list in the order of the character codes with automatic detection first.
#pragma once

#include <array>

namespace qm {

inline constexpr const char* kTextCharCodeRowCaption = "文字コード";
inline constexpr std::array<const char*, 8> kTextOpenCharCodes = {
    "自動判定", "SJIS", "JIS", "EUC", "UTF16LE", "UTF16BE", "UTF8", "UTF8N"};
inline constexpr std::array<const char*, 7> kTextSaveCharCodes = {
    "SJIS", "JIS", "EUC", "UTF16LE", "UTF16BE", "UTF8", "UTF8N"};

}  // namespace qm
