#include "ide/runset/InputTextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/os/AtomicFile.h"
#include "platform/rtl/ShiftJisText.h"
#include "platform/rtl/Utf.h"

namespace qm {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// "\r\n" and a lone "\r" become "\n".
std::string WithNewLines(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      result += text[i];
      continue;
    }
    result += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return result;
}

}  // namespace

bool DecodeInputText(std::string_view bytes, std::string& text) {
  if (bytes.find('\0') != std::string_view::npos) return false;
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  if (IsValidUtf8(bytes)) {
    text = WithNewLines(bytes);
    return true;
  }
  const std::string decoded = ShiftJisToUtf8(bytes);
  // A byte the code page cannot map means the file is not Shift_JIS either.
  if (decoded.find(kReplacement) != std::string::npos) return false;
  text = WithNewLines(decoded);
  return true;
}

TInputTextRead ReadInputTextFile(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = std::strerror(errno);
    return TInputTextRead::Failed;
  }
  // Read in pieces up to one byte past the limit: the size the file system reports may change
  // under us, and a huge file must not be taken whole.
  std::string bytes;
  char piece[65536];
  while (bytes.size() <= kInputTextMaxBytes) {
    file.read(piece, sizeof piece);
    bytes.append(piece, static_cast<size_t>(file.gcount()));
    if (file.bad()) {
      error = std::strerror(errno);
      return TInputTextRead::Failed;
    }
    if (file.eof()) break;
  }
  if (bytes.size() > kInputTextMaxBytes) return TInputTextRead::TooLarge;
  std::string decoded;
  if (!DecodeInputText(bytes, decoded)) return TInputTextRead::NotText;
  text = std::move(decoded);
  return TInputTextRead::Read;
}

void SaveInputTextFile(const std::filesystem::path& path, std::string_view text) {
  SaveFileAtomically(path, [&](TStream& stream) {
    if (!text.empty()) stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
  });
}

}  // namespace qm
