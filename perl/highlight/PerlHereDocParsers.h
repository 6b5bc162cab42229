// Perl here-documents: the introducer (<<EOF, <<"EOF", <<'EOF'), the line end after which the
// pending bodies start, and the bodies up to their terminator lines.
#pragma once

#include <memory>

#include "editor/parse/TokenParser.h"
#include "perl/highlight/PPBuffer.h"
#include "perl/highlight/PerlEntries.h"

namespace qm {

class TPerlHereDoc : public TPerlListParser<THereDocEntry> {
public:
  TCheckResult Check(char16_t ch) override;
  bool IsEnd(char16_t ch) override;
  void Reset() override;
  void AddStartUnits(TUnitSet& units) const override { units.Add(u'<'); }
  // Without an entry event nothing is registered.
  void SetOnEntry(THereDocEvent event) { onEntry_ = event; }

private:
  enum class TMode { Start, Blanks, Bare, Quoted, QuotedEscape, Closed };
  void Register();

  TMode mode_ = TMode::Start;
  char16_t quote_ = 0;
  TPPBuffer terminator_;
  THereDocEvent onEntry_;
};

// Reads the pending here-document bodies, one after another, as one token.
class TPerlMultiLine : public TPerlListParser<THereDocEntry> {
public:
  TCheckResult Check(char16_t ch) override;
  TCheckResult CheckEnd() override;
  void Reset() override;
  // A body to read after the current line.
  void AddPending(const std::shared_ptr<THereDocEntry>& entry) {
    if (List() != nullptr) List()->push_back(entry);
  }
  bool HasPending() const { return List() != nullptr && !List()->empty(); }

private:
  // Compares the line just read with the first pending terminator; true when none is left.
  bool LineEnded();

  TPPBuffer line_;
  int32_t comparedLine_ = -1;  // a CR LF pair ends its line once
};

// The line end after a here-document introducer: an empty token at the next line's start.
class TPerlReturn : public TTokenParser {
public:
  explicit TPerlReturn(const TPerlMultiLine& bodies) : bodies_(bodies) {}
  TCheckResult Check(char16_t ch) override;
  TCheckResult CheckEnd() override;
  // Watching from a line end until the next line's first unit.
  void AddStartUnits(TUnitSet& units) const override;

private:
  void SetLineEndAt(int32_t line);

  const TPerlMultiLine& bodies_;
  // The line whose end was seen, while watching. It keeps no Reset of its own, so that the
  // processer resets it without a call at every line end.
  int32_t lineEndAt_ = -1;
};

}  // namespace qm
