// Test texts that carry positions as "¦" marks: "my ¦$x" is the text "my $x" with a position at
// line 0, column 3. Lines end with LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/document/MOXDef.h"

namespace qm::test {

struct TMarkedText {
  std::u16string Text;
  std::vector<TLinePosition> Marks;
};

// The text with every mark taken out, and the position of each.
TMarkedText ParseMarks(std::string_view utf8);
// The text with a mark put in at each position.
std::string PutMarks(std::u16string_view text, std::vector<TLinePosition> marks);

}  // namespace qm::test
