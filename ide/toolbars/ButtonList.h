// The text form of a toolbar's buttons: each command name followed by a comma, a separator as
// a comma alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// A toolbar holds no more buttons than this; a longer stored list is cut there.
inline constexpr size_t kMaxStoredButtons = 1024;

// The pieces of a stored list in order: command names, an empty piece for a separator. Only
// pieces ended by a comma count, so a last piece without one is dropped. The text is UTF-8, in
// which a comma byte is always a comma.
std::vector<std::string> ButtonListPieces(std::string_view text);

// The list of the given pieces (an empty one is a separator).
std::string ButtonListTextOf(const std::vector<std::string>& pieces);

}  // namespace qm
