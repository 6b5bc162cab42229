// The local files named by a "text/uri-list" that another program dropped or put on the clipboard.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace qm {

// The files of the list's "file:" URIs of this machine (no host, "localhost" or this machine's
// name), in order. Comment lines, other schemes, other machines, malformed URIs and names that
// hold a zero byte (which would name another file once passed to the system) are left out.
// Lines end in CR LF or LF.
std::vector<std::filesystem::path> LocalFilesOfUriList(std::string_view list);

}  // namespace qm
