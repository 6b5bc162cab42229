/*
 * Cuts a variable's text from both ends: the prefix run from the front, the name from the back,
 * and what lies between becomes the package. Each call overwrites the previous parts.
 */
#include "perl/explorer/VarAnalyzer.h"

namespace qm {

namespace {

bool IsPrefixUnit(char16_t ch) { return ch == u'$' || ch == u'@' || ch == u'%' || ch == u'#'; }

bool IsNameUnit(char16_t ch) {
  return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_';
}

bool IsSeparator(char16_t ch) { return ch == u':' || ch == u'\''; }

}  // namespace

bool TVarAnalyzer::Analyze(const char16_t* text, int32_t length) {
  prefix_.clear();
  package_.clear();
  varName_.clear();
  if (!text || length <= 0) return false;

  int32_t prefixEnd = 0;
  while (prefixEnd < length && IsPrefixUnit(text[prefixEnd])) ++prefixEnd;
  if (prefixEnd == 0) return false;
  prefix_.assign(text, prefixEnd);

  int32_t nameStart = length;
  while (nameStart > prefixEnd && IsNameUnit(text[nameStart - 1])) --nameStart;
  const char16_t sigil = prefix_.back() == u'#' ? u'@' : prefix_.back();
  varName_ = sigil;
  // The name may be empty, leaving the sigil alone, and the result is still true;
  // TSymbolManager::Variable drops such names.
  varName_.append(text + nameStart, length - nameStart);

  int32_t from = prefixEnd, to = nameStart;
  const bool leadingSeparator = from < to && IsSeparator(text[from]);
  while (from < to && IsSeparator(text[from])) ++from;
  while (to > from && IsSeparator(text[to - 1])) --to;
  // The old separator is normalized: $Foo'bar::baz gives the package Foo::bar and the name $baz.
  for (int32_t i = from; i < to; ++i) {
    if (text[i] == u'\'')
      package_ += u"::";
    else
      package_ += text[i];
  }
  if (package_.empty() && leadingSeparator) package_ = u"main";
  return true;
}

}  // namespace qm
