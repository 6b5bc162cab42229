// A real Japanese text (a manual page of manpages-ja) loaded and saved byte for byte in every
// code, with glibc iconv as the oracle for the bytes of each code and for what they decode to.
// The UTF codes also carry characters beyond U+FFFF.
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CoverterDrivers.h"
#include "JapaneseSamples.h"
#include "editor/codes/ConverterLibrary.h"
#include "editor/codes/UTF16TextReadCoverter.h"
#include "editor/codes/UTF16TextWriteCoverter.h"
#include "editor/codes/UTF8TextReadCoverter.h"
#include "editor/codes/UTF8TextWriteCoverter.h"
#include "editor/codes/ZEBTextReadCoverter.h"
#include "editor/codes/ZEBTextWriteCoverter.h"

namespace qm {
namespace {

// A rare kanji, emoji and a fish name, all beyond U+FFFF.
const std::string kBeyondBmpLine = "\xF0\xA0\xAE\xB7野家の\xF0\x9F\x8D\xA3と\xF0\x9F\x98\x80、\xF0\xA9\xB8\xBD（ほっけ）。\n";

// Converts the whole text or fails; a stateful code is returned to its initial state at the end.
std::optional<std::string> Iconv(const std::string& text, const char* from, const char* to) {
  const iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string result;
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  bool ok = true;
  std::vector<char> buffer(65536);
  while (ok) {
    char* out = buffer.data();
    size_t outLeft = buffer.size();
    const size_t rc = inLeft > 0 ? iconv(cd, &in, &inLeft, &out, &outLeft) : iconv(cd, nullptr, nullptr, &out, &outLeft);
    const int error = errno;
    result.append(buffer.data(), static_cast<size_t>(out - buffer.data()));
    if (rc == static_cast<size_t>(-1) && error != E2BIG) ok = false;
    else if (rc != static_cast<size_t>(-1) && inLeft == 0 && out == buffer.data()) break;
  }
  iconv_close(cd);
  return ok ? std::optional(result) : std::nullopt;
}

struct Code {
  const char* name;
  const char* iconvName;
  std::string mark;
  TTextReadCoverterClass readClass;
  TTextWriteCoverterClass writeClass;
  const char* libraryName;  // null for the codes converted in the program
};

// Loads the file bytes in awkward pieces, compares the text with iconv's, saves it back and
// compares the bytes.
void ExpectRoundTrip(const Code& code, const std::string& utf8) {
  SCOPED_TRACE(code.name);
  const std::optional<std::string> encoded = Iconv(utf8, "UTF-8", code.iconvName);
  ASSERT_TRUE(encoded.has_value()) << "iconv cannot write the sample in " << code.iconvName;
  const std::string file = code.mark + *encoded;
  const std::optional<std::string> decoded = Iconv(*encoded, code.iconvName, "UTF-16LE");
  ASSERT_TRUE(decoded.has_value());
  const std::u16string text = test::UnitsOf(*decoded);
  ASSERT_GT(file.size(), 8192u) << "the sample should span several library blocks";

  const test::ReadPieces splits[] = {{INT32_MAX, 8192}, {4097, 8190}, {1, 2}, {3, 6}};
  for (const test::ReadPieces& pieces : splits) {
    SCOPED_TRACE(testing::Message() << "source pieces of " << pieces.sourcePiece << ", reads of " << pieces.readSize);
    const std::u16string loaded = test::LoadThrough(code.readClass, file, pieces);
    ASSERT_EQ(loaded.size(), text.size());
    ASSERT_TRUE(loaded == text);
  }
  for (const int32_t writePiece : {8192, 4095, 1}) {
    SCOPED_TRACE(testing::Message() << "writes of " << writePiece << " bytes");
    const std::string saved = test::SaveThrough(code.writeClass, text, writePiece);
    ASSERT_EQ(saved.size(), file.size());
    ASSERT_TRUE(saved == file);
  }
}

TEST(TextCoverterRoundTrip, UtfCodesKeepAJapaneseTextWithCharactersBeyondTheBmp) {
  const std::string utf8 = test::JapaneseManualText("grep") + kBeyondBmpLine;
  const Code codes[] = {
      {"UTF16le", "UTF-16LE", "\xFF\xFE", &NewTextReadCoverter<TUTF16leTextReadCoverter>,
       &NewTextWriteCoverter<TUTF16leTextWriteCoverter>, nullptr},
      {"UTF16be", "UTF-16BE", "\xFE\xFF", &NewTextReadCoverter<TUTF16beTextReadCoverter>,
       &NewTextWriteCoverter<TUTF16beTextWriteCoverter>, nullptr},
      {"UTF8", "UTF-8", "\xEF\xBB\xBF", &NewTextReadCoverter<TUTF8TextReadCoverter>,
       &NewTextWriteCoverter<TUTF8TextWriteCoverter>, nullptr},
      {"UTF8n", "UTF-8", "", &NewTextReadCoverter<TUTF8nhTextReadCoverter>,
       &NewTextWriteCoverter<TUTF8nhTextWriteCoverter>, nullptr},
  };
  for (const Code& code : codes) ExpectRoundTrip(code, utf8);
}

// Runs once the converter libraries are built into the program's library folder.
TEST(TextCoverterRoundTrip, RealConverterLibrariesKeepAJapaneseText) {
  const Code codes[] = {
      {"SJIS", "CP932", "", &NewTextReadCoverter<TXSJISTextReadCoverter>,
       &NewTextWriteCoverter<TXSJISTextWriteCoverter>, "libzebsjis.so"},
      {"EUC-JP", "EUC-JP", "", &NewTextReadCoverter<TXEUCTextReadCoverter>,
       &NewTextWriteCoverter<TXEUCTextWriteCoverter>, "libzebeuc.so"},
      {"JIS", "ISO-2022-JP", "", &NewTextReadCoverter<TXJISTextReadCoverter>,
       &NewTextWriteCoverter<TXJISTextWriteCoverter>, "libzebjis.so"},
  };
  std::vector<std::string> missing;
  for (const Code& code : codes) {
    if (!std::filesystem::exists(ConverterLibraryPath(code.libraryName))) missing.push_back(code.libraryName);
  }
  if (!missing.empty()) GTEST_SKIP() << missing.front() << " is not built in " << ConverterLibraryFolder();
  const std::string utf8 = test::JapaneseManualText("grep");
  for (const Code& code : codes) ExpectRoundTrip(code, utf8);
}

}  // namespace
}  // namespace qm
