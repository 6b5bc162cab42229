// A CGI response as the end of a run reads it: header and body split at the empty line that ends
// the header, by the same routine that reads header values.
#pragma once

#include <string>
#include <string_view>

namespace qm {

struct TCGIResponse {
  // The header lines with their line ends, without the empty line.
  std::string Header;
  std::string Body;
  // False when no empty line ends the header: the whole response is header, the page empty.
  bool HeaderEnded = false;
};

TCGIResponse SplitCGIResponse(std::string_view response);

}  // namespace qm
