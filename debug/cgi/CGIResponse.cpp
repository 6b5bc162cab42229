/*
 * Copies a response into its header and body, taking both cut points from FindHeaderEnd and
 * clamping them before any substr uses them.
 */
#include "debug/cgi/CGIResponse.h"

#include <cstdint>

#include "debug/cgi/HttpHeader.h"
#include "platform/rtl/MemoryStream.h"

namespace qm {

TCGIResponse SplitCGIResponse(std::string_view response) {
  TMemoryStream stream(response);
  int64_t headerLength = 0;
  int64_t bodyPosition = 0;
  FindHeaderEnd(stream, headerLength, bodyPosition);
  const auto size = static_cast<int64_t>(response.size());
  // The reader's figures stay inside the response whatever it holds.
  if (headerLength < 0 || headerLength > size) headerLength = size;
  // Compared with the clamped headerLength, so this check comes second. "A: b\n\nhi" gives 5 and
  // 6, hence the body "hi"; without an empty line both equal the size.
  if (bodyPosition < headerLength || bodyPosition > size) bodyPosition = size;
  TCGIResponse split;
  split.Header = std::string(response.substr(0, static_cast<size_t>(headerLength)));
  split.Body = std::string(response.substr(static_cast<size_t>(bodyPosition)));
  split.HeaderEnded = bodyPosition > headerLength;
  return split;
}

}  // namespace qm
