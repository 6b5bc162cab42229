// Operating-system names from uname() and os-release; the program's version from the build.
#include "foundation/SystemInfo.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

#include "platform/rtl/Exception.h"

#ifndef QM_VERSION_MAJOR
#error "the build defines QM_VERSION_MAJOR, QM_VERSION_MINOR, QM_VERSION_PATCH and QM_VERSION_TWEAK"
#endif

namespace qm {

namespace {

// The limit is inclusive: at exactly 65536 bytes the loop in ReadSmallFile reads once more, so a
// file of that size is kept and one byte more makes it oversized.
constexpr size_t kMaxOsReleaseSize = 64 * 1024;

// Returns empty text for a file that cannot be opened, which callers treat like a file without the
// key. A read error in the middle ends the loop and keeps what was read so far.
std::string ReadSmallFile(const std::filesystem::path& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[4096];
  while (text.size() <= kMaxOsReleaseSize) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came, so it is tried again instead of being
    // taken for the end.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  // An oversized file is not an os-release file.
  if (text.size() > kMaxOsReleaseSize) text.clear();
  return text;
}

// Removes shell quoting from an assignment's value: '...' literally, "..." with \ escaping
// $ " \ and `, bare text with \ escaping any character. False when a quote is not closed.
bool Unquote(const std::string& raw, std::string& value) {
  // Quoted and bare pieces that touch are joined, as in a shell word: "a"'b'c gives abc. When the
  // result is false, value may hold a partial text, so the caller must discard it.
  value.clear();
  size_t i = 0;
  while (i < raw.size()) {
    const char c = raw[i];
    if (c == '\'') {
      const size_t close = raw.find('\'', i + 1);
      if (close == std::string::npos) return false;
      value.append(raw, i + 1, close - i - 1);
      i = close + 1;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i >= raw.size()) return false;
        if (raw[i] == '"') break;
        // Before any other character the backslash stays in the value: "a\$b" gives a$b, but
        // "a\qb" keeps all four characters.
        if (raw[i] == '\\' && i + 1 < raw.size() && std::string_view("$\"\\`").find(raw[i + 1]) != std::string_view::npos)
          ++i;
        value += raw[i];
      }
      ++i;
    } else if (c == '\\' && i + 1 < raw.size()) {
      value += raw[i + 1];
      // An unquoted blank ends the word, so whatever follows it on the line is ignored. Counting
      // '\r' as a blank keeps it out of the value when lines end in CR LF.
      i += 2;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      break;
    } else {
      value += c;
      ++i;
    }
  }
  return true;
}

// The value of key in os-release text without its quoting; empty when absent or malformed.
std::string OsReleaseValue(const std::string& text, const std::string& key) {
  // Replaced only by an assignment that unquotes properly, so a malformed later line leaves an
  // earlier good value in place.
  std::string result;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // The length test comes first because line[key.size()] must exist. Asking for "=" right after
    // the key keeps "NAME" from matching "NAME_X=1".
    if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != '=') continue;
    std::string value;
    // The last assignment wins, as when the shell sources the file.
    if (Unquote(std::string(line.substr(key.size() + 1)), value)) result = value;
  }
  return result;
}

}  // namespace

bool GetOSVersion(TOSVersionInfo& info) {
  const std::filesystem::path etc("/etc/os-release");
  // With an error code exists() does not throw for a failed lookup; the failure counts as absence
  // and selects the second path.
  std::error_code error;
  return GetOSVersion(info, std::filesystem::exists(etc, error) ? etc : std::filesystem::path("/usr/lib/os-release"));
}

bool GetOSVersion(TOSVersionInfo& info, const std::filesystem::path& osReleaseFile) {
  // Cleared first, so that a failing uname() leaves no values from an earlier call.
  info = TOSVersionInfo();
  utsname names{};
  if (::uname(&names) != 0) return false;
  info.sysName = names.sysname;
  info.release = names.release;
  const std::string text = ReadSmallFile(osReleaseFile);
  info.prettyName = OsReleaseValue(text, "PRETTY_NAME");
  // NAME also steps in when PRETTY_NAME is present but empty or malformed, since OsReleaseValue
  // gives empty text for all of these.
  if (info.prettyName.empty()) info.prettyName = OsReleaseValue(text, "NAME");
  return true;
}

std::string GetOSName(const TOSVersionInfo& info) {
  return info.prettyName.empty() ? info.sysName : info.prettyName;
}

std::string GetOSBuildText(const TOSVersionInfo& info) {
  if (info.release.empty()) return std::string();
  return Format("%s (Build %s)", info.sysName, info.release);
}

std::string GetOSVersionText(const TOSVersionInfo& info) {
  // With prettyName "Some Linux 12", sysName "Linux" and release "6.1.0" the result is "Some Linux
  // 12 Linux (Build 6.1.0)".
  const std::string build = GetOSBuildText(info);
  return build.empty() ? GetOSName(info) : GetOSName(info) + " " + build;
}

bool GetFileVersion(const std::filesystem::path& fileName, TFileVersion& version) {
  std::error_code error;
  // Compares the identity of the files, not the spelling of their paths, so a relative path or a
  // link to the running executable matches too. A file that does not exist sets the error and
  // gives false.
  if (!std::filesystem::equivalent(fileName, "/proc/self/exe", error) || error) return false;
  version = {QM_VERSION_MAJOR, QM_VERSION_MINOR, QM_VERSION_PATCH, QM_VERSION_TWEAK};
  return true;
}

}  // namespace qm
