/*
 * Formats printf-style text in two passes, one to measure and one to write.
 */
#include "platform/rtl/Exception.h"

#include <cstdarg>
#include <vector>

namespace qm::detail {

std::string FormatVa(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // A va_list can be walked only once, so the measuring pass gets its own copy.
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (needed > 0) {
    text.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
  }
  va_end(args);
  return text;
}

}  // namespace qm::detail
