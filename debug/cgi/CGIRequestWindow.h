// What the CGI requests need of the browser window that submitted them: a page in place of the
// response, shown in the frame that submitted the request.
#pragma once

#include <string>

namespace qm {

class TCGIRequestWindow {
public:
  virtual ~TCGIRequestWindow() = default;
  // Shows the HTML text later, in the frame, as the page of the script and its request data.
  virtual void PostText(const std::string& text, const std::string& url, const std::string& frame,
                        const std::string& query) = 0;
};

}  // namespace qm
