// Reads a compressed manual page through gzip and converts its text with iconv(3).
#include "JapaneseSamples.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <type_traits>

namespace qm::test {
namespace {

// Supplies sample text in the encodings iconv knows, made from UTF-8. JapaneseManualText checks
// that the page exists, lets Decompress pipe it through gzip and cuts off the lines before the
// first Japanese one; ConvertUtf8 re-encodes a UTF-8 string. A missing page or an unknown code is
// recorded as a test failure and gives an empty string.
std::string Decompress(const std::filesystem::path& path) {
  const std::string command = "gzip -dc '" + path.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  std::string text;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  // The exit status is known only after closing; on a gzip failure the text that did arrive is
  // still returned.
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << command;
  return text;
}

size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string JapaneseManualText(const std::string& name) {
  const std::filesystem::path path = "/usr/share/man/ja/man1/" + name + ".1.gz";
  if (!std::filesystem::exists(path)) {
    ADD_FAILURE() << path << " is missing; scripts/setup installs manpages-ja";
    return {};
  }
  const std::string text = Decompress(path);
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // For "ab\nc" followed by a kanji, lineStart is 3, so the result begins at c.
    if (text[i] == '\n') lineStart = i + 1;
    if (static_cast<unsigned char>(text[i]) >= 0x80) return text.substr(lineStart);
  }
  ADD_FAILURE() << path << " holds no Japanese";
  return {};
}

std::string ConvertUtf8(const std::string& text, const char* code) {
  const auto closer = [](iconv_t cd) { iconv_close(cd); };
  const std::unique_ptr<std::remove_pointer_t<iconv_t>, decltype(closer)> cd(iconv_open(code, "UTF-8"), closer);
  if (cd.get() == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot convert to " << code;
    return {};
  }
  std::string result;
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char buffer[4096];
  while (true) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    // With no input left, this call writes the sequence that returns a stateful code to ASCII.
    const size_t rc = inLeft > 0 ? iconv(cd.get(), &in, &inLeft, &out, &outLeft)
                                 : iconv(cd.get(), nullptr, nullptr, &out, &outLeft);
    // Saved at once, since the append below may change errno.
    const int error = errno;
    result.append(buffer, static_cast<size_t>(out - buffer));
    if (rc != static_cast<size_t>(-1)) {
      // Used-up input is not yet the end: the reset call may still write an escape sequence, and
      // the loop stops when a further call writes nothing.
      if (inLeft == 0 && out == buffer) break;
      continue;
    }
    if (error == E2BIG) continue;
    if (error != EILSEQ) break;  // an incomplete sequence at the end
    // Skips the whole character, so that conversion resumes at the next lead byte; the minimum
    // stays inside the text when the last sequence is cut short.
    const size_t skip = std::min(inLeft, Utf8SequenceLength(static_cast<unsigned char>(*in)));
    in += skip;
    inLeft -= skip;
  }
  return result;
}

}  // namespace qm::test
