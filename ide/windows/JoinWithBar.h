// The status bar's state texts as one text, each part separated by "|".
#pragma once

#include <string>
#include <vector>

namespace qm {

std::string JoinWithBar(const std::vector<std::string>& texts);

}  // namespace qm
