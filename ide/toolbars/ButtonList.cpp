/*
 * Turns a toolbar's button text into pieces and back: "A,,B," gives A, an empty piece and B, and
 * those three give the same text again. A piece that itself held a comma would come back as two.
 */
#include "ide/toolbars/ButtonList.h"

namespace qm {

std::vector<std::string> ButtonListPieces(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (pieces.size() < kMaxStoredButtons) {
    const size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) break;
    pieces.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return pieces;
}

std::string ButtonListTextOf(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) {
    text += piece;
    text += ',';
  }
  return text;
}

}  // namespace qm
