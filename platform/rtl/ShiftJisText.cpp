/*
 * Converts CP932 bytes to UTF-8 through iconv, one small buffer at a time, and carries on past
 * bytes it cannot decode.
 */
#include "platform/rtl/ShiftJisText.h"

#include <iconv.h>

#include <cerrno>

namespace qm {

std::string ShiftJisToUtf8(std::string_view bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  // With no converter for this pair, the bytes come back undecoded.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 3 / 2 + 4);
  char buffer[256];
  auto* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (result != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: an unmapped or cut-off character. Replace one character and go on.
    out += "\xEF\xBF\xBD";
    // A lead byte takes the byte after it along, so that one is not read as a character of its
    // own.
    const size_t skip = (IsShiftJisLeadByte(static_cast<unsigned char>(*in)) && inLeft >= 2) ? 2 : 1;
    in += skip;
    inLeft -= skip;
    // Null arguments put the converter back in its initial state.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace qm
