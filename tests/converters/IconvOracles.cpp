// Opens each iconv code once for the comparisons; the CP932 readings of JIS X 0208 that differ.
#include "tests/converters/IconvOracles.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>

#include "tests/converters/ConverterLibrary.h"

namespace qm::test {

// Supplies the expected values that the converter tests compare with. Each probe and table is a
// function-local static, built on its first call and returned by reference, so later callers share
// one object. Cp932UnitOfJisCell goes through the shared CP932 probe, while IconvToUtf16 opens and
// closes a converter of its own on each call.
tools::TIconvProbe& Cp932Oracle() {
  static tools::TIconvProbe probe("CP932");
  return probe;
}

tools::TIconvProbe& EucJpOracle() {
  static tools::TIconvProbe probe("EUC-JP");
  return probe;
}

tools::TIconvProbe& EucJpMsOracle() {
  static tools::TIconvProbe probe("EUC-JP-MS");
  return probe;
}

tools::TIconvProbe& Iso2022Jp2Oracle() {
  static tools::TIconvProbe probe("ISO-2022-JP-2");
  return probe;
}

const tools::TJapaneseCodeTables& GeneratorTables() {
  static const tools::TJapaneseCodeTables tables = tools::BuildJapaneseCodeTables();
  return tables;
}

// Row 4, cell 2 has the Shift_JIS pair 0x82A0, split into bytes 82 A0 and decoded to U+3042. A
// failed decode, or one that gives more or fewer than one unit, becomes 0.
char16_t Cp932UnitOfJisCell(int row, int cell) {
  const uint16_t pair = tools::ShiftJisOfJis(row, cell);
  const char bytes[2] = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
  const auto units = Cp932Oracle().Decode(std::string_view(bytes, 2));
  return units && units->size() == 1 ? (*units)[0] : 0;
}

const std::map<uint16_t, char16_t>& Cp932ReadingsOfJisX0208() {
  static const std::map<uint16_t, char16_t> readings = {
      {0x2141, u'\uFF5E'},  // wave dash as full-width tilde
      {0x2142, u'\u2225'},  // double vertical line as parallel to
      {0x215D, u'\uFF0D'},  // minus sign as full-width hyphen-minus
      {0x2171, u'\uFFE0'},  // cent sign, full width
      {0x2172, u'\uFFE1'},  // pound sign, full width
      {0x224C, u'\uFFE2'},  // not sign, full width
  };
  return readings;
}

std::u16string IconvToUtf16(const char* code, std::string_view bytes) {
  const iconv_t converter = iconv_open("UTF-16LE", code);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot read " << code;
    return {};
  }
  std::string output;
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char buffer[65536];
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    output.append(buffer, static_cast<size_t>(out - buffer));
    // E2BIG only means that the buffer is full: iconv has moved `in` and `inLeft` on, so the next
    // round continues from there. Other errors end the loop, and the output appended above is
    // kept.
    if (result == static_cast<size_t>(-1) && errno != E2BIG) {
      ADD_FAILURE() << "iconv stops reading " << code << " " << inLeft << " bytes before the end";
      break;
    }
  }
  iconv_close(converter);
  return Utf16FromLeBytes(output);
}

std::vector<std::string> OneAndTwoByteSequences() {
  std::vector<std::string> sequences;
  sequences.reserve(256 + 65536);
  for (int first = 0; first < 256; ++first) sequences.emplace_back(1, static_cast<char>(first));
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      // The braces build the string from two chars, so a zero byte counts as content and does not
      // end it.
      sequences.push_back({static_cast<char>(first), static_cast<char>(second)});
    }
  }
  return sequences;
}

}  // namespace qm::test
