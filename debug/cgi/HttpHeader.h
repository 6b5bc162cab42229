// Reading a CGI response's header: where it ends and the value of single header lines. Header
// lines may end in LF, CR or CR LF: scripts print whichever their system writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Stream.h"

namespace qm {

// From the stream's position, in blocks of 1024 bytes: headerLength counts the header lines with
// their line ends but not the empty line, bodyPosition is where the body begins. Without an empty
// line the whole rest is header and bodyPosition is the stream's end. The stream is left where
// reading stopped: callers seek to bodyPosition.
void FindHeaderEnd(TStream& stream, int64_t& headerLength, int64_t& bodyPosition);
inline constexpr int64_t kHeaderScanBlockSize = 1024;

// The value of the first line called name (any letter case) after its ':' and leading blanks.
// The search stops at the first line without ':', the empty line that ends a header included.
bool GetHeaderValue(std::string_view header, std::string_view name, std::string& value);
bool GetSetCookie(std::string_view header, std::string& value);
// The values of every line called name, in order, by the same rules: a response may set several
// cookies, and taking the first alone would drop the others.
std::vector<std::string> GetHeaderValues(std::string_view header, std::string_view name);
std::vector<std::string> GetSetCookies(std::string_view header);
bool GetContentType(std::string_view header, std::string& value);
// The text before the first ';': the media type of a content type.
std::string StripHeaderParams(std::string_view value);

// The bytes of a form submission's body, cut at the first zero byte.
std::string PostDataToString(std::string_view postData);

}  // namespace qm
