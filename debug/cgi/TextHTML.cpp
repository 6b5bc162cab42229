#include "debug/cgi/TextHTML.h"

namespace qm {

std::string MakeTextHTML(std::string_view text) {
  std::string page = "<HTML><HEAD><TITLE></TITLE></HEAD><BODY>";
  page.reserve(page.size() + text.size() + 14);
  for (const char ch : text) {
    switch (ch) {
      case '"': page += "&quot;"; break;
      case '&': page += "&amp;"; break;
      case '<': page += "&lt;"; break;
      case '>': page += "&gt;"; break;
      default: page += ch; break;
    }
  }
  page += "</BODY></HTML>";
  return page;
}

}  // namespace qm
