// The browser's work files: the pages of CGI responses and of the texts shown in their place,
// each with the request that produced it, so that the response's header can be shown later.
#pragma once

#include <cstdint>
#include <string>

#include "debug/cgi/WorkFileManager.h"

namespace qm {

class TRequestInfo : public TWorkFileData {
public:
  // The script's path.
  std::string URL;
  // The request data.
  std::string Query;
  // The response's header; empty for a page shown in place of a response.
  std::string Header;
  // The media type and character set the page is read in when it is shown as the whole page
  // ("text/html;charset=Shift_JIS"); empty: the engine reads the file as it is.
  std::string ContentType;
};

class THTMLWorkFileManager : public TWorkFileManager {
public:
  // The entry's request, made empty when the entry has none.
  TRequestInfo& GetRequestInfo(int32_t index);
};

}  // namespace qm
