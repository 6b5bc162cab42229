// The mini language of the framework's tests.
#include "tests/editor/parse/MiniLanguage.h"

#include <string>

namespace qm::test {

namespace {

bool IsLetter(char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); }
bool IsDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

// The opening quote is only counted; the claim follows at the next character. From there IsEnd
// decides, and a string still open at the end of the text is completed by CheckEnd.
class TStringParser : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override {
    if (Length() > 0) return TCheckResult::Claimed;
    if (ch == u'"') {
      // The parser object is reused for each string, so the flags of the last one must be cleared
      // here.
      closed_ = escaped_ = false;
      CountChar();
    }
    return TCheckResult::None;
  }
  bool IsEnd(char16_t ch) override {
    // The closing quote itself gets false and thus stays in the token; the character after it ends
    // the string. In "a\"b" the backslash sets escaped_, so the middle quote does not close.
    if (closed_) return true;
    if (escaped_)
      escaped_ = false;
    else if (ch == u'\\')
      escaped_ = true;
    else if (ch == u'"')
      closed_ = true;
    return false;
  }
  TCheckResult CheckEnd() override { return Length() > 0 ? TCheckResult::Complete : TCheckResult::None; }

private:
  bool closed_ = false;
  bool escaped_ = false;
};

class TCommentParser : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override {
    if (Length() > 0) return TCheckResult::Claimed;
    if (ch == u'#') CountChar();
    return TCheckResult::None;
  }
  // The line end gets true and so stays outside the comment. A wrapped row has no such character,
  // so the comment runs on into the next row.
  bool IsEnd(char16_t ch) override { return ch == u'\n' || ch == u'\r'; }
};

// Returns None while it collects and never Claimed, which lets other parsers win inside an
// unfinished block. Completion is reported at the character after the third ">", or by CheckEnd at
// the end of the text.
class TBlockParser : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override {
    if (Length() == 0) {
      opening_ = closing_ = 0;
      if (ch != u'<') return TCheckResult::None;
    }
    if (opening_ < 3) {
      if (ch != u'<') {
        CancelToken();
        // Fewer than three "<" are no opening. The second call relies on CancelToken having set
        // Length() back to 0; it then clears the counts and returns None.
        return Check(ch);
      }
      ++opening_;
      CountChar();
      return TCheckResult::None;
    }
    if (closing_ == 3) return TCheckResult::Complete;
    // Only three ">" in a row close the block: in "<<<>>x>>>" the count goes 1, 2, 0, 1, 2, 3.
    closing_ = ch == u'>' ? closing_ + 1 : 0;
    CountChar();
    return TCheckResult::None;
  }
  TCheckResult CheckEnd() override { return Length() > 0 && closing_ == 3 ? TCheckResult::Complete : TCheckResult::None; }

private:
  int opening_ = 0;
  int closing_ = 0;
};

// Completes without counting the character, so the token is empty and the "!" is examined again in
// the next state. This ends only because the directive table does not hold this parser.
class TBangParser : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override {
    if (ch != u'!') return TCheckResult::None;
    MarkStart();
    return TCheckResult::Complete;
  }
};

class TWordParser : public TTokenParser {
public:
  int32_t KindCount() const override { return 2; }
  std::unique_ptr<TParserData> CreateData() override { return std::make_unique<TWordTally>(); }
  void SelectData(TParserData* data) override { tally_ = static_cast<TWordTally*>(data); }
  TCheckResult Check(char16_t ch) override {
    if (Length() == 0) {
      // In "12ab" neither letter starts a word, as a follows a digit and b a letter.
      if (IsLetter(ch) && !IsLetter(PrevChar()) && !IsDigit(PrevChar())) {
        word_.assign(1, ch);
        CountChar();
      }
      return TCheckResult::None;
    }
    if (IsLetter(ch)) {
      word_ += ch;
      CountChar();
      return TCheckResult::None;
    }
    return Recognised();
  }
  TCheckResult CheckEnd() override { return Length() > 0 ? Recognised() : TCheckResult::None; }

private:
  TCheckResult Recognised() {
    SetKind(word_ == u"kw" ? 1 : 0);
    // The tally is null when no package is selected; the word is still recognised but counted
    // nowhere.
    if (tally_ != nullptr) ++tally_->Words;
    return TCheckResult::Complete;
  }

  std::u16string word_;
  TWordTally* tally_ = nullptr;
};

// Characters of one class, completed at the first other character.
template <bool (*InClass)(char16_t)>
class TRunOfParser : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override {
    if (InClass(ch)) {
      CountChar();
      return TCheckResult::None;
    }
    return Length() > 0 ? TCheckResult::Complete : TCheckResult::None;
  }
  TCheckResult CheckEnd() override { return Length() > 0 ? TCheckResult::Complete : TCheckResult::None; }
};

bool IsCapital(char16_t ch) { return ch >= u'A' && ch <= u'Z'; }

class TLoopParser : public TTokenParser {
public:
  TCheckResult Check(char16_t ch) override { return ch == u'@' ? TCheckResult::Complete : TCheckResult::None; }
};

}  // namespace

// Token IDs follow the order in which parsers first enter a table, not the AddParser order. That
// gives string 1, comment 2, block 3, word 4 and 5 for its two kinds, digits 6, bang 7 and
// capitals 8. Changing the order of the Add calls would break the enum in the header. The order of
// the AddTable calls likewise gives the states 0, 1 and 2.
TMiniProcesser::TMiniProcesser() {
  auto* string = AddParser<TStringParser>();
  auto* comment = AddParser<TCommentParser>();
  auto* block = AddParser<TBlockParser>();
  auto* bang = AddParser<TBangParser>();
  auto* word = AddParser<TWordParser>();
  auto* digits = AddParser<TRunOfParser<IsDigit>>();
  auto* capitals = AddParser<TRunOfParser<IsCapital>>();
  TTokenParserTable* code = AddTable();
  TTokenParserTable* after = AddTable();
  TTokenParserTable* directive = AddTable();
  for (TTokenParserTable* table : {code, after}) {
    table->Add(string, {after});
    // Without a list of targets the state stays as it is.
    table->Add(comment);
    table->Add(block, {after});
    // One target per kind: kind 0, a plain word, leads to after, and kind 1, "kw", to code.
    table->Add(word, {after, code});
    table->Add(digits, {table == code ? after : code});
    table->Add(bang, {directive});
  }
  directive->Add(capitals, {code});
  directive->Add(string, {code});
  // Comes last, once all tables are filled.
  Compile();
}

const TProcesserClass& TMiniProcesser::Class() {
  // The static object is built on the first call and returned by every later one, so all packages
  // refer to the same class.
  static const TProcesserClass processerClass{"TMiniProcesser", [] () -> std::unique_ptr<TTokenParseProcesser> {
                                                return std::make_unique<TMiniProcesser>();
                                              }};
  return processerClass;
}

int TMiniPackage::WordsSeen() const {
  const auto* tally = static_cast<const TWordTally*>(DataOf(kMiniWord));
  // -1 tells "no data" apart from a package that has seen no words yet.
  return tally != nullptr ? tally->Words : -1;
}

TLoopProcesser::TLoopProcesser() {
  AddTable()->Add(AddParser<TLoopParser>());
  Compile();
}

const TProcesserClass& TLoopProcesser::Class() {
  static const TProcesserClass processerClass{"TLoopProcesser", [] () -> std::unique_ptr<TTokenParseProcesser> {
                                                return std::make_unique<TLoopProcesser>();
                                              }};
  return processerClass;
}

}  // namespace qm::test
