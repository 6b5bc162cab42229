// A text of items split at a delimiter, by the rules the state panels' text lists have always
// been read with: an item may be double-quoted (a doubled quote inside stands for one), and
// outside quotes a blank or control character ends an item as the delimiter does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// A delimiter that ends the text gives a last empty item; an empty text gives no items.
std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter);

}  // namespace qm
