/*
 * Puts "|" between neighbours, empty texts included: "a", "" and "b" give "a||b".
 */
#include "ide/windows/JoinWithBar.h"

namespace qm {

std::string JoinWithBar(const std::vector<std::string>& texts) {
  std::string joined;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += '|';
    joined += texts[i];
  }
  return joined;
}

}  // namespace qm
