/*
 * Removes accelerator marks from a caption in one pass from left to right, testing for the whole
 * parenthesised form before a plain ampersand, since that form contains one.
 */
#include "ui/AcceleratorText.h"

namespace qm {

namespace {

// The byte length of the UTF-8 character starting at text[at] (1 for a stray byte).
size_t CharLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A sequence cut off by the end counts as one byte, which keeps callers within the text.
  return at + length <= text.size() ? length : 1;
}

}  // namespace

std::string StripAccelerators(std::string_view caption) {
  std::string text;
  size_t at = 0;
  while (at < caption.size()) {
    if (caption[at] == '(' && at + 2 < caption.size() && caption[at + 1] == '&') {
      const size_t length = CharLength(caption, at + 2);
      // Without the closing parenthesis the plain rule applies, so "(&F" gives "(F".
      if (at + 2 + length < caption.size() && caption[at + 2 + length] == ')') {
        at += 3 + length;
        continue;
      }
    }
    if (caption[at] == '&') {
      ++at;
      // An ampersand at the very end marks nothing and is dropped.
      if (at >= caption.size()) break;
      const size_t length = CharLength(caption, at);
      text.append(caption.substr(at, length));
      at += length;
      continue;
    }
    text += caption[at++];
  }
  return text;
}

}  // namespace qm
