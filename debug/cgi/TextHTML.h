// A message shown in a browser window in place of a response, as a minimal HTML page.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Text between a fixed page head and tail, with '"', '&', '<' and '>' escaped and line ends kept.
std::string MakeTextHTML(std::string_view text);

}  // namespace qm
