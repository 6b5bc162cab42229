// The pages a browser window shows for a CGI request: the response's body, or a text in its place,
// written into the work file of the script and its request data, beside the script.
#pragma once

#include <string>
#include <string_view>

#include "debug/cgi/HTMLWorkFileManager.h"

namespace qm {

// Writes page into the request's work file (the same file each time for the same script and
// data) and notes the request with its response header (empty for a text shown in place of a
// response) and the content type the page is read in. Returns the file's name; empty when the file cannot be made or written, and the
// caller tells the user.
std::string WriteWorkPage(THTMLWorkFileManager& files, const std::string& script, const std::string& query,
                          const std::string& header, std::string_view page, const std::string& contentType = {});

}  // namespace qm
