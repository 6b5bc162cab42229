#include "debug/cgi/WorkPage.h"

#include <fstream>

namespace qm {

namespace {

std::string FolderOf(const std::string& fileName) {
  const size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : fileName.substr(0, slash);
}

}  // namespace

std::string WriteWorkPage(THTMLWorkFileManager& files, const std::string& script, const std::string& query,
                          const std::string& header, std::string_view page) {
  const std::string fileName = files.CreateWorkFile(script + "?" + query, FolderOf(script), ".html");
  if (fileName.empty()) return {};
  TRequestInfo& info = files.GetRequestInfo(files.IndexOfFile(fileName));
  info.URL = script;
  info.Query = query;
  info.Header = header;
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  if (file) file.write(page.data(), static_cast<std::streamsize>(page.size()));
  if (file) file.close();
  return file ? fileName : std::string();
}

}  // namespace qm
