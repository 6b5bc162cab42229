// The variable hint's expression, picked from the text under the mouse in a Perl script: whatever
// the text and the place, the expression is empty or the variable there (at least a sigil and a
// name) with its subscript, or its array or hash when the options say so, and the walk behind it
// stays inside the document.
//
// Input: four choice bytes (line, column, the two array options), then the script as UTF-8.
#include <string>

#include "ide/pages/HintExpression.h"
#include "perl/highlight/PerlParamScaner.h"
#include "platform/rtl/Utf.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/perl/highlight/PerlDocumentFixture.h"

using qm::fuzz::Check;
using qm::fuzz::Shown;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8 * 1024) return 0;  // the document is analysed whole
  qm::fuzz::TFuzzInput input(data, size);
  const uint8_t lineChoice = input.Byte();
  const uint8_t columnChoice = input.Byte();
  qm::THintExpressionOptions options;
  options.EnableArrayWatch = input.Flag();
  options.ChangeArrayWatch = input.Flag();
  const std::string script(input.Rest());
  qm::test::TPerlDocument perl(qm::Utf8ToUtf16(script));
  qm::TMOXDocument& document = perl.Document;
  qm::TLinePosition pos;
  pos.Index = static_cast<int32_t>(lineChoice % static_cast<uint32_t>(document.LineCount()));
  pos.Offset = static_cast<int32_t>(columnChoice % (1u + static_cast<uint32_t>(document.GetLine(pos.Index)->Length)));
  qm::TPerlParamScaner scanner;
  qm::TLinePosition start;
  qm::TLinePosition end;
  const std::u16string expression = qm::HintExpression(perl.Package, scanner, document, pos, options, start, end);
  if (expression.empty()) return 0;
  std::u16string text(static_cast<size_t>(document.GetText(start, end)), u'\0');
  text.resize(static_cast<size_t>(document.GetText(start, end, text.data(), static_cast<int64_t>(text.size()))));
  Check(expression.size() >= 2, "an expression has a sigil and a name", Shown(script));
  Check(text.size() >= 2, "the variable's range holds a sigil and a name", Shown(script));
  if (!options.EnableArrayWatch) {
    Check(expression == text, "without subscripts the expression is the variable", Shown(script));
    return 0;
  }
  const bool whole = (expression.front() == u'@' || expression.front() == u'%') &&
                     expression.substr(1) == text.substr(1) && text.front() == u'$';
  Check(expression.starts_with(text) || whole, "the expression is the variable, its element or its aggregate",
        Shown(script));
  if (expression.size() > text.size() && expression.starts_with(text)) {
    const char16_t bracket = expression[text.size()];
    Check(bracket == u'[' || bracket == u'{', "a subscript follows the variable", Shown(script));
  }
  return 0;
}
