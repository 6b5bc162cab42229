// Files opened in the input-text window: whatever the bytes, the text made of them is well-formed
// UTF-8 without CR or zero bytes, UTF-8 input comes back as itself (line ends made LF), and
// refused bytes leave the text as it was.
#include <QString>

#include <string>
#include <string_view>

#include "ide/runset/InputTextFile.h"
#include "platform/rtl/Utf.h"
#include "tests/fuzz/FuzzInput.h"

using qm::fuzz::Check;
using qm::fuzz::Shown;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string text = "unchanged";
  if (!qm::DecodeInputText(bytes, text)) {
    Check(text == "unchanged", "refused bytes leave the text", Shown(bytes));
    return 0;
  }
  Check(qm::IsValidUtf8(text), "the text is well-formed UTF-8", Shown(bytes));
  Check(text.find_first_of(std::string_view("\r\0", 2)) == std::string::npos, "no CR and no zero byte", Shown(bytes));
  std::string_view body = bytes;
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  if (qm::IsValidUtf8(body)) Check(text == qm::fuzz::WithLineFeeds(body), "UTF-8 reads as itself", Shown(bytes));
  return 0;
}
