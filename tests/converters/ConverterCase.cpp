// Checks rows of named cases against one library with a visible substitution byte and unit.
#include "tests/converters/ConverterCase.h"

#include <gtest/gtest.h>

namespace qm::test {

// Each check fetches the loaded library, installs the visible substitution settings until it
// returns, and compares results as hex text, so a failure shows readable codes. EXPECT_EQ does not
// stop the loop, so a bad row still leaves the later ones checked.
void ExpectDecodes(TConverterCode code, const std::vector<TDecodeCase>& cases) {
  const TConverterLibrary& library = ConverterLibrary(code);
  const TSubstitutionScope substitution(library, kTestSubstitutionByte, kTestSubstitutionUnit);
  for (const TDecodeCase& row : cases) {
    EXPECT_EQ(DescribeUnits(Decode(library, row.bytes)), DescribeUnits(row.text))
        << library.name << ": " << row.name << " (" << DescribeBytes(row.bytes) << ")";
  }
}

void ExpectEncodes(TConverterCode code, const std::vector<TEncodeCase>& cases) {
  const TConverterLibrary& library = ConverterLibrary(code);
  const TSubstitutionScope substitution(library, kTestSubstitutionByte, kTestSubstitutionUnit);
  for (const TEncodeCase& row : cases) {
    EXPECT_EQ(DescribeBytes(Encode(library, row.text)), DescribeBytes(row.bytes))
        << library.name << ": " << row.name << " (" << DescribeUnits(row.text) << ")";
  }
}

void ExpectDecodesCutAnywhere(TConverterCode code, const std::vector<TDecodeCase>& cases) {
  const TConverterLibrary& library = ConverterLibrary(code);
  const TSubstitutionScope substitution(library, kTestSubstitutionByte, kTestSubstitutionUnit);
  for (const TDecodeCase& row : cases) {
    // Cuts run from 1 to size - 1, so both calls get at least one byte: a three-byte row is cut
    // after 1 and after 2. A row of one byte has no cut to try.
    for (size_t cut = 1; cut < row.bytes.size(); ++cut) {
      TStreamShape shape;
      shape.callSizes = {static_cast<int32_t>(cut)};
      EXPECT_EQ(DescribeUnits(Decode(library, row.bytes, shape)), DescribeUnits(row.text))
          << library.name << ": " << row.name << " cut after " << cut << " bytes";
    }
  }
}

}  // namespace qm::test
