#include "ide/pages/HintExpression.h"

#include <cstdint>

#include "editor/document/MOXDocument.h"
#include "perl/highlight/PerlParamScaner.h"
#include "perl/highlight/PerlParserPackage.h"

namespace qm {
namespace {

// A variable's name is never longer; a longer range is no name worth a hint.
constexpr int64_t kMaxNameLength = 1024;

}  // namespace

std::u16string HintExpression(TPerlParserPackage& package, TPerlParamScaner& scanner, TMOXDocument& document,
                              TLinePosition pos, const THintExpressionOptions& options, TLinePosition& start,
                              TLinePosition& end) {
  const TTokenId id = package.TokenAnalyzer().GetTokenAt(pos, start, end);
  if (!TPerlParserPackage::IsVariable(id)) return {};
  // Cut short, a longer name would be another variable's.
  if (document.GetText(start, end) > kMaxNameLength) return {};
  std::u16string name(static_cast<size_t>(kMaxNameLength), u'\0');
  name.resize(static_cast<size_t>(document.GetText(start, end, name.data(), kMaxNameLength)));
  if (name.size() < 2) return {};
  if (!options.EnableArrayWatch) return name;
  scanner.SetDocument(&document);
  scanner.ScanVariable(end);
  if (!scanner.HasSubscript()) return name;
  // A subscript that could call or assign something is never evaluated for a hint.
  if (scanner.Unsafe() || scanner.SubscriptText().empty()) return {};
  const std::u16string& subscript = scanner.SubscriptText();
  const char16_t bracket = subscript.front();
  const bool element = name.front() == u'$' && (bracket == u'[' || bracket == u'{');
  // Special variables keep their element ("$0[1]" is no array), except those like "$_[0]".
  const bool special = TPerlParserPackage::IsSpecialVariable(id) && name[1] != u'_';
  if (options.ChangeArrayWatch && element && !special)
    return (bracket == u'[' ? u"@" : u"%") + name.substr(1);
  return name + subscript;
}

}  // namespace qm
