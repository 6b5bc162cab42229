// Local script paths with a query as "file:" URLs and back. Paths and URLs are UTF-8 bytes;
// a path's bytes outside the URL's plain path characters travel as "%XX".
#pragma once

#include <string>
#include <string_view>

namespace qm {

// A text beginning with '/' is a plain path taken whole, with no query. Otherwise the scheme
// must be "file" in lower case and the host empty or "localhost"; the path ends at '?' (the
// query follows, unchanged) or '#' (a fragment, dropped) and is percent-decoded. False for
// anything else, and for a path that is not absolute or decodes to a zero byte.
bool ParseFileURL(std::string_view url, std::string& fileName, std::string& query);
// "file://" and the percent-encoded absolute path, then '?' and the query when there is one.
std::string MakeFileURL(std::string_view fileName, std::string_view query);

}  // namespace qm
