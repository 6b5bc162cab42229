#include "debug/cgi/WorkPage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/UniqueFd.h"
#include "platform/os/WriteAll.h"

namespace qm {

namespace {

std::string FolderOf(const std::string& fileName) {
  const size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : fileName.substr(0, slash);
}

// The work file opened for rewriting only while it is still a file of ours: the script's folder
// may be writable by others, who could have put a link, a FIFO or a second name of another file
// of this user at its name since it was made. A file removed meanwhile is made again, and noted.
TUniqueFd OpenOwnPage(TWorkFileManager& files, const std::string& fileName) {
  constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  TUniqueFd fd(::open(fileName.c_str(), kFlags));
  if (!fd && errno == ENOENT) {
    fd.Reset(::open(fileName.c_str(), kFlags | O_CREAT | O_EXCL, 0600));
    if (fd) files.NoteMadeFile(fileName, fd.Get());
  }
  if (!fd) return {};
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_nlink != 1)
    return {};
  if (::ftruncate(fd.Get(), 0) != 0) return {};
  return fd;
}

}  // namespace

std::string WriteWorkPage(THTMLWorkFileManager& files, const std::string& script, const std::string& query,
                          const std::string& header, std::string_view page, const std::string& contentType) {
  const std::string fileName = files.CreateWorkFile(script + "?" + query, FolderOf(script), ".html");
  if (fileName.empty()) return {};
  TRequestInfo& info = files.GetRequestInfo(files.IndexOfFile(fileName));
  info.URL = script;
  info.Query = query;
  info.Header = header;
  info.ContentType = contentType;
  TUniqueFd fd = OpenOwnPage(files, fileName);
  if (!fd || !WriteAll(fd.Get(), page)) return {};
  return ::close(fd.Release()) == 0 ? fileName : std::string();
}

}  // namespace qm
