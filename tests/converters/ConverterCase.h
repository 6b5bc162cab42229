// Rows of named conversion cases, checked the same way for each library.
#pragma once

#include <string>
#include <vector>

#include "tests/converters/ConverterLibrary.h"

namespace qm::test {

// Substitution settings that no case produces otherwise, so a substitution is always visible.
inline constexpr uint8_t kTestSubstitutionByte = '#';
inline constexpr char16_t kTestSubstitutionUnit = u'\uFFFD';

struct TDecodeCase {
  const char* name;
  std::string bytes;
  std::u16string text;
};

struct TEncodeCase {
  const char* name;
  std::u16string text;
  std::string bytes;
};

void ExpectDecodes(TConverterCode code, const std::vector<TDecodeCase>& cases);
void ExpectEncodes(TConverterCode code, const std::vector<TEncodeCase>& cases);
// Each case decodes alike when its bytes are cut over two Convert calls at every place.
void ExpectDecodesCutAnywhere(TConverterCode code, const std::vector<TDecodeCase>& cases);

}  // namespace qm::test
