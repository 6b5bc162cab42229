// The benchmark's text: the installed Japanese manual pages, decompressed and repeated in memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qm::bench {

// The UTF-8 text of every page under /usr/share/man/ja/man1, in name order.
std::string JapaneseManualPages();

// UTF-8 to UTF-16LE bytes with iconv; keeps only the units that every one of `codes` can write,
// so that iconv converts the whole text in each of them.
std::string Utf16TextWritableIn(const std::string& utf8, const std::vector<const char*>& codes);

// UTF-16LE bytes in `code` with iconv; raises std::runtime_error when iconv cannot convert them.
std::string Utf16LeTo(const std::string& utf16, const char* code);

// `unit` repeated to `size` bytes (a whole number of UTF-16 units).
std::string RepeatTo(const std::string& unit, size_t size);

}  // namespace qm::bench
