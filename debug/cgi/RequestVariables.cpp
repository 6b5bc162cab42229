/*
 * Picks out, by exact and case-sensitive comparison, the names that are request variables; a name
 * given twice is returned twice.
 */
#include "debug/cgi/RequestVariables.h"

#include <algorithm>

namespace qm {

std::vector<std::string> RequestVariablesAmong(const std::vector<std::string>& names) {
  std::vector<std::string> found;
  for (const std::string& name : names)
    if (std::find(kRequestVariables.begin(), kRequestVariables.end(), name) != kRequestVariables.end())
      found.push_back(name);
  return found;
}

}  // namespace qm
