// Real Japanese text for detection tests: the installed Japanese manual pages, converted with iconv.
#pragma once

#include <string>

namespace qm::test {

// The UTF-8 text of /usr/share/man/ja/man1/<name>.1.gz from its first line holding a non-ASCII
// character, so that a short cut holds Japanese and not only an English header.
std::string JapaneseManualText(const std::string& name);

// Converts UTF-8 text to the iconv code; characters the code lacks are left out.
std::string ConvertUtf8(const std::string& text, const char* code);

}  // namespace qm::test
