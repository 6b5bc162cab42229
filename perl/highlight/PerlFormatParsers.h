// Perl formats: the word format (registering a format entry), the "=" that ends the header, and
// the body up to the line that is exactly ".".
#pragma once

#include <memory>

#include "editor/parse/TokenParser.h"
#include "perl/highlight/PerlEntries.h"

namespace qm {

class TPerlFormat : public TPerlListParser<TFormatEntry> {
public:
  TCheckResult Check(char16_t ch) override;
  void AddStartUnits(TUnitSet& units) const override { units.Add(u'f'); }
  // Not glued to a word, and not after "->".
  void AddStartBlockers(TUnitSet& previous) const override;
  // Without an entry event nothing is registered.
  void SetOnEntry(TFormatEvent event) { onEntry_ = event; }

private:
  void Register();

  TFormatEvent onEntry_;
};

class TPerlFormatStart : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void AddStartUnits(TUnitSet& units) const override { units.Add(u'='); }
};

class TPerlFormatEnd : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override;
  TCheckResult CheckEnd() override;
  // The format whose body is read; its body end is recorded at the "." line.
  void SetCurrentFormat(std::shared_ptr<TFormatEntry> entry) { current_ = std::move(entry); }
  const std::shared_ptr<TFormatEntry>& CurrentFormat() const { return current_; }

private:
  // Records the current format's body end at this line.
  TCheckResult EndsHere();

  std::shared_ptr<TFormatEntry> current_;
  bool headerLine_ = false;    // still on the line of the "="
  int32_t lineLength_ = 0;     // characters of the current line before its end
  bool lineIsDot_ = false;
};

}  // namespace qm
