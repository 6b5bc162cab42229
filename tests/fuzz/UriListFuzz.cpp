// Lists of files dropped on the IDE or put on the clipboard as "text/uri-list": whatever the
// bytes, every file taken is an absolute name without a zero byte, and a name written as a
// "file:" URI, percent-encoded as file managers write it, comes back as exactly its bytes.
#include <string>
#include <string_view>

#include <QByteArray>

#include "platform/gui/UriList.h"
#include "tests/fuzz/FuzzInput.h"

using qm::fuzz::Check;
using qm::fuzz::Shown;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::filesystem::path& file : qm::LocalFilesOfUriList(bytes)) {
    const std::string& name = file.native();
    Check(!name.empty() && name.front() == '/', "a file is an absolute name", Shown(bytes));
    Check(name.find('\0') == std::string::npos, "a file's name holds no zero byte", Shown(bytes));
  }

  // The input's bytes as one file name: no zero byte and no empty or dot segment, which a
  // name on disk never has.
  std::string name = "/";
  for (const char c : bytes) {
    if (c == '\0') continue;
    if (c == '/' && name.back() == '/') continue;
    name += c;
  }
  for (size_t at = 0; (at = name.find("/.", at)) != std::string::npos;) {
    const size_t next = name.find('/', at + 1);
    const std::string_view segment = std::string_view(name).substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    if (segment == "." || segment == "..") {
      name.erase(at + 1, segment.size());
      if (name.size() > at + 1 && name[at + 1] == '/') name.erase(at + 1, 1);
      continue;
    }
    at = next == std::string::npos ? name.size() : next;
  }
  const QByteArray encoded = QByteArray(name.data(), static_cast<qsizetype>(name.size())).toPercentEncoding("/");
  const std::string list = "file://" + encoded.toStdString() + "\r\n";
  const auto files = qm::LocalFilesOfUriList(list);
  Check(files.size() == 1 && files[0].native() == name, "a written name comes back as itself", Shown(name));
  return 0;
}
