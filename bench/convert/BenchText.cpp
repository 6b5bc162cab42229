// Builds the benchmark text: every Japanese manual page, decompressed with zlib and filtered by iconv.
#include "bench/convert/BenchText.h"

#include <iconv.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace qm::bench {
namespace {

std::string Decompress(const std::filesystem::path& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path.string());
  std::string text;
  char buffer[65536];
  int size;
  while ((size = gzread(file, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(size));
  gzclose(file);
  if (size < 0) throw std::runtime_error("cannot decompress " + path.string());
  return text;
}

// Whether iconv writes the unit in `code`.
bool Writable(iconv_t converter, char16_t unit) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char input[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  char output[16];
  char* in = input;
  size_t inLeft = 2;
  char* out = output;
  size_t outLeft = sizeof output;
  return iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
}

std::string Utf8ToUtf16(const std::string& utf8) {
  const iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
  std::string output(utf8.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* out = output.data();
  size_t outLeft = output.size();
  // Invalid UTF-8 is skipped a byte at a time.
  while (inLeft > 0 && iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
    ++in;
    --inLeft;
  }
  iconv_close(converter);
  output.resize(output.size() - outLeft);
  return output;
}

}  // namespace

std::string JapaneseManualPages() {
  std::vector<std::filesystem::path> pages;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/share/man/ja/man1")) {
    if (entry.path().extension() == ".gz") pages.push_back(entry.path());
  }
  if (pages.empty()) throw std::runtime_error("no Japanese manual pages; scripts/setup installs manpages-ja");
  std::sort(pages.begin(), pages.end());
  std::string text;
  for (const auto& page : pages) text += Decompress(page);
  return text;
}

std::string Utf16LeTo(const std::string& utf16, const char* code) {
  const iconv_t converter = iconv_open(code, "UTF-16LE");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv_open ") + code);
  std::string output(utf16.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(utf16.data());
  size_t inLeft = utf16.size();
  char* out = output.data();
  size_t outLeft = output.size();
  const bool failed = iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1);
  iconv_close(converter);
  if (failed) throw std::runtime_error(std::string("iconv to ") + code + " failed");
  output.resize(output.size() - outLeft);
  return output;
}

std::string Utf16TextWritableIn(const std::string& utf8, const std::vector<const char*>& codes) {
  const std::string all = Utf8ToUtf16(utf8);
  std::vector<iconv_t> converters;
  for (const char* code : codes) {
    converters.push_back(iconv_open(code, "UTF-16LE"));
    if (converters.back() == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv lacks ") + code);
  }
  std::map<char16_t, bool> writable;
  std::string kept;
  kept.reserve(all.size());
  for (size_t i = 0; i + 1 < all.size(); i += 2) {
    const auto unit =
        static_cast<char16_t>(static_cast<unsigned char>(all[i]) | static_cast<unsigned char>(all[i + 1]) << 8);
    auto found = writable.find(unit);
    if (found == writable.end()) {
      bool everywhere = unit < 0xD800 || unit > 0xDFFF;
      for (iconv_t converter : converters) everywhere = everywhere && Writable(converter, unit);
      found = writable.emplace(unit, everywhere).first;
    }
    if (found->second) kept.append(all, i, 2);
  }
  for (iconv_t converter : converters) iconv_close(converter);
  return kept;
}

std::string RepeatTo(const std::string& unit, size_t size) {
  if (unit.empty()) throw std::runtime_error("nothing to repeat");
  std::string text;
  text.reserve(size);
  while (text.size() < size) text.append(unit, 0, std::min(unit.size(), size - text.size()));
  text.resize(text.size() & ~size_t{1});
  return text;
}

}  // namespace qm::bench
