// Perl formats.
#include "perl/highlight/PerlFormatParsers.h"

#include <string_view>

#include "perl/highlight/PerlChars.h"

namespace qm {

using namespace perlchars;

// Recognises the three parts of a format: the word, which registers an entry, the "=" of its
// header, and the body up to the "." line. The word parser shares each entry with its list and its
// event, and the body parser fills in the end of the entry set as current. That entry must be set
// before the body ends, or no end is recorded.
TCheckResult TPerlFormat::Check(char16_t ch) {
  static constexpr std::u16string_view kFormat = u"format";
  const auto length = static_cast<size_t>(Length());
  if (length == kFormat.size()) {
    if (!IsWordChar(ch)) {
      Register();
      return TCheckResult::Complete;
    }
  } else if (ch == kFormat[length] && (length > 0 || (!IsGlued(PrevChar()) && PrevChar() != u'>'))) {
    // Not after "->": a method named format declares nothing.
    CountChar();
    return TCheckResult::None;
  }
  CancelToken();
  return TCheckResult::None;
}

void TPerlFormat::AddStartBlockers(TUnitSet& previous) const {
  previous.AddWhere([](char16_t ch) { return IsGlued(ch) || ch == u'>'; });
}

void TPerlFormat::Register() {
  if (!onEntry_ || List() == nullptr) return;
  int32_t line = 0;
  int32_t column = 0;
  GetPosition(line, column);
  auto entry = std::make_shared<TFormatEntry>();
  entry->StartLine = StartLine();
  entry->StartColumn = StartColumn();
  entry->LineSpan = line - StartLine() + 1;
  // Listed before the event is raised, so a handler finds the entry already in the list.
  InsertSorted(entry);
  onEntry_(entry);
}

TCheckResult TPerlFormatStart::Check(char16_t ch) {
  if (Length() > 0) return TCheckResult::Complete;
  if (ch == u'=') CountChar();
  return TCheckResult::None;
}

TCheckResult TPerlFormatStart::CheckEnd() { return Length() > 0 ? TCheckResult::Complete : TCheckResult::None; }

TCheckResult TPerlFormatEnd::Check(char16_t ch) {
  if (Length() == 0) {
    headerLine_ = true;
    lineLength_ = 0;
    lineIsDot_ = false;
  }
  if (headerLine_) {
    if (IsLineEnd(ch)) {
      headerLine_ = false;
    } else if (!IsBlank(ch)) {
      // Text after the "=" on its line ("=>", "=="): no format body follows.
      return EndsHere();
    }
    CountChar();
    return TCheckResult::None;
  }
  if (IsLineEnd(ch)) {
    if (lineIsDot_ && lineLength_ == 1) return EndsHere();
    lineLength_ = 0;
    lineIsDot_ = false;
  } else {
    // Only the first character of a line can set the flag: in ".." or ". " the second character
    // clears it, so such lines stay in the body.
    lineIsDot_ = lineLength_ == 0 && ch == u'.';
    ++lineLength_;
  }
  CountChar();
  return TCheckResult::None;
}

// Accepts a "." line that the document ends without a line end. An unfinished body completes
// nothing here and its entry keeps -1.
TCheckResult TPerlFormatEnd::CheckEnd() {
  return Length() > 0 && !headerLine_ && lineIsDot_ && lineLength_ == 1 ? EndsHere() : TCheckResult::None;
}

TCheckResult TPerlFormatEnd::EndsHere() {
  if (current_ != nullptr) {
    int32_t line = 0;
    int32_t column = 0;
    GetPosition(line, column);
    current_->BodyEnd = line - current_->StartLine + 1;
    current_.reset();
  }
  return TCheckResult::Complete;
}

}  // namespace qm
