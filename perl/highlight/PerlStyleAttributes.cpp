// Perl style attributes and line colouring.
#include "perl/highlight/PerlStyleAttributes.h"

#include <algorithm>

namespace qm {

namespace {

using enum TPerlStyle;
using enum TPerlParseState;

// Turns the token runs of a line into character attributes. Set spreads a style's attribute over
// the token IDs that have this style and over the separate body, blank and invalid-character
// slots; ColorLine then walks the runs and ColorRun paints each from those values. Styles must
// therefore be set before a line is coloured, since a slot not yet set paints zero bits.
void Paint(uint32_t& attribute, uint32_t value) {
  // Bits outside the mask survive: attribute 0x0103 painted with 0x0540 becomes 0x0543.
  attribute = (attribute & ~kPerlAttributeMask) | (value & kPerlAttributeMask);
}

// Names and variables keep the attribute under their separators ("::", "->", "'", "&").
bool IsNameSeparator(char16_t ch) { return ch == u':' || ch == u'-' || ch == u'>' || ch == u'\'' || ch == u'&'; }

bool IsNameToken(TTokenId id) {
  return id == kPerlVariable || id == kPerlSpecialVariable || id == kPerlIndicationFunc || id == kPerlAmpersandCall ||
         id == kPerlSubIndication;
}

}  // namespace

void TPerlStyleAttributes::Set(TPerlStyle style, uint32_t attr) {
  const auto index = static_cast<int32_t>(style);
  if (index < 0 || index >= kPerlStyleCount) return;
  // Every ID of the style, so that style 0 reaches the operators and block marks as well.
  for (TTokenId id = 0; id < byToken_.size(); ++id)
    if (PerlTokenStyle(id) == style) byToken_[id] = attr;
  switch (style) {
    case psFormat: formatBody_ = attr; break;
    case psHereDoc: hereDocBody_ = attr; break;
    case psWhiteSpace: blank_ = attr; break;
    case psInvalidChar: invalidChar_ = attr; break;
    default: break;
  }
}

void TPerlStyleAttributes::ColorLine(const char16_t* text, int32_t length, int32_t runCount, const TTokenRun* runs,
                                     uint32_t* attributes) const {
  if (text == nullptr || attributes == nullptr || runs == nullptr) return;
  int32_t at = 0;
  for (int32_t i = 0; i < runCount && at < length; ++i) {
    // Clipping keeps the writes inside the line: at column 8 of 10, a run of 5 paints 2
    // characters. A negative run length counts as 0.
    const int32_t count = std::clamp(runs[i].Length, 0, length - at);
    ColorRun(text + at, count, runs[i].Word, attributes + at);
    at += count;
  }
}

void TPerlStyleAttributes::ColorRun(const char16_t* text, int32_t length, uint32_t runWord,
                                    uint32_t* attributes) const {
  const auto state = static_cast<TPerlParseState>(RunState(runWord));
  // The parse state is tested before the token ID, so a here-document or format body has one
  // colour whatever ID its run carries.
  if (state == pstHereDocBody || state == pstFormatBody) {
    const uint32_t body = state == pstHereDocBody ? hereDocBody_ : formatBody_;
    for (int32_t i = 0; i < length; ++i) Paint(attributes[i], body);
    return;
  }
  const TTokenId id = RunTokenId(runWord);
  if (id >= byToken_.size()) return;
  const uint32_t value = byToken_[id];
  // Plain text has no single attribute, so each character is judged alone, blanks first.
  if (id == 0) {
    for (int32_t i = 0; i < length; ++i) {
      const char16_t ch = text[i];
      Paint(attributes[i], ch == u'\t' || ch == u' ' ? blank_ : IsPerlInvalidChar(ch) ? invalidChar_ : value);
    }
  } else if (IsNameToken(id)) {
    // In Foo::bar the letters are painted and the two colons keep the attribute they had.
    for (int32_t i = 0; i < length; ++i)
      if (!IsNameSeparator(text[i])) Paint(attributes[i], value);
  } else {
    for (int32_t i = 0; i < length; ++i) Paint(attributes[i], value);
  }
}

}  // namespace qm
