// The files the input-text window opens and saves: read as UTF-8, else as Shift_JIS (a file made
// on Windows), and saved atomically in UTF-8.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qm {

// Larger files are refused: the memo is no place for them.
inline constexpr uint64_t kInputTextMaxBytes = 16u * 1024u * 1024u;

enum class TInputTextRead { Read, TooLarge, NotText, Failed };

// The bytes as UTF-8 text with "\n" line ends: UTF-8 (a leading byte-order mark dropped), else
// Shift_JIS when every character of it has a mapping. False for bytes that are neither, or that
// hold a zero byte.
bool DecodeInputText(std::string_view bytes, std::string& text);

// Reads the file into text; anything but Read leaves text as it was. error takes the system's
// reason for Failed.
TInputTextRead ReadInputTextFile(const std::filesystem::path& path, std::string& text, std::string& error);

// Replaces the file with the text in UTF-8, its lines ended by "\n"; raises on failure with the
// file untouched.
void SaveInputTextFile(const std::filesystem::path& path, std::string_view text);

}  // namespace qm
