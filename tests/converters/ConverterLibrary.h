// The converter libraries as the program sees them: loaded with dlopen by absolute path, driven
// through their ten exports with read and write callbacks.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "converters/ConvExports.h"

namespace qm::test {

enum class TConverterCode { ShiftJis, EucJp, Jis };

struct TConverterLibrary {
  TConverterCode code;
  const char* name;  // "zebsjis", "zebeuc", "zebjis"
  std::string path;
  decltype(&::AllocConvInfo) AllocConvInfo;
  decltype(&::DeallocConvInfo) DeallocConvInfo;
  decltype(&::ConvertFromUnicode) ConvertFromUnicode;
  decltype(&::ConvertFromUnicodeEnd) ConvertFromUnicodeEnd;
  decltype(&::ConvertToUnicode) ConvertToUnicode;
  decltype(&::ConvertToUnicodeEnd) ConvertToUnicodeEnd;
  decltype(&::GetUnknownCode) GetUnknownCode;
  decltype(&::SetUnknownCode) SetUnknownCode;
  decltype(&::GetUnknownCodeW) GetUnknownCodeW;
  decltype(&::SetUnknownCodeW) SetUnknownCodeW;
};

// Loaded on first use and kept for the rest of the process.
const TConverterLibrary& ConverterLibrary(TConverterCode code);
std::vector<TConverterCode> AllConverterCodes();
std::string ConverterName(TConverterCode code);

// How a stream goes through the record.
struct TStreamShape {
  // Bytes offered to each Convert call in turn (its InputRemaining); what is left goes to one last
  // call.
  std::vector<int32_t> callSizes;
  // The read callback delivers at most this many bytes per call.
  int32_t readLimit = std::numeric_limits<int32_t>::max();
  // The write callback takes at most this many bytes per call.
  int32_t writeLimit = std::numeric_limits<int32_t>::max();
  // Whether the End function is called after the last Convert call.
  bool callEnd = true;
};

// Runs `input` through ConvertFromUnicode (or ConvertToUnicode) and returns the bytes written.
std::string RunConversion(const TConverterLibrary& library, bool fromUnicode, std::string_view input,
                          const TStreamShape& shape = {});

std::string Encode(const TConverterLibrary& library, std::u16string_view text, const TStreamShape& shape = {});
std::u16string Decode(const TConverterLibrary& library, std::string_view bytes, const TStreamShape& shape = {});

std::string Utf16LeBytes(std::u16string_view text);
std::u16string Utf16FromLeBytes(std::string_view bytes);

// Sets the substitution byte and unit of a library for the life of the object.
class TSubstitutionScope {
public:
  TSubstitutionScope(const TConverterLibrary& library, uint8_t byte, char16_t unit);
  ~TSubstitutionScope();
  TSubstitutionScope(const TSubstitutionScope&) = delete;
  TSubstitutionScope& operator=(const TSubstitutionScope&) = delete;

private:
  const TConverterLibrary& library_;
  uint8_t oldByte_;
  uint16_t oldUnit_;
};

// Units as "U+3042 U+0041" for failure messages.
std::string DescribeUnits(std::u16string_view units);
std::string DescribeBytes(std::string_view bytes);

}  // namespace qm::test
