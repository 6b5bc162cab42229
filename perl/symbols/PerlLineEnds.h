// The tokens that watch line ends: the empty token that starts a here-document or format body
// at the next line, the here-document body up to its end word, and the format body up to ".".
#pragma once

#include <deque>
#include <string>

#include "perl/symbols/SymToken.h"
#include "perl/symbols/WordBuffer.h"

namespace qm {

class TPerlReturnBase : public TToken {
public:
  bool StartTest(char16_t ch) override;
  // True when the text ends right after a line end that closes the token.
  bool EndTest() override;
  void Reset() override;

  // Each unit of a line other than its line end.
  virtual void LineChar(char16_t ch);
  // At the first unit after a line end (or the end of the text): true accepts the token there.
  virtual bool LineEnded();

private:
  void InLine(char16_t ch);

  // 0 in a line, 1 after CR, 2 after LF.
  int32_t lineState_ = 0;
};

// The here-document body: from its first unit to the line end of the line that holds the last
// pending end word.
class TPerlHereDocEnd : public TPerlReturnBase {
public:
  bool StartTest(char16_t ch) override;
  void ReleaseBuffers() override;
  void Reset() override;
  void LineChar(char16_t ch) override;
  bool LineEnded() override;

  void AddTerminator(const char16_t* text, int32_t count);
  void ClearTerminators();
  bool HasTerminators() const { return !pending_.empty(); }
  // Compares the body line with the first pending end word; true when that was the last one.
  bool MatchLine();

private:
  TWordBuffer bodyLine_;
  // End words in order of appearance, first in first out.
  std::deque<std::u16string> pending_;
};

// Last in the code state's table: an empty token at the start of the line after a here-document
// introducer (kind 0) or after "format NAME =" (kind 1).
class TPerlSymReturn : public TPerlReturnBase {
public:
  explicit TPerlSymReturn(TPerlHereDocEnd& hereDocEnd) : hereDocEnd_(hereDocEnd) {}
  int32_t KindCount() const override { return 2; }
  bool LineEnded() override;

private:
  TPerlHereDocEnd& hereDocEnd_;
};

// The format body, ended after a line that holds exactly ".".
class TPerlSymFormatEnd : public TPerlReturnBase {
public:
  bool StartTest(char16_t ch) override;
  void Reset() override;
  void LineChar(char16_t ch) override;
  bool LineEnded() override;

private:
  bool lineStarted_ = false;
  bool dotLine_ = false;
};

}  // namespace qm
