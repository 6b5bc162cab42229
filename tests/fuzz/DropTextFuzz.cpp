// Text another program drags onto the IDE: the bytes of its Unicode and plain text forms as the
// drop targets read them, and the lines and watch expressions made of them. Reading stays within
// the data and stops at the first zero, the UTF-8 made of Unicode text is well formed, lines hold
// no line end and join back to the text, and watch expressions are trimmed and never empty.
#include <QString>

#include <string>
#include <string_view>

#include "ide/debugwin/WatchDropTarget.h"
#include "platform/gui/DataTransfer.h"
#include "tests/fuzz/FuzzInput.h"
#include "ui/TextDropTarget.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

// The text with every CR LF and lone CR made a LF, and one final LF dropped.
std::string Normalised(std::string_view text) {
  std::string result = qm::fuzz::WithLineFeeds(text);
  if (!result.empty() && result.back() == '\n') result.pop_back();
  return result;
}

void CheckLines(const std::string& text) {
  const std::vector<std::string> lines = qm::SplitTextLines(text);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    Check(lines[i].find_first_of("\r\n") == std::string::npos, "a line holds no line end", Shown(text));
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  Check(joined == Normalised(text), "the lines join back to the text", Shown(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string plain = qm::DroppedText(qm::CF_TEXT, bytes);
  Check(plain.size() <= bytes.size() && plain.find('\0') == std::string::npos &&
            bytes.substr(0, plain.size()) == plain,
        "plain text is the data up to its first zero", Shown(bytes));
  const std::string unicode = qm::DroppedText(qm::CF_UNICODETEXT, bytes);
  Check(unicode.find('\0') == std::string::npos, "Unicode text stops at its first zero unit", Shown(bytes));
  Check(QString::fromUtf8(unicode.data(), static_cast<qsizetype>(unicode.size())).toUtf8().toStdString() == unicode,
        "the UTF-8 made of Unicode text is well formed", Shown(bytes));
  CheckLines(plain);
  CheckLines(unicode);
  const std::u16string text = QString::fromStdString(unicode).toStdU16String();
  for (const std::u16string& expression : qm::WatchExpressionsOf(text)) {
    Check(!expression.empty() && expression.front() > u' ' && expression.back() > u' ' &&
              expression.find_first_of(u"\r\n") == std::u16string::npos,
          "a watch expression is one trimmed line", Shown(bytes));
  }
  return 0;
}
